#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Lamination.h"
#include "LaminationDrawing.h"
#include "Screen.h"

using namespace designer;
using console::Label;
using console::Screen;

namespace {

TEST(LaminationDimensions, PublishedRows) {
    struct Case {
        int number;
        float a, b, c, d, e;
    } cases[] = {
        {192, 1.6f, 0.8f, 2.4f, 4.8f, 4},
        {100, 3.3f, 2.7f, 4.9f, 9.3f, 8.4f},
        {60, 4, 2, 6, 12, 10},
        {700, 6.4f, 3.2f, 19.2f, 19.2f, 25.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto found = findLaminationDimensions(c.number);
        ASSERT_TRUE(found.has_value());
        const std::array<float, 5> expected = {c.a, c.b, c.c, c.d, c.e};
        EXPECT_EQ(found->values(), expected);
    }
}

TEST(LaminationDimensions, OnlyExactNumbersAreFound) {
    for (int number : {0, -1, 1, 110, 999, 32767, -32768, 111 + 65536, 60 - 65536}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(findLaminationDimensions(number).has_value());
    }
}

// A screen set up as the catalogue draws it: viewport filled with colour 3.
Screen drawnScreen(std::span<const Label> texts = {},
                   std::span<const std::string_view> extras = {}) {
    Screen s;
    s.setViewport(0, 0, 630, 450, 3, 1);
    drawLaminationDrawing(s, texts, extras);
    return s;
}

bool whiteRunX(const Screen& s, int y, int x1, int x2) {
    for (int x = x1; x <= x2; ++x)
        if (s.picture().at(x, y) != 15)
            return false;
    return true;
}
bool whiteRunY(const Screen& s, int x, int y1, int y2) {
    for (int y = y1; y <= y2; ++y)
        if (s.picture().at(x, y) != 15)
            return false;
    return true;
}

TEST(LaminationDrawing, OutlineOfTheEOverTheI) {
    const Screen s = drawnScreen();
    // The E: 240 x 125 pixels from (30,50), legs down.
    EXPECT_TRUE(whiteRunX(s, 50, 30, 270));
    EXPECT_TRUE(whiteRunY(s, 30, 50, 175));
    EXPECT_TRUE(whiteRunY(s, 270, 50, 175));
    for (int x : {70, 110, 190, 230}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(whiteRunY(s, x, 85, 175)); // the sides of the two windows, 90 high
    }
    EXPECT_TRUE(whiteRunX(s, 85, 70, 110)); // windows 40 wide
    EXPECT_TRUE(whiteRunX(s, 85, 190, 230));
    // The I: 240 x 35 under the E.
    EXPECT_TRUE(whiteRunX(s, 175, 30, 270));
    EXPECT_TRUE(whiteRunX(s, 210, 30, 270));
    EXPECT_TRUE(whiteRunY(s, 30, 175, 210));
    EXPECT_TRUE(whiteRunY(s, 270, 175, 210));
    // Inside the tongue, the window and the I, and outside the figure: the fill.
    for (auto [x, y] : {std::pair{150, 120}, {80, 120}, {150, 195}, {20, 120}, {150, 45}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(s.picture().at(x, y), 3);
    }
    // The oblique depth of 25 pixels and the overall-height line at x = 315.
    EXPECT_TRUE(whiteRunX(s, 25, 55, 295));
    EXPECT_EQ(s.picture().at(42, 38), 15);
    EXPECT_TRUE(whiteRunY(s, 315, 25, 185));
}

TEST(LaminationDrawing, MacroStringsInDrawingOrder) {
    const auto macros = laminationDrawingMacros();
    ASSERT_EQ(macros.size(), 18u);
    EXPECT_EQ(macros[0], "B M30,50 D125r40u90r40d90r80u90r40d90r40u125l240");
    EXPECT_EQ(macros[2], " b m70,175 e25u64");
    EXPECT_EQ(macros[4], "bm30,175d35r240u35l240");
    EXPECT_EQ(macros[9], kDepthLineMacro);
    EXPECT_EQ(macros[17], "bm115,165r70");
}

TEST(LaminationDrawing, TextsComeRightAfterTheOutline) {
    // Row 7 is crossed by the top of the E only; row 30 by the overall-width
    // line drawn near the end. A text printed after the outline survives on
    // row 7 and is drawn over on row 30.
    const Label texts[] = {{7, 10, "AB"}, {30, 18, "CD"}, {34, 6, "Medidas en Cm"}};
    const Screen s = drawnScreen(texts);
    EXPECT_EQ(s.textAt(7, 10, 2), "AB");
    EXPECT_EQ(s.textAt(30, 18, 2), "  ");
    EXPECT_EQ(s.textAt(34, 6, 13), "Medidas en Cm");
}

TEST(LaminationDrawing, ExtraMacrosMarkTheStackDepth) {
    const std::string_view extras[] = {"bm270,210r35", "bm285,210e25"};
    const Screen plain = drawnScreen();
    const Screen marked = drawnScreen({}, extras);
    EXPECT_EQ(plain.picture().at(300, 210), 3);
    EXPECT_TRUE(whiteRunX(marked, 210, 270, 305));
    EXPECT_EQ(plain.picture().at(300, 195), 3);
    EXPECT_EQ(marked.picture().at(300, 195), 15);
}

} // namespace
