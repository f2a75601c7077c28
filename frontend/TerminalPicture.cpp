/*
 * Turns the pixel picture into coloured terminal text and builds the escape sequences that draw
 * it; the functions only return cells, lines or bytes, and writing them is left to the caller.
 * terminalCells reduces the pixels under each character cell to one glyph and two palette colours,
 * and redrawBytes compares that result with the cells drawn before and encodes the differences.
 * Fallbacks for terminals with fewer glyphs or colours are applied only while encoding, so the
 * compared cells do not depend on them. The size notice clears the screen, so the cells drawn
 * earlier no longer match it and the next redrawBytes needs a null `shown`.
 */
#include "TerminalPicture.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Font.h"
#include "Palette.h"

namespace frontend {
namespace {

using console::Screen;

// Quadrant block characters by the quarters they fill: bit 0 upper left,
// bit 1 upper right, bit 2 lower left, bit 3 lower right.
constexpr std::array<char32_t, 16> kQuadrants = {
    U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
    U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588'};

// The inverse of kQuadrants, -1 for other glyphs. The search starts at 1, so a blank also gives
// -1.
int quadrantMask(char32_t glyph) {
    for (int m = 1; m < 16; ++m)
        if (kQuadrants[m] == glyph)
            return m;
    return -1;
}

void appendUtf8(std::string& out, char32_t c) {
    out += console::encodeUtf8(std::u32string_view(&c, 1));
}

// The xterm 256-colour entry nearest to each colour of the palette.
const std::array<int, 16>& nearest256() {
    // Built once, on the first call, and reused for every later cell.
    static const std::array<int, 16> table = [] {
        std::array<int, 16> t{};
        auto rgbOf = [](int n) -> std::array<int, 3> {
            if (n >= 232) {
                const int v = 8 + 10 * (n - 232);
                return {v, v, v};
            }
            // Entries 16 to 231 are a 6 x 6 x 6 cube with red as the slowest digit: n = 196 gives
            // i = 180, levels 5, 0, 0, hence (255, 0, 0).
            static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
            const int i = n - 16;
            return {kLevels[i / 36], kLevels[(i / 6) % 6], kLevels[i % 6]};
        };
        for (int c = 0; c < 16; ++c) {
            const std::uint32_t rgb = console::kPalette[c];
            // Red is taken without a mask, so the bits above the lowest 24 must be zero.
            const int r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
            long best = -1;
            // The search skips entries 0 to 15, which terminals commonly let the user redefine.
            // The distance is the squared one in RGB, and on a tie the lower entry stays.
            for (int n = 16; n < 256; ++n) {
                const auto e = rgbOf(n);
                const long d = long(e[0] - r) * (e[0] - r) + long(e[1] - g) * (e[1] - g) +
                               long(e[2] - b) * (e[2] - b);
                if (best < 0 || d < best) {
                    best = d;
                    t[c] = n;
                }
            }
        }
        return t;
    }();
    return table;
}

// The standard colours in ANSI order (black, red, green, yellow, blue,
// magenta, cyan, white) for each colour of the palette, which is in the
// order black, blue, green, cyan, red, magenta, brown, grey.
constexpr std::array<int, 8> kAnsiOrder = {0, 4, 2, 6, 1, 5, 3, 7};

// Both colours must be 0 to 15, since they index 16-entry tables. One sequence sets the two
// together, so nothing of the earlier colours is left.
void appendColours(std::string& out, int fg, int bg, ColourMode mode) {
    out += "\x1b[";
    switch (mode) {
    case ColourMode::TrueColour: {
        auto rgb = [&](const char* prefix, int c) {
            const std::uint32_t v = console::kPalette[c];
            out += prefix;
            out += std::to_string(v >> 16) + ";" + std::to_string((v >> 8) & 0xFF) + ";" +
                   std::to_string(v & 0xFF);
        };
        rgb("38;2;", fg);
        rgb(";48;2;", bg);
        break;
    }
    case ColourMode::Palette256:
        out += "38;5;" + std::to_string(nearest256()[fg]) + ";48;5;" +
               std::to_string(nearest256()[bg]);
        break;
    case ColourMode::Ansi16:
        // Colours 8 to 15 use the bright codes, and the low three bits choose the hue: foreground
        // 9 gives 90 + 4 = 94, background 4 gives 40 + 1 = 41.
        out += std::to_string((fg < 8 ? 30 : 90) + kAnsiOrder[fg & 7]) + ";" +
               std::to_string((bg < 8 ? 40 : 100) + kAnsiOrder[bg & 7]);
        break;
    }
    out += "m";
}

// Takes positions counted from zero; the terminal counts from one, so (0, 0) becomes "ESC [ 1 ; 1
// H".
void appendCursorTo(std::string& out, int row, int col) {
    out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

std::u32string toUtf32(std::string_view utf8) {
    return console::decodeUtf8(utf8);
}

} // namespace

std::vector<TerminalCell> terminalCells(const Screen& screen) {
    const auto& picture = screen.picture();
    const int rows = screen.rows(), height = screen.cellHeight();
    std::vector<TerminalCell> cells(static_cast<std::size_t>(rows) * Screen::kColumns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < Screen::kColumns; ++c) {
            std::array<int, 16> count{};
            const int x0 = c * 8, y0 = r * height;
            for (int y = y0; y < y0 + height; ++y)
                for (int x = x0; x < x0 + 8; ++x)
                    ++count[picture.at(x, y) & 15];
            // The background is the most frequent colour and the foreground the next most
            // frequent; ties go to the lower index. `fg` stays -1 when the cell has a single
            // colour.
            int bg = 0;
            for (int k = 1; k < 16; ++k)
                if (count[k] > count[bg])
                    bg = k;
            int fg = -1;
            for (int k = 0; k < 16; ++k)
                if (k != bg && count[k] > 0 && (fg < 0 || count[k] > count[fg]))
                    fg = k;
            TerminalCell& cell = cells[static_cast<std::size_t>(r) * Screen::kColumns + c];
            cell.background = static_cast<std::uint8_t>(bg);
            // A cell of one colour still gets a foreground that differs from it: 15, or 0 on a
            // background of 15.
            cell.foreground = static_cast<std::uint8_t>(fg < 0 ? (bg == 15 ? 0 : 15) : fg);
            const unsigned char ch = screen.cellChar(r + 1, c + 1);
            if (ch != ' ') {
                // The pixels are still those the character was printed with (the
                // grid checks that): the glyph's pixels give the foreground, the
                // others the background.
                const console::Font& font = height == 8 ? console::font8x8() : console::font8x16();
                const std::uint8_t* glyph =
                    font.glyphs + static_cast<std::size_t>(ch) * font.height;
                int ink = -1, paper = -1;
                // Stops after the row in which both colours have been seen. A glyph with no set
                // pixels leaves `ink` at -1, and one with no clear pixels leaves `paper` at -1;
                // the colour found by counting is then kept.
                for (int y = 0; y < height && (ink < 0 || paper < 0); ++y)
                    for (int x = 0; x < 8; ++x) {
                        // Pixel rows below the glyph count as paper, and the test on `y` comes
                        // first so that the font is not read past the glyph.
                        const bool set = y < font.height && (glyph[y] & (0x80 >> x));
                        (set ? ink : paper) = picture.at(x0 + x, y0 + y) & 15;
                    }
                if (ink >= 0)
                    cell.foreground = static_cast<std::uint8_t>(ink);
                if (paper >= 0)
                    cell.background = static_cast<std::uint8_t>(paper);
                // These codes would act on the terminal instead of showing a character, so a
                // question mark takes their place.
                const bool control = ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
                cell.glyph = control ? U'?' : ch;
                continue;
            }
            if (fg < 0) {
                cell.glyph = U' ';
                continue;
            }
            // A single pixel that is not background fills its whole quarter. With a height of 16,
            // a pixel at x 5, y 9 of the cell sets bit 1 + 2 = 3, so the mask is 8, the lower
            // right quarter. The mask cannot be 0 here, because `fg` was found. Further colours in
            // the cell are drawn as foreground too.
            int mask = 0;
            for (int y = y0; y < y0 + height; ++y)
                for (int x = x0; x < x0 + 8; ++x)
                    if ((picture.at(x, y) & 15) != bg)
                        mask |= 1 << ((x - x0 >= 4 ? 1 : 0) + (y - y0 >= height / 2 ? 2 : 0));
            cell.glyph = kQuadrants[mask];
        }
    }
    return cells;
}

// Walks the cells in row order and skips those equal to `shown`; a null `shown` or one of another
// size redraws everything. Cursor position and colours are tracked across cells so that a sequence
// is written only when one of them must change.
std::string redrawBytes(const std::vector<TerminalCell>* shown,
                        const std::vector<TerminalCell>& next, const TerminalOutput& output) {
    std::string out;
    const int columns = Screen::kColumns;
    int cursorRow = -1, cursorCol = -1; // unknown
    int fg = -1, bg = -1;               // unknown
    const bool full = !shown || shown->size() != next.size();
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (!full && (*shown)[i] == next[i])
            continue;
        const int row = static_cast<int>(i) / columns, col = static_cast<int>(i) % columns;
        // Writing a cell moves the cursor one column on, so a run of changed neighbours needs only
        // one move at its start.
        if (row != cursorRow || col != cursorCol)
            appendCursorTo(out, output.top + row, output.left + col);
        // A copy, so the fallbacks below leave `next` as it is for later comparison.
        TerminalCell cell = next[i];
        if (output.utf8 && !output.quadrants && cell.glyph > 0xFF) {
            // Each quarter pattern as the half block nearest to it.
            static constexpr std::array<char32_t, 16> kHalves = {
                U' ',      U'\u2580', U'\u2580', U'\u2580', U'\u2584', U'\u258C',
                U'\u2580', U'\u2588', U'\u2584', U'\u2580', U'\u2590', U'\u2588',
                U'\u2584', U'\u2588', U'\u2588', U'\u2588'};
            const int mask = quadrantMask(cell.glyph);
            // One quarter becomes the half on its upper or lower side, three become the full
            // block, and the diagonals become the upper half: mask 9 gives U+2580.
            if (mask > 0)
                cell.glyph = kHalves[mask];
        }
        if (!output.utf8 && cell.glyph > 0xFF) {
            // Without UTF-8 a block is a blank of the colour that covers more of it.
            const int mask = quadrantMask(cell.glyph);
            // Mask 3 fills two quarters and shows as the foreground colour; mask 1 fills one and
            // stays background.
            const int quarters = mask < 0 ? 0 : __builtin_popcount(mask);
            if (quarters >= 2)
                cell.background = cell.foreground;
            cell.glyph = U' ';
        }
        if (cell.foreground != fg || cell.background != bg) {
            fg = cell.foreground;
            bg = cell.background;
            appendColours(out, fg, bg, output.colours);
        }
        // Without UTF-8 the glyph is at most 0xFF by now and goes out as one Latin-1 byte.
        if (output.utf8)
            appendUtf8(out, cell.glyph);
        else
            out.push_back(static_cast<char>(cell.glyph));
        cursorRow = row;
        cursorCol = col + 1;
        if (cursorCol >= columns)
            cursorRow = -1; // the end of a row: where the cursor stays depends on the terminal
    }
    // Resets the colours so that later output does not inherit them. With no changed cell the
    // string stays empty.
    if (!out.empty())
        out += "\x1b[0m";
    return out;
}

// `cell` counts rows and columns from one within the grid, while `output.top` and `output.left`
// are offsets from zero. The move comes before the cursor is shown, so it does not appear at its
// old place first.
std::string cursorBytes(std::optional<console::Device::Cell> cell, const TerminalOutput& output) {
    if (!cell)
        return "\x1b[?25l";
    std::string out;
    appendCursorTo(out, output.top + cell->row - 1, output.left + cell->column - 1);
    return out + "\x1b[?25h";
}

// Wraps each sentence greedily at ordinary blanks and starts each on a new line. Widths are
// counted in characters, not bytes, which matters for "ñ" with its two bytes in UTF-8.
std::vector<std::string> sizeNoticeLines(int needColumns, int needRows, int haveColumns,
                                         int haveRows) {
    // Sizes are kept whole on a line: their blanks are non-breaking while wrapping.
    const std::string nb = "\u00A0";
    auto size = [&](int c, int r) { return std::to_string(c) + nb + "x" + nb + std::to_string(r); };
    const std::string sentences[] = {
        "El terminal es demasiado pequeño.",
        "La pantalla necesita " + size(needColumns, needRows) + " caracteres (columnas" + nb + "x" +
            nb + "filas) y hay " + size(haveColumns, haveRows) + ".",
        "Agrande la ventana o reduzca la letra para seguir.",
        "Ctrl+C termina el programa.",
    };
    const std::size_t width = haveColumns > 0 ? static_cast<std::size_t>(haveColumns) : 1;
    std::vector<std::string> lines;
    for (const std::string& sentence : sentences) {
        std::u32string line;
        std::u32string word;
        auto flushWord = [&] {
            if (word.empty())
                return;
            // The 1 is the blank between: with width 20, a line of 12 and a word of 8 need 21, so
            // the line is finished first. A word on an empty line is accepted whatever its length.
            if (!line.empty() && line.size() + 1 + word.size() > width) {
                std::string text;
                for (char32_t c : line)
                    appendUtf8(text, c == U'\u00A0' ? U' ' : c);
                lines.push_back(text);
                line.clear();
            }
            if (!line.empty())
                line.push_back(U' ');
            line += word;
            word.clear();
        };
        for (char32_t c : toUtf32(sentence)) {
            if (c == U' ')
                flushWord();
            else
                word.push_back(c);
        }
        // No blank follows the last word, so it must be flushed here or it would be lost.
        flushWord();
        std::string text;
        for (char32_t c : line)
            appendUtf8(text, c == U'\u00A0' ? U' ' : c);
        lines.push_back(text);
    }
    // A line still wider than the terminal (one long word) is cut.
    for (std::string& line : lines) {
        // Cutting the decoded characters keeps a multi-byte one from being split.
        std::u32string chars = toUtf32(line);
        if (chars.size() > width) {
            chars.resize(width);
            line.clear();
            for (char32_t c : chars)
                appendUtf8(line, c);
        }
    }
    return lines;
}

std::string sizeNoticeBytes(int needColumns, int needRows, int haveColumns, int haveRows,
                            bool utf8) {
    const auto lines = sizeNoticeLines(needColumns, needRows, haveColumns, haveRows);
    // Attributes are reset before the clear, because many terminals erase with the current
    // background colour.
    std::string out = "\x1b[0m\x1b[2J";
    const int count = static_cast<int>(lines.size());
    // Centres the block: 6 lines in 24 rows start at row 9. When there are too few rows it starts
    // at 0 and the last lines are left out.
    const int top = haveRows > count ? (haveRows - count) / 2 : 0;
    for (int i = 0; i < count && i < std::max(haveRows, 1); ++i) {
        const std::u32string chars = toUtf32(lines[i]);
        const int length = static_cast<int>(chars.size());
        appendCursorTo(out, top + i, haveColumns > length ? (haveColumns - length) / 2 : 0);
        for (char32_t c : chars) {
            if (utf8)
                appendUtf8(out, c);
            else
                out.push_back(static_cast<char>(c < 0x100 ? c : '?'));
        }
    }
    return out;
}

} // namespace frontend
