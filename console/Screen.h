#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Font.h"
#include "Framebuffer.h"
#include "Macro.h"
#include "Utf8.h"

namespace console {

enum class LineEnd { NewLine, Stay, NextZone };

// The picture with its character grid: opaque text, boxes, circles, pen
// macros, flood fill and viewports. It draws and remembers what was printed
// where; it knows nothing of keys or devices.
class Screen {
  public:
    static constexpr int kColumns = 80;

    Screen() { setGraphicsMode(60); }

    void setGraphicsMode(int rows);
    int rows() const { return rows_; }
    int cellHeight() const { return Framebuffer::kHeight / rows_; }

    void clearScreen();
    void moveCursor(int row, int col);
    int cursorRow() const { return row_; }
    int cursorColumn() const { return col_; }
    // Text is UTF-8; characters outside Latin-1 show as '?'.
    void printText(std::string_view text, LineEnd end = LineEnd::NewLine);
    void printAt(int row, int col, std::string_view text, LineEnd end = LineEnd::NewLine) {
        moveCursor(row, col);
        printText(text, end);
    }
    void printChar(char32_t c);

    void drawBox(int x1, int y1, int x2, int y2, int colour, bool filled);
    void drawCircle(int x, int y, int radius, int colour);
    void drawMacro(std::string_view commands);
    void floodFill(int x, int y, int fill, int border);
    void setViewport(int x1, int y1, int x2, int y2, int fill, int border);
    void resetViewport();
    // The viewport in force (its inclusive corners); nullopt when there is none.
    std::optional<Framebuffer::Rect> viewport() const;
    // Puts a viewport back in force as `viewport()` gave it, painting nothing.
    void restoreViewport(std::optional<Framebuffer::Rect> viewport);

    const Framebuffer& picture() const { return fb_; }

    // The grid as text, one line per row of exactly `columns` characters (the
    // first cells of the row; UTF-8), each ending in a newline. A cell shows the
    // character last printed there as long as its pixels are unchanged since;
    // otherwise a blank.
    std::string gridText(int columns = kColumns) const;
    // The character a cell shows by the same rule (Latin-1 code), 1-based.
    unsigned char cellChar(int row, int col) const;
    // Row text of `length` cells starting at (row, col), as UTF-8.
    std::string textAt(int row, int col, int length) const;

  private:
    // What was last printed in a cell. Whether its pixels still show it is
    // asked only when the grid is read: drawing stays cheap, and a drawing
    // that puts back the very pixels of a character leaves it readable.
    struct Cell {
        std::uint8_t ch = ' ';
        bool printed = false;
    };
    // The rows of `ch` in the font of this mode, one byte each.
    const std::uint8_t* glyphRows(std::uint8_t ch) const {
        return font_->glyphs + static_cast<std::size_t>(ch) * font_->height;
    }
    void putGlyph(std::uint8_t ch);
    // True when the pixels of cell (row, col), 1-based, are those of `ch`.
    bool showsGlyph(int row, int col, std::uint8_t ch) const;

    Framebuffer fb_;
    Pen pen_;
    int rows_ = 60;
    const Font* font_ = nullptr; // the font whose glyphs fill a cell of this mode
    int row_ = 1, col_ = 1;
    bool viewportSet_ = false;
    std::array<Cell, 60 * kColumns> cells_{};
};

} // namespace console
