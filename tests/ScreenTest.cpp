#include <string>

#include <gtest/gtest.h>

#include "Png.h"
#include "Screen.h"
#include "Utf8.h"

using console::LineEnd;
using console::Screen;
using console::Utf8Char;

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

TEST(Screen, BytesThatAreNotUtf8ShowAsLatin1) {
    Screen s;
    s.printAt(1, 1, "a\xf1\xc3\xb1\xed\xa0\x80z");
    EXPECT_EQ(s.textAt(1, 1, 7), "a\u00f1\u00f1\u00ed\u00a0\u0080z");
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    Utf8Char::Status status;
    char32_t codePoint = 0;
    std::size_t length = 0;
};

constexpr auto kValid = Utf8Char::Status::Valid;
constexpr auto kInvalid = Utf8Char::Status::Invalid;
constexpr auto kIncomplete = Utf8Char::Status::Incomplete;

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
        const Utf8Char got = console::decodeUtf8Char(c.bytes);
        EXPECT_EQ(got.status, c.status);
        if (c.status != kValid)
            continue;
        EXPECT_EQ(got.codePoint, c.codePoint);
        EXPECT_EQ(got.length, c.length);
        EXPECT_EQ(console::encodeUtf8(std::u32string(1, c.codePoint)), c.bytes.substr(0, c.length));
    }
}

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
    EXPECT_EQ(console::encodeUtf8(std::u32string{0xD800, 0x110000, U'b'}),
              "\xef\xbf\xbd\xef\xbf\xbd"
              "b");
}

} // namespace
