/*
 * Checks the two stages that turn a pixel screen into terminal output. Drawing calls on a Screen
 * are reduced by terminalCells to a row-major grid of glyph, foreground and background, and
 * redrawBytes compares such a grid with the one already shown and gives the escape sequences for
 * the difference. The redraw tests build their grids by hand, so they do not depend on the drawing
 * side. The rest covers the bytes that place or hide the cursor and the notice for a terminal that
 * is too small.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Screen.h"
#include "TerminalPicture.h"

namespace {

using console::Screen;
using frontend::ColourMode;
using frontend::redrawBytes;
using frontend::TerminalCell;
using frontend::terminalCells;
using frontend::TerminalOutput;

// Rows and columns count from 1, as in printAt, while the vector counts from 0: (3, 5) is index 2
// * 80 + 4 = 164. There is no bounds check, so tests that read many cells assert the grid's size
// first.
const TerminalCell& cellAt(const std::vector<TerminalCell>& cells, int row, int col) {
    return cells[static_cast<std::size_t>(row - 1) * Screen::kColumns + (col - 1)];
}

TEST(TerminalCells, PrintedTextIsItsCharacterInTheColoursOfItsGlyph) {
    Screen screen;
    screen.drawBox(0, 0, 639, 479, 7, true); // a grey panel under the text
    // Characters with more lit pixels than dark ones keep white on black too.
    screen.printAt(3, 5, "MW#@\xc3\xb1");
    const auto cells = terminalCells(screen);
    ASSERT_EQ(cells.size(), 60u * 80u);
    const char32_t expected[] = {U'M', U'W', U'#', U'@', U'\u00f1'};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The background is 0 although the panel is colour 7, because printing paints the whole
        // cell and not just the lit pixels. The two-byte character takes a single cell.
        EXPECT_EQ(cellAt(cells, 3, 5 + i), (TerminalCell{expected[i], 15, 0}));
    }
    EXPECT_EQ(cellAt(cells, 3, 10), (TerminalCell{U' ', 15, 7})); // the panel beside
}

// The more frequent colour becomes the background, and black keeps that place in an even split:
// the upper half is 32 pixels of each colour and gives {4, 0}. Six rows of colour 3 are 48 pixels
// against 16, so the roles swap and the black rest is the lower half block.
TEST(TerminalCells, DrawingsAreQuadrantBlocksInTheirTwoMainColours) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2, colour;
        TerminalCell cell;
    };
    // One 8 x 8 cell at (1, 1) on black; the quarters with any pixel not of the
    // background colour are drawn in the foreground colour.
    const Case cases[] = {
        {"nothing", 0, 0, -1, -1, 0, {U' ', 15, 0}},
        {"all of it", 0, 0, 7, 7, 4, {U' ', 15, 4}}, // one colour: a blank of it
        {"upper half", 0, 0, 7, 3, 4, {U'\u2580', 4, 0}},
        {"lower half", 0, 4, 7, 7, 2, {U'\u2584', 2, 0}},
        {"left half", 0, 0, 3, 7, 1, {U'\u258C', 1, 0}},
        {"top line of one pixel", 0, 0, 7, 0, 7, {U'\u2580', 7, 0}},
        {"right edge of one pixel", 7, 0, 7, 7, 7, {U'\u2590', 7, 0}},
        {"one pixel lower right", 7, 7, 7, 7, 14, {U'\u2597', 14, 0}},
        {"one pixel upper left", 0, 0, 0, 0, 14, {U'\u2598', 14, 0}},
        {"most of it: the rest is the foreground", 0, 0, 7, 5, 3, {U'\u2584', 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        // An x2 of -1 marks the case that leaves the screen untouched.
        if (c.x2 >= 0)
            screen.drawBox(c.x1, c.y1, c.x2, c.y2, c.colour, true);
        EXPECT_EQ(cellAt(terminalCells(screen), 1, 1), c.cell);
    }
}

TEST(TerminalCells, TextADrawingChangedIsShownAsTheDrawing) {
    Screen screen;
    screen.printAt(2, 2, "A");
    // Cell (2, 2) covers pixels 8 to 15 both ways, so this box changes one pixel row of the
    // printed letter. Which block results is left open; it must only stop being reported as the
    // letter.
    screen.drawBox(8, 8, 15, 8, 4, true); // a red line over its top row
    const TerminalCell cell = cellAt(terminalCells(screen), 2, 2);
    EXPECT_NE(cell.glyph, U'A');
    EXPECT_EQ(cell.background, 0);
}

TEST(TerminalCells, ThirtyRowScreenHasCellsSixteenPixelsHigh) {
    Screen screen;
    screen.setGraphicsMode(30);
    screen.printAt(30, 80, "Z");
    // Pixel rows 8 to 15 would be the whole of cell (2, 1) with 60 rows; the half block expected
    // below shows that the cell height follows the mode.
    screen.drawBox(0, 8, 7, 15, 4, true); // the lower half of cell (1, 1)
    const auto cells = terminalCells(screen);
    ASSERT_EQ(cells.size(), 30u * 80u);
    EXPECT_EQ(cellAt(cells, 30, 80), (TerminalCell{U'Z', 15, 0}));
    EXPECT_EQ(cellAt(cells, 1, 1), (TerminalCell{U'\u2584', 4, 0}));
}

// Relies on a default TerminalCell being a blank in 15 on 0, which the byte count of the full
// redraw below depends on.
std::vector<TerminalCell> blankGrid() {
    return std::vector<TerminalCell>(60 * 80);
}

TEST(RedrawBytes, OnlyChangedCellsAreWritten) {
    // After the colour mode come whether UTF-8 is used, whether quadrant blocks can be shown, and
    // the rows and columns by which the grid is shifted.
    const TerminalOutput ansi{ColourMode::Ansi16, true, true, 0, 0};
    auto shown = blankGrid();
    EXPECT_EQ(redrawBytes(&shown, shown, ansi), "");

    auto next = shown;
    next[4 * 80 + 10] = {U'X', 15, 0};
    EXPECT_EQ(redrawBytes(&shown, next, ansi), "\x1b[5;11H\x1b[97;40mX\x1b[0m");

    // Neighbours share one cursor move and one change of colours.
    next[4 * 80 + 11] = {U'Y', 15, 0};
    next[59 * 80 + 79] = {U'\u2580', 4, 1};
    // The X is written again because redrawBytes leaves the shown grid as it was; replacing it
    // after output is up to the caller. Colours 4 and 1 come out as 31 and 44, since ANSI numbers
    // red 1 and blue 4, the reverse of the screen's palette.
    EXPECT_EQ(redrawBytes(&shown, next, ansi),
              "\x1b[5;11H\x1b[97;40mXY\x1b[60;80H\x1b[31;44m\xe2\x96\x80\x1b[0m");
}

TEST(RedrawBytes, WithoutAPictureShownEveryCellIsWritten) {
    const TerminalOutput ansi{ColourMode::Ansi16, true, true, 0, 0};
    const std::string bytes = redrawBytes(nullptr, blankGrid(), ansi);
    // One cursor move per row (the cursor's place past the end of a row is not
    // relied on), one change of colours, a blank per cell.
    EXPECT_EQ(
        bytes.size(), std::string("\x1b[97;40m\x1b[0m").size() + 60 * 80 + [] {
            // Moves to rows 1 to 9 take 6 bytes and those to rows 10 to 60 take 7, so 411 in all;
            // with 4800 blanks and 12 bytes of colour codes the total is 5223.
            std::size_t n = 0;
            for (int r = 1; r <= 60; ++r)
                n += ("\x1b[" + std::to_string(r) + ";1H").size();
            return n;
        }());
}

TEST(RedrawBytes, ColoursInEachModeAndThePlaceOfTheGrid) {
    auto shown = blankGrid();
    auto next = shown;
    next[0] = {U'a', 15, 1}; // white on blue
    struct Case {
        const char* name;
        TerminalOutput output;
        std::string bytes;
    };
    // In the 256-colour cube, 231 is 16 + 36 * 5 + 6 * 5 + 5, full white, and 19 is 16 + 3, a blue
    // of 175, the step nearest to 170. The offsets 2 and 10 move cell (1, 1) to 3;11.
    const Case cases[] = {
        {"16 colours", {ColourMode::Ansi16, true, true, 0, 0}, "\x1b[1;1H\x1b[97;44ma\x1b[0m"},
        {"256 colours",
         {ColourMode::Palette256, true, true, 0, 0},
         "\x1b[1;1H\x1b[38;5;231;48;5;19ma\x1b[0m"},
        {"24-bit colour",
         {ColourMode::TrueColour, true, true, 0, 0},
         "\x1b[1;1H\x1b[38;2;255;255;255;48;2;0;0;170ma\x1b[0m"},
        {"centred in a larger terminal",
         {ColourMode::Ansi16, true, true, 2, 10},
         "\x1b[3;11H\x1b[97;44ma\x1b[0m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(redrawBytes(&shown, next, c.output), c.bytes);
    }
}

TEST(RedrawBytes, CharacterSetsOfTheTerminal) {
    auto shown = blankGrid();
    auto next = shown;
    next[0] = {U'\u00f1', 15, 0};
    next[1] = {U'\u2599', 4, 0}; // three quarters: upper left, lower left and right
    next[2] = {U'\u2598', 4, 0}; // one quarter
    // UTF-8 with quadrants, with halves only (the Linux console), and Latin-1.
    EXPECT_EQ(redrawBytes(&shown, next, {ColourMode::Ansi16, true, true, 0, 0}),
              "\x1b[1;1H\x1b[97;40m\xc3\xb1\x1b[31;40m\xe2\x96\x99\xe2\x96\x98\x1b[0m");
    // With halves only, a half is filled if either of its quarters is: three quarters become the
    // full block and the single upper left quarter the upper half.
    EXPECT_EQ(redrawBytes(&shown, next, {ColourMode::Ansi16, true, false, 0, 0}),
              "\x1b[1;1H\x1b[97;40m\xc3\xb1\x1b[31;40m\xe2\x96\x88\xe2\x96\x80\x1b[0m");
    // Without UTF-8 a block is a blank of the colour covering more of the cell.
    EXPECT_EQ(redrawBytes(&shown, next, {ColourMode::Ansi16, false, true, 0, 0}),
              "\x1b[1;1H\x1b[97;40m\xf1\x1b[31;41m \x1b[31;40m \x1b[0m");
}

TEST(CursorBytes, ShownAtTheCellWhereTypingGoesOrHidden) {
    struct Case {
        const char* name;
        std::optional<console::Device::Cell> cell;
        TerminalOutput output;
        std::string bytes;
    };
    // The grid's offsets apply to the cursor too: 6 + 2 and 10 + 10 give 8;20. The move comes
    // before the cursor is shown, and hiding it needs no move.
    const Case cases[] = {
        {"no entry: hidden", std::nullopt, {}, "\x1b[?25l"},
        {"the first cell", console::Device::Cell{1, 1}, {}, "\x1b[1;1H\x1b[?25h"},
        {"after a value typed at (6, 8)", console::Device::Cell{6, 10}, {}, "\x1b[6;10H\x1b[?25h"},
        {"centred in a larger terminal",
         console::Device::Cell{6, 10},
         {ColourMode::Ansi16, true, true, 2, 10},
         "\x1b[8;20H\x1b[?25h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frontend::cursorBytes(c.cell, c.output), c.bytes);
    }
}

TEST(SizeNotice, NamesTheSizeNeededAndTheSizeThereIs) {
    EXPECT_EQ(frontend::sizeNoticeLines(80, 60, 80, 24),
              (std::vector<std::string>{
                  "El terminal es demasiado pequeño.",
                  "La pantalla necesita 80 x 60 caracteres (columnas x filas) y hay 80 x 24.",
                  "Agrande la ventana o reduzca la letra para seguir.",
                  "Ctrl+C termina el programa.",
              }));
}

TEST(SizeNotice, WrapsToNarrowTerminalsKeepingSizesWhole) {
    for (int columns : {79, 40, 24, 12}) {
        SCOPED_TRACE(columns);
        const auto lines = frontend::sizeNoticeLines(80, 30, columns, 20);
        std::string all;
        for (const std::string& line : lines) {
            // Width is counted in decoded characters, as an accented letter takes two bytes but
            // one column.
            EXPECT_LE(console::decodeUtf8(line).size(), static_cast<std::size_t>(columns)) << line;
            all += line + "\n";
        }
        // Lines were joined with newlines, so a size broken across two lines would not be found
        // here.
        EXPECT_NE(all.find("80 x 30"), std::string::npos) << all;
        EXPECT_NE(all.find(std::to_string(columns) + " x 20"), std::string::npos) << all;
    }
}

TEST(SizeNotice, ClearsAndCentresTheLines) {
    const std::string bytes = frontend::sizeNoticeBytes(80, 60, 80, 24, true);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix:
    // colours are reset before the screen is cleared.
    EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[2J", 0), 0u);
    // Four lines from row 11; the second, 73 characters wide, from column 4.
    EXPECT_NE(bytes.find("\x1b[12;4HLa pantalla necesita 80 x 60"), std::string::npos);
    EXPECT_NE(frontend::sizeNoticeBytes(80, 60, 80, 24, false).find("peque\xf1o"),
              std::string::npos);
}

} // namespace
