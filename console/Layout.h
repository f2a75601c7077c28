#pragma once
#include <span>
#include <string>
#include <string_view>

#include "Screen.h"

namespace console {

// A fixed text at a fixed place of the grid.
struct Label {
    int row;
    int col;
    std::string_view text;
};

// A panel of the picture: inclusive pixel corners, filled or outlined.
struct Panel {
    int x1, y1, x2, y2;
    int colour;
    bool filled;
};

// Prints each label, ending the line, in the order given, `columnOffset`
// columns to the right of its place.
void printLabels(Screen& screen, std::span<const Label> labels, int columnOffset = 0);
// Prints `lines` one per row from (row, col) down.
void printColumn(Screen& screen, int row, int col, std::span<const std::string_view> lines);
// The text of the label at (row, col); empty when there is none.
std::string_view labelAt(std::span<const Label> labels, int row, int col);
void drawPanel(Screen& screen, const Panel& panel);
void drawPanels(Screen& screen, std::span<const Panel> panels);
// `text` cut at the end of the grid's row when printed from column `col`, so
// that it never runs on into the rows below.
std::string fitToRow(std::string_view text, int col);

inline constexpr std::string_view kBlank13 = "             ";

} // namespace console
