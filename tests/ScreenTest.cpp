/*
 * Tests the screen the programs draw on, both as a 640 by 480 picture of palette colours and as a
 * grid of characters, along with the PNG and UTF-8 code. One rule ties many of the tests together:
 * a printed character shows in the dump only while the pixels of its cell are those it was printed
 * with. Some tests try this on chosen cells, and one compares the whole dump with a model through
 * random drawing. Rows and columns count from 1 and pixels from 0, so with 8-pixel rows cell (r,
 * c) starts at x = 8(c - 1), y = 8(r - 1).
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Png.h"
#include "ScopedViewport.h"
#include "Screen.h"
#include "Utf8.h"

using console::LineEnd;
using console::Screen;
using console::Utf8Char;

namespace {

TEST(Screen, TextIsOpaqueWhiteOnBlackAtItsCell) {
    Screen s;
    // A white ground, because black bands behind the text would not show on a black one.
    s.drawBox(0, 0, 639, 479, 7, true);
    s.printAt(6, 3, " W  =");
    EXPECT_EQ(s.textAt(6, 3, 5), " W  =");
    // Cell (6, 3) covers x 16..23, y 40..47; a blank is a black band.
    EXPECT_EQ(s.picture().at(16, 40), 0);
    // One pixel to the left of the text and one below it: both keep the ground's colour, so
    // printing paints its own cells and no more.
    EXPECT_EQ(s.picture().at(15, 40), 7);
    EXPECT_EQ(s.picture().at(16, 48), 7);
    // printAt ends its line, so the cursor is at the start of the row below.
    EXPECT_EQ(s.cursorRow(), 7);
    EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(Screen, LongTextWrapsToTheNextRow) {
    Screen s;
    // The 78 x's fill columns 1 to 78, which leaves columns 79 and 80 for "ab" and sends "cde" to
    // row 50.
    s.printAt(49, 1, std::string(78, 'x') + "abcde");
    EXPECT_EQ(s.textAt(49, 79, 2), "ab");
    EXPECT_EQ(s.textAt(50, 1, 3), "cde");
    EXPECT_EQ(s.cursorRow(), 51);
}

TEST(Screen, PrintZonesAreFourteenColumnsApart) {
    Screen s;
    s.moveCursor(22, 15);
    s.printText(" LAS PERDIDAS DE LA CHAPA SON : ", LineEnd::NextZone);
    // Zones start at columns 1, 15, 29, 43, 57 and 71. The text has 32 characters, so from column
    // 15 it ends with the cursor at 47, and the next start is 57.
    EXPECT_EQ(s.cursorColumn(), 57);
    s.moveCursor(1, 1);
    s.printText("x", LineEnd::NextZone);
    EXPECT_EQ(s.cursorColumn(), 15);
    // After the x the cursor is at column 73. The next zone would start at 85, beyond the 80
    // columns, so the cursor goes to the start of the next row.
    s.moveCursor(1, 72);
    s.printText("x", LineEnd::NextZone);
    EXPECT_EQ(s.cursorRow(), 2);
    EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(Screen, DrawingOverTextBlanksTheCellInTheDump) {
    Screen s;
    s.printAt(30, 66, "   DEBERA    ");
    EXPECT_EQ(s.textAt(30, 66, 13), "   DEBERA    ");
    s.drawBox(513, 220, 632, 380, 7, true); // rows 28.. at column 65..
    EXPECT_EQ(s.textAt(30, 66, 13), std::string(13, ' '));
    // A drawing that leaves the pixels of a cell as they were keeps its character.
    s.printAt(10, 10, "A");
    s.drawBox(0, 0, 8, 8, 0, true);
    EXPECT_EQ(s.textAt(10, 10, 1), "A");
}

TEST(Screen, DrawingThatPutsBackTheSamePixelsKeepsTheCharacter) {
    Screen s;
    s.printAt(10, 10, "A"); // x 72..79, y 72..79
    // The 64 pixels of the cell as printed, kept so that they can be put back below.
    std::vector<int> printed;
    for (int y = 72; y < 80; ++y)
        for (int x = 72; x < 80; ++x)
            printed.push_back(s.picture().at(x, y));
    // Covers the whole cell, so the character no longer shows.
    s.drawBox(70, 70, 90, 90, 4, true);
    EXPECT_EQ(s.textAt(10, 10, 1), " ");
    // Puts the pixels back through boxes of one pixel. The A must show again, so the screen may
    // not forget a character when its cell is painted over; the comparison of pixels decides.
    for (int y = 72, i = 0; y < 80; ++y)
        for (int x = 72; x < 80; ++x, ++i)
            s.drawBox(x, y, x, y, printed[i], true);
    EXPECT_EQ(s.textAt(10, 10, 1), "A");
    // A fill that paints the black of the glyph black changes nothing.
    s.printAt(20, 20, "O");
    s.floodFill(155, 155, 0, 15); // the middle of the O at x 152..159, y 152..159
    EXPECT_EQ(s.textAt(20, 20, 1), "O");
    // The same fill in another colour does change the inside of the O, and the character goes.
    s.floodFill(155, 155, 2, 15);
    EXPECT_EQ(s.textAt(20, 20, 1), " ");
}

// A and C are in column 1, inside the narrow viewport, while B and D are in column 2, outside it.
// The checks follow which of them each step wipes out.
TEST(Screen, ClearsAndViewportsBlankTheCellsTheyPaint) {
    Screen s;
    s.printAt(1, 1, "AB");
    s.printAt(40, 1, "CD");
    s.setViewport(0, 0, 7, 479, 0, 0); // over A and C only: their white is painted black
    EXPECT_EQ(s.textAt(1, 1, 2), " B");
    s.printAt(1, 1, "A"); // text is not clipped: printed anew, it shows
    EXPECT_EQ(s.textAt(1, 1, 2), "AB");
    s.clearScreen(); // the viewport only
    EXPECT_EQ(s.textAt(1, 1, 2), " B");
    EXPECT_EQ(s.textAt(40, 1, 2), " D");
    // Without this the next clear would again reach column 1 only, and the dump would differ from
    // that of a new screen.
    s.resetViewport();
    s.clearScreen();
    EXPECT_EQ(s.gridText(), Screen().gridText());
    s.printAt(1, 1, "A");
    s.clearScreen();
    s.clearScreen(); // a clear of a clear picture changes nothing either
    EXPECT_EQ(s.textAt(1, 1, 1), " ");
    s.printAt(1, 1, "\xa0"); // a glyph without a pixel, so its cell looks cleared
    EXPECT_EQ(s.cellChar(1, 1), 0xA0);
    s.setGraphicsMode(60); // which forgets what was printed all the same
    EXPECT_EQ(s.cellChar(1, 1), ' ');
}

// Guards a clear that skips its painting when the picture is already clear: each kind of drawing
// has to make the next clear paint again. A new way of drawing on the Screen needs a line in this
// table.
TEST(Screen, EveryDrawingMakesTheNextClearPaint) {
    const struct {
        const char* name;
        void (*draw)(Screen&);
    } drawings[] = {
        {"text", [](Screen& s) { s.printAt(30, 40, "x"); }},
        {"box", [](Screen& s) { s.drawBox(10, 10, 20, 20, 4, true); }},
        {"frame", [](Screen& s) { s.drawBox(10, 10, 20, 20, 4, false); }},
        {"circle", [](Screen& s) { s.drawCircle(100, 100, 30, 2); }},
        {"macro", [](Screen& s) { s.drawMacro("bm10,10 c5 f20 r3"); }},
        {"fill", [](Screen& s) { s.floodFill(5, 5, 6, 15); }},
        {"viewport", [](Screen& s) { s.setViewport(50, 50, 60, 60, 1, 3); }},
    };
    // Whole pictures are compared by their PNG bytes, which works because equal pictures encode to
    // equal bytes.
    const std::string black = console::encodePng(Screen().picture());
    for (const auto& d : drawings) {
        SCOPED_TRACE(d.name);
        Screen s;
        s.clearScreen();
        d.draw(s);
        // Makes sure that the drawing left a mark; otherwise the check after the clear would pass
        // without proving anything.
        ASSERT_NE(console::encodePng(s.picture()), black);
        // Needed for the viewport case, where a clear would otherwise stay within 50 to 60.
        s.resetViewport();
        s.clearScreen();
        EXPECT_EQ(console::encodePng(s.picture()), black);
        d.draw(s); // and after that clear, again
        s.resetViewport();
        // A change of mode has to clear the picture just as clearScreen does.
        s.setGraphicsMode(60);
        EXPECT_EQ(console::encodePng(s.picture()), black);
    }
}

// Random drawing against a model of the rule that keeps, for each printed
// cell, the pixels it had just after the print: the dump must show the
// character exactly while the cell's pixels are still those.
TEST(Screen, DumpFollowsThePixelsOfEveryCellThroughRandomDrawing) {
    // The two modes differ in the height of a cell: 480 / 60 = 8 pixels and 480 / 30 = 16.
    for (int rows : {60, 30}) {
        SCOPED_TRACE(rows);
        // The seed is fixed for each mode, so a failing step can be run again.
        std::mt19937 rng(20240 + rows);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(rng);
        };
        Screen s;
        s.setGraphicsMode(rows);
        const int h = s.cellHeight();
        struct ModelCell {
            unsigned char ch = ' ';
            std::vector<std::uint8_t> pixels; // empty: nothing printed
        };
        std::vector<ModelCell> model(rows * Screen::kColumns);
        // The pixels of a cell, row by row. With h = 8, cell (2, 1) gives y 8 to 15 and x 0 to 7.
        auto cellPixels = [&](int row, int col) {
            std::vector<std::uint8_t> p;
            for (int y = (row - 1) * h; y < row * h; ++y)
                for (int x = (col - 1) * 8; x < col * 8; ++x)
                    p.push_back(s.picture().at(x, y));
            return p;
        };
        bool viewport = false;
        for (int step = 0; step < 1500; ++step) {
            const int x = pick(0, 639), y = pick(0, 479);
            switch (pick(0, 9)) {
            case 0:
            case 1:
            case 2: {
                s.moveCursor(pick(1, rows), pick(1, Screen::kColumns));
                for (int n = pick(1, 12); n > 0; --n) {
                    // Read before printing, since printText moves the cursor on. Printing one
                    // character at a time tells the model exactly which cell each went to, also
                    // where the text wraps.
                    const int row = s.cursorRow(), col = s.cursorColumn();
                    const char ch = " AO_-.:#x"[pick(0, 8)];
                    s.printText(std::string(1, ch), LineEnd::Stay);
                    ModelCell& cell = model[(row - 1) * Screen::kColumns + col - 1];
                    cell.ch = static_cast<unsigned char>(ch);
                    // Taken from the picture after the print, so the model needs no knowledge of
                    // the font.
                    cell.pixels = cellPixels(row, col);
                }
                break;
            }
            case 3: // small boxes in black or white often put pixels back as they were
                s.drawBox(x, y, x + pick(0, 3), y + pick(0, 3), pick(0, 1) ? 15 : 0, true);
                break;
            case 4:
                // Corners may lie outside the picture, such as x = 639 + 90 = 729, so clipping at
                // its edges is tried as well.
                s.drawBox(x, y, x + pick(0, 90), y + pick(0, 60), pick(-1, 15), pick(0, 1));
                break;
            case 5:
                s.drawCircle(x, y, pick(0, 40), pick(0, 15));
                break;
            case 6:
                s.drawMacro("bm" + std::to_string(x) + "," + std::to_string(y) + "c" +
                            std::to_string(pick(0, 15)) + "e" + std::to_string(pick(1, 30)) + "r" +
                            std::to_string(pick(1, 30)));
                break;
            case 7:
                s.floodFill(x, y, pick(0, 15), pick(0, 15));
                break;
            case 8:
                // Viewports are switched on and off in turn, and the flag tells the clear below
                // which kind it is.
                if (viewport) {
                    s.resetViewport();
                } else {
                    s.setViewport(x, y, x + pick(8, 200), y + pick(8, 150), pick(0, 15),
                                  pick(0, 15));
                }
                viewport = !viewport;
                break;
            case 9:
                // Clears are kept to about 1 step in 60, some 25 in a run, so that text has time
                // to build up between them.
                if (pick(0, 5) == 0) {
                    s.clearScreen();
                    // A clear of the whole screen forgets the printed characters. One inside a
                    // viewport just paints, so the model keeps its cells and lets their pixels
                    // decide.
                    if (!viewport)
                        model.assign(model.size(), ModelCell{});
                }
                break;
            }
            std::string expected;
            for (int row = 1; row <= rows; ++row) {
                std::string line;
                for (int col = 1; col <= Screen::kColumns; ++col) {
                    const ModelCell& cell = model[(row - 1) * Screen::kColumns + col - 1];
                    // Pixels that match are not enough: a cell with nothing printed in it has an
                    // empty list and always gives a blank.
                    const bool shows = !cell.pixels.empty() && cell.pixels == cellPixels(row, col);
                    line.push_back(static_cast<char>(shows ? cell.ch : ' '));
                }
                expected += console::latin1ToUtf8(line) + "\n";
            }
            // The whole dump is compared after each step, and ASSERT stops at the first step that
            // differs, before later drawing hides the cause.
            ASSERT_EQ(s.gridText(), expected) << "after step " << step;
        }
    }
}

TEST(Screen, DumpHasOneLineOfEightyPerRow) {
    Screen s;
    // One character in the grid but two bytes in the dump, which is UTF-8.
    s.printAt(1, 1, "ñ");
    const std::string dump = s.gridText();
    EXPECT_EQ(dump.substr(0, 2), "\xC3\xB1");
    int lines = 0;
    for (char c : dump)
        lines += c == '\n';
    EXPECT_EQ(lines, 60);
    s.setGraphicsMode(30);
    EXPECT_EQ(s.cellHeight(), 16);
    int lines30 = 0;
    for (char c : s.gridText())
        lines30 += c == '\n';
    EXPECT_EQ(lines30, 30);
}

TEST(Screen, MacroDrawsTheHourglassOutline) {
    Screen s;
    // From (180,110) the pen goes right to (350,110), down and left to (180,280), right to
    // (350,280), then up and left to its start. The two diagonals cross halfway, 85 steps along,
    // at (265,195).
    s.drawMacro("c2bm180,110 r170g170r170h170");
    EXPECT_EQ(s.picture().at(180, 110), 2);
    EXPECT_EQ(s.picture().at(350, 110), 2);
    EXPECT_EQ(s.picture().at(265, 195), 2); // where the two triangles meet
    EXPECT_EQ(s.picture().at(180, 280), 2);
    EXPECT_EQ(s.picture().at(350, 280), 2);
    EXPECT_EQ(s.picture().at(179, 110), 0); // B moved without drawing
    // The pen persists: a relative move continues from (180,110).
    s.drawMacro("r10");
    EXPECT_EQ(s.picture().at(190, 110), 2);
}

TEST(Screen, MacroPrefixesAndCase) {
    Screen s;
    // Capitals and blanks between commands are accepted as well.
    s.drawMacro("BM10,10 NR5 D5");
    EXPECT_EQ(s.picture().at(15, 10), 15); // N drew to the right and returned
    EXPECT_EQ(s.picture().at(10, 15), 15); // the next line starts at (10,10)
    EXPECT_EQ(s.picture().at(15, 15), 0);
    // A closed diamond: e goes up and right to (103,97), f down and right to (106,100), g down and
    // left to (103,103), and h back to (100,100).
    s.drawMacro("bm100,100 c4 e3 f3 g3 h3");
    EXPECT_EQ(s.picture().at(103, 97), 4);
    EXPECT_EQ(s.picture().at(106, 100), 4);
    EXPECT_EQ(s.picture().at(103, 103), 4);
    s.drawMacro("garbage ?! 12"); // unknown letters are skipped, no crash
}

TEST(Screen, FloodFillStopsAtTheBorderColour) {
    Screen s;
    s.drawBox(100, 100, 200, 200, 2, false);
    s.floodFill(150, 150, 4, 2);
    EXPECT_EQ(s.picture().at(150, 150), 4);
    // A corner of the inside far from the start, so the fill has to spread over the whole box.
    EXPECT_EQ(s.picture().at(101, 199), 4);
    EXPECT_EQ(s.picture().at(100, 150), 2);
    EXPECT_EQ(s.picture().at(99, 150), 0);
    // Filling in the border colour itself, as the hourglass does.
    s.drawBox(300, 300, 320, 320, 2, false);
    s.floodFill(310, 310, 2, 2);
    EXPECT_EQ(s.picture().at(310, 310), 2);
    EXPECT_EQ(s.picture().at(321, 310), 0);
}

// The fill must stay between the added line and the point where the triangles meet.
TEST(Screen, HourglassUpperTriangleIsSolidBelowItsLine) {
    Screen s;
    s.drawBox(0, 0, 510, 380, 4, true);
    s.drawMacro("c2bm180,110 r170g170r170h170");
    // At y = 150, 40 below the top, the diagonals are at x = 180 + 40 = 220 and 350 - 40 = 310, so
    // this line just closes the triangle. A shorter one would let the fill out above it.
    s.drawMacro("C2BM220,150 R90");
    // At y = 160 the triangle reaches from x = 230 to 300, so the start lies inside. The diagonals
    // only touch at (265,195), and the fill may not slip through there to the lower triangle.
    s.floodFill(250, 160, 2, 2);
    EXPECT_EQ(s.picture().at(265, 160), 2);
    EXPECT_EQ(s.picture().at(265, 130), 4); // above the line stays red
    EXPECT_EQ(s.picture().at(265, 250), 4); // the lower triangle stays red
}

TEST(Screen, ViewportClipsAndFramesGraphicsNotText) {
    Screen s;
    s.setViewport(0, 0, 630, 450, 3, 1);
    // The frame is drawn on the edge pixels of the viewport itself, in the last colour given, and
    // the inside is painted in the one before it.
    EXPECT_EQ(s.picture().at(0, 0), 1);
    EXPECT_EQ(s.picture().at(10, 10), 3);
    EXPECT_EQ(s.picture().at(635, 10), 0);
    s.drawBox(600, 400, 639, 479, 14, true);
    EXPECT_EQ(s.picture().at(620, 420), 14);
    EXPECT_EQ(s.picture().at(635, 460), 0); // outside the viewport: clipped
    s.printAt(60, 80, "x");                 // text is not clipped
    EXPECT_EQ(s.textAt(60, 80, 1), "x");
    s.resetViewport();
    // The same place can be painted once the viewport is gone.
    s.drawBox(635, 460, 636, 461, 14, true);
    EXPECT_EQ(s.picture().at(635, 460), 14);
}

TEST(ScopedViewport, PutsBackTheViewportBeforeItUnpaintedAlsoWhenUnwound) {
    Screen s;
    using Rect = console::Framebuffer::Rect;
    // False also when there is no viewport at all.
    auto same = [](std::optional<Rect> a, Rect b) {
        return a && a->x1 == b.x1 && a->y1 == b.y1 && a->x2 == b.x2 && a->y2 == b.y2;
    };
    {
        const console::ScopedViewport outer(s, 0, 0, 300, 300, 3, 1);
        {
            const console::ScopedViewport inner(s, 10, 10, 100, 100, 2, 1);
            EXPECT_TRUE(same(s.viewport(), {10, 10, 100, 100}));
        }
        EXPECT_TRUE(same(s.viewport(), {0, 0, 300, 300}));
        EXPECT_EQ(s.picture().at(50, 50), 2); // put back, not painted again
        // Leaving by an exception must put the outer viewport back too, through the destructor run
        // while the stack unwinds.
        try {
            const console::ScopedViewport abandoned(s, 200, 200, 250, 250, 4, 1);
            throw 7; // as a function key abandons a drawing
        } catch (int) {
        }
        EXPECT_TRUE(same(s.viewport(), {0, 0, 300, 300}));
    }
    // The outermost one found no viewport set, so none is left after it.
    EXPECT_FALSE(s.viewport());
    // With no viewport left, a clear is the whole screen's again.
    s.printAt(60, 80, "x");
    // Cell (60, 80) is far outside the 300 by 300 viewport, so its text goes only if the clear
    // reaches the whole screen.
    s.clearScreen();
    EXPECT_EQ(s.picture().at(5, 5), 0);
    EXPECT_EQ(s.textAt(60, 80, 1), " ");
}

// Moving hands over the duty to put the viewport back: `first` may not do it when moved from, and
// `second` does it at the end of the block.
TEST(ScopedViewport, AMovedViewportIsPutBackOnce) {
    Screen s;
    const console::ScopedViewport outer(s, 0, 0, 300, 300, 3, 1);
    {
        auto make = [&] { return console::ScopedViewport(s, 10, 10, 100, 100, 2, 1); };
        console::ScopedViewport first = make();
        const console::ScopedViewport second = std::move(first);
        // The move itself changes nothing on the screen; the inner viewport is still set.
        EXPECT_EQ(s.viewport()->x2, 100);
    }
    EXPECT_EQ(s.viewport()->x2, 300);
}

// Clipping must cut a level or upright line to the part inside the viewport, edges included, or
// leave it out altogether. In "through both edges" the pen first moves to x = -900 without
// drawing, then draws to 1100, and the pixels 100 to 200 remain.
TEST(Screen, LevelAndUprightLinesAreClippedLikeAnyOther) {
    const struct {
        const char* name;
        std::string macro;  // one line, in colour 4, inside the viewport (100,100)-(200,200)
        int x1, y1, x2, y2; // the pixels it must paint, inclusive; none when x1 > x2
    } cases[] = {
        {"rightwards", "bm120,150 r30", 120, 150, 150, 150},
        {"leftwards", "bm150,150 l30", 120, 150, 150, 150},
        {"downwards", "bm150,120 d30", 150, 120, 150, 150},
        {"upwards", "bm150,150 u30", 150, 120, 150, 150},
        {"one point", "bm150,150 r0", 150, 150, 150, 150},
        {"across the left edge", "bm50,130 r100", 100, 130, 150, 130},
        {"across the bottom edge", "bm130,150 d500", 130, 150, 130, 200},
        {"through both edges", "bm0,170 bl900 r2000", 100, 170, 200, 170},
        {"outside, above", "bm120,50 r30", 1, 0, 0, 0},
        {"outside, beside", "bm250,120 d30", 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        // Filled and framed in black, so that colour 4 can come from the line alone.
        s.setViewport(100, 100, 200, 200, 0, 0);
        s.drawMacro("c4" + c.macro);
        int painted = 0, outside = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // For the lines that lie outside, x1 = 1 and x2 = 0, so no pixel is wanted.
                const bool want = x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
                const bool got = s.picture().at(x, y) == 4;
                painted += got;
                // Counts missing pixels as well as extra ones; `painted` is just for the message.
                outside += got != want;
            }
        EXPECT_EQ(outside, 0) << painted << " pixels painted";
    }
}

TEST(Screen, FillsOneAfterAnotherEachReachTheWholeRegion) {
    Screen s;
    s.drawBox(100, 100, 300, 200, 2, false);
    // Goes from the top edge to y = 150, while the box goes down to 200, so a fill can pass
    // beneath it to the other side.
    s.drawMacro("c2 bm150,100 d50");        // a wall half-way down inside
    s.drawBox(200, 150, 210, 160, 4, true); // a patch of another colour inside
    // The first fill has the colour of the patch, and later ones meet the colour left by the fill
    // before. A pixel that already has the fill colour may not stop the spreading; the border
    // colour alone does.
    for (int fill : {4, 5, 4, 2}) {
        SCOPED_TRACE(fill);
        s.floodFill(120, 180, fill, 2);
        // Two opposite corners, a point in the patch, and one just behind the wall seen from where
        // the fill starts.
        for (const auto& [x, y] : {std::pair{101, 101}, {299, 199}, {205, 155}, {160, 101}})
            EXPECT_EQ(s.picture().at(x, y), fill) << x << ", " << y;
        EXPECT_EQ(s.picture().at(99, 150), 0);
        if (fill == 2)
            break; // filled in the border colour, the region is border now
        EXPECT_EQ(s.picture().at(150, 120), 2); // the wall
    }
    // Inside a viewport a fill stops at its edges as at a border.
    Screen v;
    v.setViewport(0, 0, 50, 50, 0, 7);
    // The second fill starts on ground coloured by the first and must still reach (49, 49), next
    // to the frame.
    v.floodFill(10, 10, 3, 7);
    v.floodFill(10, 10, 6, 7);
    EXPECT_EQ(v.picture().at(49, 49), 6);
    EXPECT_EQ(v.picture().at(51, 51), 0);
}

TEST(Screen, CircleOutline) {
    Screen s;
    // With radius 4 the outline passes through x = 65 + 4 and y = 55 - 4, and the middle stays
    // unpainted.
    s.drawCircle(65, 55, 4, 1);
    EXPECT_EQ(s.picture().at(69, 55), 1);
    EXPECT_EQ(s.picture().at(65, 51), 1);
    EXPECT_EQ(s.picture().at(65, 55), 0);
}

TEST(Png, IsAValidIndexedImageOfThePalette) {
    Screen s;
    s.drawBox(0, 0, 10, 10, 12, true);
    const std::string png = console::encodePng(s.picture());
    // 33 bytes are the signature, 8, and the IHDR chunk, 4 + 4 + 13 + 4. The checks below read
    // inside them.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Width and height are stored high byte first: 0x0280 = 640 and 0x01E0 = 480. The length is
    // given because the literal has zero bytes, at which the string would otherwise end.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xe0", 8)); // 640 x 480
    EXPECT_EQ(png[24], 4);                                                    // bits per pixel
    EXPECT_EQ(png[25], 3);                                                    // indexed
    // The closing chunk is 12 bytes: a length of zero, its type and a checksum, so the type starts
    // 8 bytes from the end.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    EXPECT_EQ(console::encodePng(s.picture()), png); // the same picture, the same bytes
}

TEST(Screen, BytesThatAreNotUtf8ShowAsLatin1) {
    Screen s;
    // F1 is followed by no continuation byte and is taken as ñ by itself; C3 B1 is a proper ñ; ED
    // A0 80 would be a surrogate, so its bytes are shown one by one. With the a and the z that
    // makes seven cells.
    s.printAt(1, 1, "a\xf1\xc3\xb1\xed\xa0\x80z");
    EXPECT_EQ(s.textAt(1, 1, 7), "a\u00f1\u00f1\u00ed\u00a0\u0080z");
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    Utf8Char::Status status;
    // This and the length are left at zero in the cases that are not valid, where the test does
    // not look at them.
    char32_t codePoint = 0;
    std::size_t length = 0;
};

constexpr auto kValid = Utf8Char::Status::Valid;
constexpr auto kInvalid = Utf8Char::Status::Invalid;
constexpr auto kIncomplete = Utf8Char::Status::Incomplete;

// The cases sit on both sides of each limit of UTF-8. Incomplete means that more bytes could still
// make a character of it; a start that nothing can complete is Invalid at once, such as E0 80,
// because after E0 the second byte has to be A0 or higher.
const Utf8Case kUtf8Cases[] = {
    {"one byte", "A", kValid, U'A', 1},
    {"highest one-byte", "\x7f", kValid, 0x7F, 1},
    {"lowest two-byte", "\xc2\x80", kValid, 0x80, 2},
    {"two-byte n with tilde", "\xc3\xb1", kValid, 0xF1, 2},
    {"highest two-byte", "\xdf\xbf", kValid, 0x7FF, 2},
    {"lowest three-byte", "\xe0\xa0\x80", kValid, 0x800, 3},
    {"three-byte euro", "\xe2\x82\xac", kValid, 0x20AC, 3},
    {"last before the surrogates", "\xed\x9f\xbf", kValid, 0xD7FF, 3},
    {"first after the surrogates", "\xee\x80\x80", kValid, 0xE000, 3},
    {"highest three-byte", "\xef\xbf\xbf", kValid, 0xFFFF, 3},
    {"lowest four-byte", "\xf0\x90\x80\x80", kValid, 0x10000, 4},
    {"four-byte emoji", "\xf0\x9f\x98\x80", kValid, 0x1F600, 4},
    {"highest code point", "\xf4\x8f\xbf\xbf", kValid, 0x10FFFF, 4},
    {"only its own bytes", "\xc3\xb1\xc3\xb1", kValid, 0xF1, 2},

    {"overlong two-byte C0", "\xc0\xaf", kInvalid},
    {"overlong two-byte C1", "\xc1\xbf", kInvalid},
    {"overlong three-byte", "\xe0\x80\xaf", kInvalid},
    {"highest overlong three-byte", "\xe0\x9f\xbf", kInvalid},
    {"overlong four-byte", "\xf0\x8f\xbf\xbf", kInvalid},
    {"first surrogate", "\xed\xa0\x80", kInvalid},
    {"last surrogate", "\xed\xbf\xbf", kInvalid},
    {"just past U+10FFFF", "\xf4\x90\x80\x80", kInvalid},
    {"lead F5", "\xf5\x80\x80\x80", kInvalid},
    {"lead FF", "\xff", kInvalid},
    {"lone continuation byte", "\x80", kInvalid},
    {"second byte not a continuation", "\xc3(", kInvalid},
    {"third byte not a continuation", "\xe2\x82(", kInvalid},
    {"fourth byte not a continuation", "\xf0\x9f\x98(", kInvalid},

    {"two-byte cut", "\xc3", kIncomplete},
    {"three-byte cut after its lead", "\xe2", kIncomplete},
    {"three-byte cut after two", "\xe2\x82", kIncomplete},
    {"four-byte cut after three", "\xf0\x9f\x98", kIncomplete},
    {"cut overlong is invalid at once", "\xe0\x80", kInvalid},
    {"cut surrogate is invalid at once", "\xed\xa0", kInvalid},
    {"cut past U+10FFFF is invalid at once", "\xf4\x90", kInvalid},
};

TEST(Utf8, DecodesOnlyTheShortestFormOfACharacter) {
    for (const Utf8Case& c : kUtf8Cases) {
        SCOPED_TRACE(c.name);
        // Decodes the first character only: of C3 B1 C3 B1 it takes two bytes.
        const Utf8Char got = console::decodeUtf8Char(c.bytes);
        EXPECT_EQ(got.status, c.status);
        if (c.status != kValid)
            continue;
        EXPECT_EQ(got.codePoint, c.codePoint);
        EXPECT_EQ(got.length, c.length);
        // Encoding the code point must give back the bytes it was read from, which also checks the
        // encoder at the limits of each length.
        EXPECT_EQ(console::encodeUtf8(std::u32string(1, c.codePoint)), c.bytes.substr(0, c.length));
    }
}

// After a byte that starts no valid character, decoding goes on at the very next byte. So in E2 82
// C3 B1 the first two bytes become one character each, and C3 B1 is still read as ñ.
TEST(Utf8, TextTakesEachByteThatIsNotUtf8AsLatin1) {
    const struct {
        const char* name;
        std::string text;
        std::u32string chars;
    } cases[] = {
        {"valid text", "a\xc3\xb1\xe2\x82\xac\xf0\x9f\x98\x80", U"a\u00f1\u20ac\U0001F600"},
        {"latin-1 byte",
         "\xf1"
         "a",
         U"\u00f1a"},
        {"surrogate", "\xed\xa0\x80", U"\u00ed\u00a0\u0080"},
        {"overlong", "\xc0\xaf", U"\u00c0\u00af"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", U"\u00f4\u0090\u0080\u0080"},
        {"cut at the end", "ab\xe2\x82", U"ab\u00e2\u0082"},
        {"cut before a character", "\xe2\x82\xc3\xb1", U"\u00e2\u0082\u00f1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(console::decodeUtf8(c.text), c.chars);
    }
}

TEST(Utf8, WritesWhatIsNoCharacterAsTheReplacementCharacter) {
    EXPECT_EQ(console::encodeUtf8(U"a\u00f1"), "a\xc3\xb1");
    // A surrogate and a number beyond 10FFFF each become U+FFFD, EF BF BD, and the b after them is
    // kept. It is a literal of its own below because \xbd would otherwise take it as a further hex
    // digit.
    EXPECT_EQ(console::encodeUtf8(std::u32string{0xD800, 0x110000, U'b'}),
              "\xef\xbf\xbd\xef\xbf\xbd"
              "b");
}

} // namespace
