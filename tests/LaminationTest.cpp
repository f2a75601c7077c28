#include <variant>

#include <gtest/gtest.h>

#include "Lamination.h"
#include "WireSize.h"

using namespace console;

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
        {"workedExample", 43.75f, 151.74f, 111},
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
    const auto table = laminationTable();
    ASSERT_EQ(table.size(), 17u);
    const int order[] = {192, 75, 77, 111, 112, 125, 30, 200, 100, 155, 60, 150, 600, 500, 700, 800, 850};
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(table[i].laminationNumber, order[i]);
    EXPECT_EQ(findLamination(60)->laminationLabel, "60");
    EXPECT_EQ(findLamination(75)->laminationLabel, " 75");
    EXPECT_EQ(findLamination(111)->squareSection, 6.5f);
    EXPECT_EQ(findLamination(112)->squareSection, 8.18f);
    EXPECT_EQ(findLamination(150)->windowArea, 3334.5f);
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
    } cases[] = {{0.125f, 0.1f},  {0.175f, 0.2f}, {0.0729f, 0.05f}, {0.024f, 0.05f},
                 {0, 0.05f},      {1.2749f, 1.3f}, {0.02549f, 0.05f}, {0.6944444f, 0.7f},
                 {0.94055f, 0.95f}, {0.30477f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(roundWireSize(c.in), c.out);
    }
}

} // namespace
