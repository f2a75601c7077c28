#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "Layout.h"
#include "Screen.h"

namespace designer {

// The five drawing dimensions of a standard lamination, in centimetres. The
// window (b x c x 100) gives the window area in mm2 of the catalogue table.
struct LaminationDimensions {
    float dimTongue = 0;        // a: width of the centre tongue
    float dimWindowWidth = 0;   // b
    float dimWindowHeight = 0;  // c
    float dimOverallWidth = 0;  // d: the E and I together
    float dimOverallHeight = 0; // e: the E and I together

    // a, b, c, d, e in that order, the order of `kDimensionPlaces`.
    std::array<float, 5> values() const {
        return {dimTongue, dimWindowWidth, dimWindowHeight, dimOverallWidth, dimOverallHeight};
    }
};

struct LaminationDimensionRow {
    std::int16_t laminationNumber;
    LaminationDimensions dimensions;
};

// The dimensions of the 17 standard laminations, as the catalogue lists them.
std::span<const LaminationDimensionRow> laminationDimensionTable();
// Exact match on the lamination number; nullopt for a number not in the table.
std::optional<LaminationDimensions> findLaminationDimensions(int laminationNumber);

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
