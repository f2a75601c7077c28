#include <string>

#include <gtest/gtest.h>

#include "Png.h"
#include "Screen.h"

using console::LineEnd;
using console::Screen;

namespace {

TEST(Screen, TextIsOpaqueWhiteOnBlackAtItsCell) {
    Screen s;
    s.drawBox(0, 0, 639, 479, 7, true);
    s.printAt(6, 3, " W  =");
    EXPECT_EQ(s.textAt(6, 3, 5), " W  =");
    // Cell (6, 3) covers x 16..23, y 40..47; a blank is a black band.
    EXPECT_EQ(s.picture().at(16, 40), 0);
    EXPECT_EQ(s.picture().at(15, 40), 7);
    EXPECT_EQ(s.picture().at(16, 48), 7);
    EXPECT_EQ(s.cursorRow(), 7);
    EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(Screen, LongTextWrapsToTheNextRow) {
    Screen s;
    s.printAt(49, 1, std::string(78, 'x') + "abcde");
    EXPECT_EQ(s.textAt(49, 79, 2), "ab");
    EXPECT_EQ(s.textAt(50, 1, 3), "cde");
    EXPECT_EQ(s.cursorRow(), 51);
}

TEST(Screen, PrintZonesAreFourteenColumnsApart) {
    Screen s;
    s.moveCursor(22, 15);
    s.printText(" LAS PERDIDAS DE LA CHAPA SON : ", LineEnd::NextZone);
    EXPECT_EQ(s.cursorColumn(), 57);
    s.moveCursor(1, 1);
    s.printText("x", LineEnd::NextZone);
    EXPECT_EQ(s.cursorColumn(), 15);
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

TEST(Screen, DumpHasOneLineOfEightyPerRow) {
    Screen s;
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
    s.drawMacro("BM10,10 NR5 D5");
    EXPECT_EQ(s.picture().at(15, 10), 15); // N drew to the right and returned
    EXPECT_EQ(s.picture().at(10, 15), 15); // the next line starts at (10,10)
    EXPECT_EQ(s.picture().at(15, 15), 0);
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
    EXPECT_EQ(s.picture().at(101, 199), 4);
    EXPECT_EQ(s.picture().at(100, 150), 2);
    EXPECT_EQ(s.picture().at(99, 150), 0);
    // Filling in the border colour itself, as the hourglass does.
    s.drawBox(300, 300, 320, 320, 2, false);
    s.floodFill(310, 310, 2, 2);
    EXPECT_EQ(s.picture().at(310, 310), 2);
    EXPECT_EQ(s.picture().at(321, 310), 0);
}

TEST(Screen, HourglassUpperTriangleIsSolidBelowItsLine) {
    Screen s;
    s.drawBox(0, 0, 510, 380, 4, true);
    s.drawMacro("c2bm180,110 r170g170r170h170");
    s.drawMacro("C2BM220,150 R90");
    s.floodFill(250, 160, 2, 2);
    EXPECT_EQ(s.picture().at(265, 160), 2);
    EXPECT_EQ(s.picture().at(265, 130), 4); // above the line stays red
    EXPECT_EQ(s.picture().at(265, 250), 4); // the lower triangle stays red
}

TEST(Screen, ViewportClipsAndFramesGraphicsNotText) {
    Screen s;
    s.setViewport(0, 0, 630, 450, 3, 1);
    EXPECT_EQ(s.picture().at(0, 0), 1);
    EXPECT_EQ(s.picture().at(10, 10), 3);
    EXPECT_EQ(s.picture().at(635, 10), 0);
    s.drawBox(600, 400, 639, 479, 14, true);
    EXPECT_EQ(s.picture().at(620, 420), 14);
    EXPECT_EQ(s.picture().at(635, 460), 0); // outside the viewport: clipped
    s.printAt(60, 80, "x");                 // text is not clipped
    EXPECT_EQ(s.textAt(60, 80, 1), "x");
    s.resetViewport();
    s.drawBox(635, 460, 636, 461, 14, true);
    EXPECT_EQ(s.picture().at(635, 460), 14);
}

TEST(Screen, CircleOutline) {
    Screen s;
    s.drawCircle(65, 55, 4, 1);
    EXPECT_EQ(s.picture().at(69, 55), 1);
    EXPECT_EQ(s.picture().at(65, 51), 1);
    EXPECT_EQ(s.picture().at(65, 55), 0);
}

TEST(Png, IsAValidIndexedImageOfThePalette) {
    Screen s;
    s.drawBox(0, 0, 10, 10, 12, true);
    const std::string png = console::encodePng(s.picture());
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xe0", 8)); // 640 x 480
    EXPECT_EQ(png[24], 4);                                                    // bits per pixel
    EXPECT_EQ(png[25], 3);                                                    // indexed
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    EXPECT_EQ(console::encodePng(s.picture()), png); // the same picture, the same bytes
}

} // namespace
