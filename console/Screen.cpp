/*
 * Draws text and shapes into one framebuffer while keeping a separate record of the character last
 * printed in each cell. Printing goes from printText through printChar to putGlyph, which updates
 * both pixels and record; shapes change only pixels. Reading text back goes through cellChar,
 * which trusts the record only while the pixels still match the glyph, so drawing code never has
 * to update the cells.
 */
#include "Screen.h"

#include <algorithm>

#include "Check.h"
#include "Font.h"
#include "Palette.h"

namespace console {

void Screen::setGraphicsMode(int rows) {
    // Any count other than 30 gives 60 rows. The font must be as tall as a cell, 16 pixels for 30
    // rows and 8 for 60, since putGlyph reads one glyph byte per pixel row.
    rows_ = rows == 30 ? 30 : 60;
    font_ = rows_ == 60 ? &font8x8() : &font8x16();
    SUITE_CHECK(font_->height == cellHeight());
    resetViewport();
    fb_.clear(0);
    cells_.fill(Cell{});
    pen_ = Pen{};
    row_ = col_ = 1;
}

void Screen::clearScreen() {
    // With a viewport set, the cursor and the cell records stay; characters wiped out here read as
    // blanks because their pixels no longer match.
    if (viewportSet_) {
        fb_.fillRect(fb_.clip(), 0);
    } else {
        fb_.clear(0);
        cells_.fill(Cell{});
        row_ = col_ = 1;
    }
}

void Screen::moveCursor(int row, int col) {
    row_ = std::clamp(row, 1, rows_);
    col_ = std::clamp(col, 1, kColumns);
}

namespace {

// The pixels of each row a glyph can have: bit 7 of a font row is its
// leftmost pixel, white where the bit is set, black where not.
constexpr std::array<Framebuffer::EightPixels, 256> kGlyphRowPixels = [] {
    std::array<Framebuffer::EightPixels, 256> rows{};
    for (int bits = 0; bits < 256; ++bits)
        for (int b = 0; b < 8; ++b)
            rows[bits][b] = static_cast<std::uint8_t>((bits & (0x80 >> b)) ? kWhite : kBlack);
    return rows;
}();

} // namespace

void Screen::putGlyph(std::uint8_t ch) {
    SUITE_CHECK(row_ >= 1 && row_ <= rows_ && col_ >= 1 && col_ <= kColumns);
    const std::uint8_t* glyph = glyphRows(ch);
    const int h = cellHeight();
    const int x0 = (col_ - 1) * 8, y0 = (row_ - 1) * h;
    fb_.putEights(
        x0, y0, h, [glyph](int r) -> const auto& { return kGlyphRowPixels[glyph[r]]; });
    Cell& cell = cells_[(row_ - 1) * kColumns + (col_ - 1)];
    cell.ch = ch;
    cell.printed = true;
}

bool Screen::showsGlyph(int row, int col, std::uint8_t ch) const {
    const std::uint8_t* glyph = glyphRows(ch);
    const int h = cellHeight();
    const int x0 = (col - 1) * 8, y0 = (row - 1) * h;
    for (int r = 0; r < h; ++r)
        if (!fb_.eightEqual(x0, y0 + r, kGlyphRowPixels[glyph[r]]))
            return false;
    return true;
}

void Screen::printChar(char32_t c) {
    putGlyph(c < 0x100 ? static_cast<std::uint8_t>(c) : static_cast<std::uint8_t>('?'));
    // Past column 80 the text wraps, but nothing scrolls: on the last row it starts again at
    // column 1 and overwrites that row.
    if (++col_ > kColumns) {
        col_ = 1;
        if (row_ < rows_)
            ++row_;
    }
}

void Screen::printText(std::string_view text, LineEnd end) {
    forEachCodePoint(text, [this](char32_t c) { printChar(c); });
    switch (end) {
    // The wrap has already happened by now, so 80 characters printed from column 1 of row 5 leave
    // the cursor on row 7, not row 6.
    case LineEnd::NewLine:
        col_ = 1;
        if (row_ < rows_)
            ++row_;
        break;
    case LineEnd::Stay:
        break;
    case LineEnd::NextZone: {
        // Zones start at columns 1, 15, 29, 43, 57 and 71. A cursor at column 16 moves to 29, one
        // at 15 stays, and one beyond 71 goes to the next row.
        int zone = 1;
        while (zone < col_)
            zone += 14;
        if (zone > 71) {
            col_ = 1;
            if (row_ < rows_)
                ++row_;
        } else {
            col_ = zone;
        }
        break;
    }
    }
}

void Screen::drawBox(int x1, int y1, int x2, int y2, int colour, bool filled) {
    if (colour < 0)
        colour = 15;
    if (filled)
        fb_.fillRect({x1, y1, x2, y2}, colour);
    else
        fb_.frameRect({x1, y1, x2, y2}, colour);
}

void Screen::drawCircle(int x, int y, int radius, int colour) {
    fb_.circle(x, y, radius, colour);
}

void Screen::drawMacro(std::string_view commands) {
    runMacro(commands, pen_, fb_);
}

void Screen::floodFill(int x, int y, int fill, int border) {
    fb_.floodFill(x, y, fill, border);
}

void Screen::setViewport(int x1, int y1, int x2, int y2, int fill, int border) {
    // The old clip goes first, or it would cut off the fill and frame of a new viewport reaching
    // outside it.
    fb_.resetClip();
    fb_.fillRect({x1, y1, x2, y2}, fill);
    fb_.frameRect({x1, y1, x2, y2}, border);
    fb_.setClip({x1, y1, x2, y2});
    viewportSet_ = true;
}

void Screen::resetViewport() {
    fb_.resetClip();
    viewportSet_ = false;
}

std::optional<Framebuffer::Rect> Screen::viewport() const {
    if (!viewportSet_)
        return std::nullopt;
    return fb_.clip();
}

void Screen::restoreViewport(std::optional<Framebuffer::Rect> viewport) {
    if (!viewport) {
        resetViewport();
        return;
    }
    fb_.setClip(*viewport);
    viewportSet_ = true;
}

unsigned char Screen::cellChar(int row, int col) const {
    // Cells outside the grid read as blanks, so textAt may run past an edge and still return the
    // full length.
    if (row < 1 || row > rows_ || col < 1 || col > kColumns)
        return ' ';
    const Cell& cell = cells_[(row - 1) * kColumns + (col - 1)];
    if (!cell.printed || !showsGlyph(row, col, cell.ch))
        return ' ';
    return cell.ch;
}

std::string Screen::textAt(int row, int col, int length) const {
    std::string latin1;
    for (int c = col; c < col + length; ++c)
        latin1.push_back(static_cast<char>(cellChar(row, c)));
    return latin1ToUtf8(latin1);
}

std::string Screen::gridText(int columns) const {
    std::string out;
    for (int r = 1; r <= rows_; ++r) {
        out += textAt(r, 1, columns);
        out.push_back('\n');
    }
    return out;
}

} // namespace console
