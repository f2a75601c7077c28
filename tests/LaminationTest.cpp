#include <iterator>
#include <variant>

#include <gtest/gtest.h>

#include "Lamination.h"
#include "WireSize.h"

using namespace designer;

namespace {

int chosenNumber(const LaminationChoice& choice) {
    if (auto* row = std::get_if<const LaminationRow*>(&choice))
        return (*row)->laminationNumber;
    return std::holds_alternative<ColumnCore>(choice) ? -1 : 0;
}

TEST(SelectLamination, Cases) {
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

TEST(LaminationTable, HoldsTheCatalogueInOrder) {
    // Every value of the catalogue as the lamination makers list it, in its order.
    const LaminationRow catalogue[] = {
        {192, "192", 5, 15, 132, 0.23f, 2.56f, 23, 1.6f, 192},
        {75, " 75", 12, 19, 200, 0.3f, 3.61f, 28, 1.9f, 270.75f},
        {77, " 77", 17, 34, 332, 0.5f, 4.84f, 33, 2.2f, 408},
        {111, "111", 30, 54, 400, 0.7f, 6.5f, 37, 2.54f, 483.8f},
        {112, "112", 50, 86, 474, 1, 8.18f, 42, 2.86f, 613.5f},
        {125, "125", 80, 97, 664, 1.34f, 10.24f, 47, 3.2f, 768},
        {30, " 30", 70, 172, 2430, 2.45f, 10.89f, 96, 3.3f, 2619},
        {200, "200", 70, 172, 1550, 1.85f, 10.89f, 63, 3.3f, 1755},
        {100, "100", 70, 172, 1150, 1.65f, 10.89f, 48, 3.3f, 1323},
        {155, "155", 145, 210, 930, 2.36f, 14.44f, 56, 3.8f, 1083},
        {60, "60", 161, 337, 1040, 2.65f, 16, 58, 4, 1200},
        {150, "150", 205, 515, 3050, 5.3f, 20.25f, 115, 4.5f, 3334.5f},
        {600, "600", 330, 1100, 1670, 5.1f, 25, 73, 5, 1875},
        {500, "500", 900, 3120, 2800, 10.5f, 40.96f, 94, 6.4f, 3072},
        {700, "700", 900, 3120, 5600, 16.1f, 40.96f, 190, 6.4f, 6144},
        {800, "800", 2000, 8000, 4700, 23, 67.24f, 120, 8.2f, 5043},
        {850, "850", 2000, 8000, 9400, 34.1f, 67.24f, 240, 8.2f, 10086},
    };
    const auto table = laminationTable();
    ASSERT_EQ(table.size(), std::size(catalogue));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const LaminationRow& want = catalogue[i];
        const LaminationRow& got = table[i];
        SCOPED_TRACE(want.laminationNumber);
        EXPECT_EQ(got.laminationNumber, want.laminationNumber);
        EXPECT_EQ(got.laminationLabel, want.laminationLabel);
        EXPECT_EQ(got.powerMin, want.powerMin);
        EXPECT_EQ(got.powerMax, want.powerMax);
        EXPECT_EQ(got.copperAreaMax, want.copperAreaMax);
        EXPECT_EQ(got.squareStackWeight, want.squareStackWeight);
        EXPECT_EQ(got.squareSection, want.squareSection);
        EXPECT_EQ(got.windowHeight, want.windowHeight);
        EXPECT_EQ(got.tongueWidth, want.tongueWidth);
        EXPECT_EQ(got.windowArea, want.windowArea);
        EXPECT_EQ(findLamination(want.laminationNumber), &got);
    }
    EXPECT_EQ(findLamination(999), nullptr);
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

TEST(RoundWireSize, Cases) {
    struct Case {
        float in, out;
    } cases[] = {{0.125f, 0.1f},    {0.175f, 0.2f},  {0.0729f, 0.05f},  {0.024f, 0.05f},
                 {0, 0.05f},        {1.2749f, 1.3f}, {0.02549f, 0.05f}, {0.6944444f, 0.7f},
                 {0.94055f, 0.95f}, {0.30477f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(roundWireSize(c.in), c.out);
    }
}

} // namespace
