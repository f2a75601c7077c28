#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "Lamination.h"
#include "Layout.h"
#include "Screen.h"

namespace designer {

// Where each dimension is printed in the drawing (row, column of the 60-row
// grid), in the order a, b, c, d, e: by the line across the tongue, above the
// left window, beside the window-height line, under the overall-width line and
// by the overall-height line.
struct GridPlace {
    int row;
    int col;
};
inline constexpr std::array<GridPlace, 5> kDimensionPlaces = {
    {{21, 17}, {9, 10}, {16, 5}, {30, 18}, {14, 39}}};

// The five dimensions in the free form at their places, a to e.
void printLaminationDimensions(console::Screen& screen, const LaminationDimensions& dimensions);

// The pen strings of the drawing of an E lamination over an I lamination, in
// drawing order: the outline of the E (240 x 125 pixels, legs down), its
// oblique depth, hidden edges, the I (240 x 35), then dimension and extension
// lines.
std::span<const std::string_view> laminationDrawingMacros();
// The pen string after which the archive marks the stack depth.
inline constexpr std::string_view kDepthLineMacro = "bm315,25d160";

// Draws the figure in the current viewport (the coordinates are those of the
// picture). `textsAfterOutline` are printed right after the outline of the E;
// `macrosAfterDepthLine` are drawn right after `kDepthLineMacro`.
void drawLaminationDrawing(console::Screen& screen,
                           std::span<const console::Label> textsAfterOutline,
                           std::span<const std::string_view> macrosAfterDepthLine = {});

} // namespace designer
