#include "Screen.h"

#include <algorithm>

#include "Check.h"
#include "Font.h"
#include "Palette.h"

namespace console {

void Screen::setGraphicsMode(int rows) {
    rows_ = rows == 30 ? 30 : 60;
    resetViewport();
    fb_.clear(0);
    cells_.fill(Cell{});
    pen_ = Pen{};
    row_ = col_ = 1;
}

void Screen::clearScreen() {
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

std::uint64_t Screen::hashCell(int row, int col) const {
    SUITE_CHECK(row >= 1 && row <= rows_ && col >= 1 && col <= kColumns);
    const int h = cellHeight();
    std::uint64_t hash = 1469598103934665603ull;
    for (int y = (row - 1) * h; y < row * h; ++y)
        for (int x = (col - 1) * 8; x < col * 8; ++x)
            hash = (hash ^ fb_.at(x, y)) * 1099511628211ull;
    return hash;
}

void Screen::putGlyph(std::uint8_t ch) {
    SUITE_CHECK(row_ >= 1 && row_ <= rows_ && col_ >= 1 && col_ <= kColumns);
    const Font& font = cellHeight() == 8 ? font8x8() : font8x16();
    const int h = cellHeight();
    const int x0 = (col_ - 1) * 8, y0 = (row_ - 1) * h;
    const std::uint8_t* glyph = font.glyphs + static_cast<std::size_t>(ch) * font.height;
    for (int r = 0; r < h; ++r) {
        const std::uint8_t bits = r < font.height ? glyph[r] : 0;
        for (int b = 0; b < 8; ++b)
            fb_.setPixelUnclipped(x0 + b, y0 + r, (bits & (0x80 >> b)) ? 15 : 0);
    }
    Cell& cell = cells_[(row_ - 1) * kColumns + (col_ - 1)];
    cell.ch = ch;
    cell.printed = true;
    cell.pixelHash = hashCell(row_, col_);
}

void Screen::printChar(char32_t c) {
    putGlyph(c < 0x100 ? static_cast<std::uint8_t>(c) : static_cast<std::uint8_t>('?'));
    if (++col_ > kColumns) {
        col_ = 1;
        if (row_ < rows_)
            ++row_;
    }
}

void Screen::printText(std::string_view text, LineEnd end) {
    for (char32_t c : decodeUtf8(text))
        printChar(c);
    switch (end) {
    case LineEnd::NewLine:
        col_ = 1;
        if (row_ < rows_)
            ++row_;
        break;
    case LineEnd::Stay:
        break;
    case LineEnd::NextZone: {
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

unsigned char Screen::cellChar(int row, int col) const {
    if (row < 1 || row > rows_ || col < 1 || col > kColumns)
        return ' ';
    const Cell& cell = cells_[(row - 1) * kColumns + (col - 1)];
    if (!cell.printed || cell.pixelHash != hashCell(row, col))
        return ' ';
    return cell.ch;
}

std::string Screen::textAt(int row, int col, int length) const {
    std::string latin1;
    for (int c = col; c < col + length; ++c)
        latin1.push_back(static_cast<char>(cellChar(row, c)));
    return latin1ToUtf8(latin1);
}

std::string Screen::gridText() const {
    std::string out;
    for (int r = 1; r <= rows_; ++r) {
        out += textAt(r, 1, kColumns);
        out.push_back('\n');
    }
    return out;
}

} // namespace console
