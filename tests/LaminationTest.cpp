/*
 * Checks how a lamination is chosen from power and copper area, whether the catalogue rows agree
 * with their published values and with each other, what core a choice leads to, and how the
 * rounding helpers treat halves and limits. selectLamination gives a variant holding a catalogue
 * row, a ColumnCore or neither, and applyLamination turns such a choice into a CoreGeometry with
 * an iron weight and loss. Rows are tried in an order of preference, so the tests look at that
 * order as well as at the ranges. Rows are handled as pointers into the one table, and some checks
 * compare addresses.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "Lamination.h"
#include "WireSize.h"

using namespace designer;

namespace {

// Folds the choice into one number for the tables: the row's own number, -1 for a column core and
// 0 when nothing fits. Neither -1 nor 0 is the number of a row, so the three outcomes cannot be
// confused.
int chosenNumber(const LaminationChoice& choice) {
    if (auto* row = std::get_if<const LaminationRow*>(&choice))
        return (*row)->laminationNumber;
    return std::holds_alternative<ColumnCore>(choice) ? -1 : 0;
}

// Among the rows that allow both values, the preferred one wins: at power 15 a copper area of 100
// gives 192, while 150 is too much for it and gives 75. Both limits belong to a row's range. Power
// 8000 is the exception: row 850 reaches up to 8000 and would take a copper area of 100, yet the
// answer is a column core.
TEST(SelectLamination, Cases) {
    // These must stay the values that chosenNumber returns for the same outcomes.
    constexpr int kColumns = -1, kNone = 0;
    struct Case {
        const char* name;
        float power, copperArea;
        int expected;
    } cases[] = {
        {"eightThousandIsAColumnCore", 8000, 100, kColumns},
        {"justBelowTakesTheLargeWindow", 7999.9f, 9000, 850},
        {"justBelowSmallCopperTakes800", 7999.9f, 4000, 800},
        {"bothFit192Preferred", 15, 100, 192},
        {"only75TakesMoreCopper", 15, 150, 75},
        {"power100Copper500", 100, 500, 100},
        {"power100Copper1200", 100, 1200, 200},
        {"power100Copper2000", 100, 2000, 30},
        {"power100Copper2500FitsNothing", 100, 2500, kNone},
        {"125PreferredTo100", 96, 600, 125},
        {"belowTheTable", 4, 1, kNone},
        {"limitsIncluded", 5, 132, 192},
        {"the500WDesign", 43.75f, 151.74f, 111},
        {"ninethousandColumns", 9000, 4000, kColumns},
        {"600PreferredTo150", 400, 1500, 600},
        {"150TakesMoreCopper", 400, 2000, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chosenNumber(selectLamination(c.power, c.copperArea)), c.expected);
    }
}

// The rows listed for each stretch of powers are those whose range holds the
// power, at each limit, just beside it and far beyond the catalogue.
TEST(LaminationsAllowedAt, EveryPowerAsTheRangesSay) {
    // NAN fails both comparisons below, so the list expected for it is empty, as it is for the
    // infinities.
    std::vector<float> powers = {0, -1, 1e-30f, 1e30f, INFINITY, -INFINITY, NAN};
    for (const LaminationRow& row : laminationTable())
        for (float limit : {row.powerMin, row.powerMax})
            for (float power : {limit, std::nextafter(limit, -INFINITY),
                                std::nextafter(limit, INFINITY), limit * 1.01f})
                powers.push_back(power);
    for (float power : powers) {
        SCOPED_TRACE(power);
        std::vector<const LaminationRow*> expected;
        // Walking the rows by preference matters, since the comparison below is of order as well
        // as content.
        for (const LaminationRow* row : laminationsByPreference())
            if (row->powerMin <= power && power <= row->powerMax)
                expected.push_back(row);
        // Just the first count entries of rows belong to the answer.
        const AllowedLaminations& allowed = laminationsAllowedAt(power);
        EXPECT_EQ(std::vector<const LaminationRow*>(allowed.rows.begin(),
                                                    allowed.rows.begin() + allowed.count),
                  expected);
    }
}

TEST(LaminationTable, PublishedRowsAsTheMakersListThem) {
    // Catalogue data, window area, drawing dimensions a to e and place in the
    // order of preference of four rows: the smallest, two whose window area
    // has a fraction, and the largest.
    struct Case {
        // Filled by position, so a change in the order of LaminationRow's fields must be followed
        // in the values below.
        LaminationRow row;
        std::size_t catalogueIndex;
    } cases[] = {
        {{75, " 75", 12, 19, 200, 0.3f, 3.61f, 28, 1.9f, 270.75f, 0.95f, 2.85f, 5.7f, 4.8f, 2}, 1},
        {{111, "111", 30, 54, 400, 0.7f, 6.5f, 37, 2.54f, 483.8f, 1.27f, 3.81f, 7.62f, 6.35f, 4},
         3},
        {{150, "150", 205, 515, 3050, 5.3f, 20.25f, 115, 4.5f, 3334.5f, 2.85f, 11.7f, 14.7f, 16.2f,
          13},
         11},
        {{850, "850", 2000, 8000, 9400, 34.1f, 67.24f, 240, 8.2f, 10086, 4.1f, 24.6f, 24.6f, 32.8f,
          17},
         16},
    };
    const auto table = laminationTable();
    ASSERT_EQ(table.size(), 17u);
    for (const Case& c : cases) {
        const LaminationRow& want = c.row;
        SCOPED_TRACE(want.laminationNumber);
        ASSERT_LT(c.catalogueIndex, table.size());
        const LaminationRow& got = table[c.catalogueIndex];
        // Compares addresses: the search must return the row inside the table, not an equal copy.
        EXPECT_EQ(findLamination(want.laminationNumber), &got);
        EXPECT_EQ(got.laminationNumber, want.laminationNumber);
        EXPECT_EQ(got.laminationLabel, want.laminationLabel);
        EXPECT_EQ(got.powerMin, want.powerMin);
        EXPECT_EQ(got.powerMax, want.powerMax);
        EXPECT_EQ(got.copperAreaMax, want.copperAreaMax);
        EXPECT_EQ(got.squareStackWeight, want.squareStackWeight);
        EXPECT_EQ(got.squareSection, want.squareSection);
        EXPECT_EQ(got.windowHeight, want.windowHeight);
        EXPECT_EQ(got.windowArea, want.windowArea);
        EXPECT_EQ(got.dimensions().values(), want.dimensions().values());
        EXPECT_EQ(got.preference, want.preference);
    }
    EXPECT_EQ(findLamination(999), nullptr);
    EXPECT_EQ(findLamination(0), nullptr);
}

TEST(LaminationTable, RowsAgreeWithThemselves) {
    // Facts each row must keep whatever its values: a label that is its
    // number, ranges the right way round, a square stack whose section is
    // the tongue squared (the catalogue rounds 6.45 to 6.5 for 111), a
    // window area that is the drawing's b x c (483.87 and 613.47 rounded by
    // the catalogue) and one place each in the order of preference.
    std::set<int> numbers, places;
    for (const LaminationRow& row : laminationTable()) {
        SCOPED_TRACE(row.laminationNumber);
        numbers.insert(row.laminationNumber);
        places.insert(row.preference);
        std::string_view label = row.laminationLabel;
        // Labels are padded on the left, as in " 75". For a label of blanks alone
        // find_first_not_of gives npos, and min cuts that to the length, because remove_prefix
        // must not go past the end.
        label.remove_prefix(std::min(label.find_first_not_of(' '), label.size()));
        EXPECT_EQ(label, std::to_string(row.laminationNumber));
        EXPECT_GT(row.powerMin, 0);
        EXPECT_LT(row.powerMin, row.powerMax);
        EXPECT_GT(row.copperAreaMax, 0);
        EXPECT_GT(row.squareStackWeight, 0);
        // The margin is just wide enough for 111: 2.54 squared is 6.4516, which is 0.0484 below
        // the 6.5 of the catalogue.
        EXPECT_NEAR(row.squareSection, row.tongueWidth * row.tongueWidth, 0.05);
        // The factor 100 turns the product of two drawing dimensions into the unit of windowArea:
        // 0.95 x 2.85 x 100 is 270.75 for row 75. For 111 the product is 483.87 against 483.8,
        // within the 0.08 allowed.
        EXPECT_NEAR(row.windowWidth * row.drawnWindowHeight * 100.0, row.windowArea, 0.08);
        EXPECT_EQ(row.dimensions().dimTongue, row.tongueWidth);
        // Strictly greater, because the outer legs add to the tongue and the two windows.
        EXPECT_GT(row.overallWidth, row.tongueWidth + 2 * row.windowWidth);
        EXPECT_GT(row.overallHeight, row.drawnWindowHeight);
        EXPECT_EQ(findLaminationDimensions(row.laminationNumber)->values(),
                  row.dimensions().values());
    }
    EXPECT_EQ(numbers.size(), 17u);
    // Seventeen different places with 1 as the lowest and 17 as the highest leave no gap and no
    // duplicate.
    EXPECT_EQ(places.size(), 17u);
    EXPECT_EQ(*places.begin(), 1);
    EXPECT_EQ(*places.rbegin(), 17);
    const auto preferred = laminationsByPreference();
    ASSERT_EQ(preferred.size(), 17u);
    for (std::size_t i = 0; i < preferred.size(); ++i)
        EXPECT_EQ(preferred[i]->preference, static_cast<int>(i + 1));
}

TEST(ApplyLamination, CatalogueRowGivesItsCoreAndEstimate) {
    CoreGeometry core;
    float weight = 0, loss = 0;
    applyLamination(findLamination(111), 11.22497f, 1.2f, 151.74f, core, weight, loss);
    EXPECT_EQ(core.laminationNumber, 111);
    EXPECT_EQ(core.windowHeight, 37);
    EXPECT_EQ(core.tongueWidth, 2.54f);
    EXPECT_NEAR(core.catalogueIronWeight, 1.20884f, 5e-6);
    EXPECT_NEAR(core.catalogueIronLoss, 1.45061f, 5e-6);
    EXPECT_NEAR(core.stackHeight, 4.41928f, 5e-6);
    EXPECT_EQ(weight, core.catalogueIronWeight);
    EXPECT_EQ(loss, core.catalogueIronLoss);
}

// A column core replaces the geometry but leaves the weight and loss of the lamination before it.
// The stack height of 20 is the square root of the section 400, and the 14000 under the root for
// the window height is 3.5 times the copper area 4000.
TEST(ApplyLamination, ColumnCoreAfterALamination) {
    CoreGeometry core;
    float weight = 0, loss = 0;
    applyLamination(findLamination(111), 11.2f, 1.2f, 150, core, weight, loss);
    const float heldWeight = weight, heldLoss = loss;
    applyLamination(ColumnCore{}, 400, 1.2f, 4000, core, weight, loss);
    EXPECT_EQ(core.laminationNumber, 0);
    EXPECT_EQ(core.tongueWidth, 0);
    EXPECT_EQ(core.stackHeight, 20);
    EXPECT_EQ(core.windowHeight, 118); // sqrt(14000) = 118.3
    EXPECT_EQ(weight, heldWeight);
    EXPECT_EQ(loss, heldLoss);
    // Nothing fits: everything stays as the previous calculation left it.
    const CoreGeometry before = core;
    applyLamination(NoLaminationFits{}, 1, 1, 1, core, weight, loss);
    EXPECT_EQ(core.windowHeight, before.windowHeight);
    EXPECT_EQ(core.stackHeight, before.stackHeight);
}

TEST(RoundToInt16, HalvesGoToEven) {
    EXPECT_EQ(roundToInt16(11.5), 12);
    EXPECT_EQ(roundToInt16(12.5), 12);
    EXPECT_EQ(roundToInt16(-0.5), 0);
    EXPECT_EQ(roundToInt16(118.3), 118);
    EXPECT_EQ(roundToInt16(1e9), 32767);
}

// Rounding to even comes first and the bound after it: 32766.5 goes down to the even 32766, while
// 32767.5 would become 32768 and is held at 32767. NAN gives the lower bound.
TEST(RoundToInt16, BeyondTheRangeTheNearestBound) {
    struct Case {
        double in;
        std::int16_t out;
    } cases[] = {{32766.5, 32766},    {32767.49, 32767},  {32767.5, 32767}, // would round to 32768
                 {-32767.5, -32768},  {-32768.5, -32768}, // rounds to -32768, even
                 {-32768.51, -32768}, {HUGE_VAL, 32767},  {-HUGE_VAL, -32768}, {NAN, -32768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(roundToInt16(c.in), c.out);
    }
}

TEST(RoundHalfEven, AsTheDefaultRoundingModeRounds) {
    // 0.49999999999999994 is the largest double below 0.5; adding 0.5 to it and cutting off the
    // fraction would give 1 instead of 0. The values near 1e15 still hold their half exactly.
    const double cases[] = {0.5,           1.5,         2.5,        -0.5,
                            -1.5,          -2.5,        -0.0,       0.49999999999999994,
                            1e15 + 0.5,    -1e15 - 0.5, 1e15 + 1.5, 1999999999.5,
                            -1999999998.5, 123.456,     -32768.5,   1e-300};
    for (const double x : cases) {
        SCOPED_TRACE(x);
        // nearbyint follows the current rounding mode, so the comparison relies on the default, to
        // nearest with halves to even, being in force.
        EXPECT_EQ(roundHalfEven(x), static_cast<std::int64_t>(std::nearbyint(x)));
        EXPECT_EQ(roundedHalfEven(x), std::nearbyint(x));
    }
}

// Sizes go to the nearest multiple of 0.05, halves to the even multiple: 0.125 is 2.5 steps and
// becomes 2, or 0.1, while 0.175 is 3.5 steps and becomes 4, or 0.2. A size that rounds to no step
// at all, such as 0.024 or zero of either sign, becomes 0.05. From 2000000 on, in either
// direction, the size comes back unchanged.
TEST(RoundWireSize, Cases) {
    struct Case {
        float in, out;
    } cases[] = {{0.125f, 0.1f},
                 {0.175f, 0.2f},
                 {0.0729f, 0.05f},
                 {0.024f, 0.05f},
                 {0, 0.05f},
                 {-0.0f, 0.05f},
                 {1.2749f, 1.3f},
                 {0.02549f, 0.05f},
                 {0.6944444f, 0.7f},
                 {0.94055f, 0.95f},
                 {0.30477f, 0.3f},
                 // Halves of a fifty to even, each way, and sizes past the
                 // first 1024 fifties.
                 {0.075f, 0.1f},
                 {0.025f, 0.05f},
                 {-0.075f, -0.1f},
                 {51.149f, 51.15f},
                 {51.175f, 51.2f},
                 {123.4567f, 123.45f},
                 // Halves of a fifty far up, and the largest sizes kept.
                 {2000.025f, 2000.0f},
                 {2000.075f, 2000.1f},
                 {-51.125f, -51.1f},
                 {1999999.9f, 1999999.9f}, // 39999997.5 fifties, to 39999998
                 {2000000.0f, 2000000.0f}, // kept as it came: 2e9 thousandths
                 {-2000000.0f, -2000000.0f},
                 {HUGE_VALF, HUGE_VALF},
                 {1e10f, 1e10f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // Exact equality is meant: the result must be the same float as the decimal literal in the
        // table.
        EXPECT_EQ(roundWireSize(c.in), c.out);
    }
}

} // namespace
