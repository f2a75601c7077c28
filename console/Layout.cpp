/*
 * Prints tables of labels, lines and panels on a Screen by walking them in order, and looks up or
 * shortens texts meant for its grid.
 */
#include "Layout.h"

#include <algorithm>

#include "Utf8.h"

namespace console {

void printLabels(Screen& screen, std::span<const Label> labels, int columnOffset) {
    for (const Label& label : labels)
        screen.printAt(label.row, label.col + columnOffset, label.text);
}

void printColumn(Screen& screen, int row, int col, std::span<const std::string_view> lines) {
    for (std::string_view line : lines)
        screen.printAt(row++, col, line);
}

// The first match wins when two labels share a place.
std::string_view labelAt(std::span<const Label> labels, int row, int col) {
    for (const Label& label : labels)
        if (label.row == row && label.col == col)
            return label.text;
    return {};
}

std::string fitToRow(std::string_view text, int col) {
    std::u32string characters = decodeUtf8(text);
    // Columns count from 1, so a text starting in the last column still has room for one
    // character, and one starting beyond it has none. Cutting decoded characters, not bytes, keeps
    // a multi-byte letter whole.
    const auto room = static_cast<std::size_t>(std::max(0, Screen::kColumns - col + 1));
    if (characters.size() <= room)
        return std::string(text);
    characters.resize(room);
    return encodeUtf8(characters);
}

void drawPanel(Screen& screen, const Panel& p) {
    screen.drawBox(p.x1, p.y1, p.x2, p.y2, p.colour, p.filled);
}

void drawPanels(Screen& screen, std::span<const Panel> panels) {
    for (const Panel& p : panels)
        drawPanel(screen, p);
}

} // namespace console
