/*
 * Runs the transformer calculation on design records and checks sizes, weights, loss balancing and
 * the standard lamination. A test fills in the inputs and calls computeFrom at a step: Power for a
 * new design, Winding after a new section, Cost after a new price. Where the losses are to be
 * matched, balanceLosses then goes on from the section and loss ratio left in the same record.
 * Since that record carries values from pass to pass, the order of these calls affects the result.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Digits.h"
#include "WireSize.h"
#include "XfCalculation.h"
#include "XfDesignFile.h"
#include "XfScripts.h"

using namespace xformer;
using designer::kBalancedDesign;
using designer::kStandardLaminationDesign;

namespace {

// Results are indexed by winding row, with the primary in row 1 and the secondaries from
// secondaryRow(1) on. The input voltages and currents are indexed by the secondary's own number
// instead.
constexpr int kPrimary = 1, kSec1 = secondaryRow(1);

TEST(XfSizing, FirstPassOfThe220VDesign) {
    XfDesign d = design220VInputs();
    ASSERT_TRUE(computeFrom(d, DesignStep::Power, kBalancedDesign));
    // 12 V x 2 A is 24 W, and the design power is 1.05 times that.
    EXPECT_TRUE(hasDigits(d.designPower, "25.2"));
    EXPECT_TRUE(hasDigits(d.coreSection, "6.956"));
    EXPECT_TRUE(hasDigits(d.turnsPerVolt, "5.391"));
    // 220 x 5.391138 = 1186.0502: just over the half, it shows as 1186.1.
    EXPECT_TRUE(hasDigits(d.turns[kPrimary], "1186.05"));
    EXPECT_TRUE(hasDigits(d.turns[kSec1], "64.69"));
    EXPECT_TRUE(hasDigits(d.rawWireSection[kPrimary], "0.042"));
    EXPECT_EQ(d.wireSection[kPrimary], 0.05f); // the floor
    // 2 A at a density of 3 needs 0.6667, which is 13.3 steps of 0.05 and so becomes 13 steps,
    // 0.65.
    EXPECT_TRUE(hasDigits(d.rawWireSection[kSec1], "0.6667"));
    EXPECT_EQ(d.wireSection[kSec1], 0.65f);
    EXPECT_EQ(d.wireDiameter[kPrimary], 0.25f);
    EXPECT_EQ(d.wireDiameter[kSec1], 0.9f);
    EXPECT_TRUE(hasDigits(d.copperArea, "126.5"));
    EXPECT_EQ(d.core.laminationNumber, 77);
    // 6.956 / 3.162 is 2.2, and so is 7.456 / 3.389 in the balanced design: on the same lamination
    // a larger section only raises the stack.
    EXPECT_TRUE(hasDigits(d.core.stackHeight, "3.162"));
    // The secondaries not given: no turns, the floor wire sizes, no copper.
    for (int k = 2; k <= kSecondaries; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(d.turns[secondaryRow(k)], 0);
        EXPECT_EQ(d.wireSection[secondaryRow(k)], 0.05f);
        // The primary has the same rounded section of 0.05 but a diameter of 0.25. The diameter
        // therefore does not follow from the rounded section alone; with nothing to carry it falls
        // to its own floor.
        EXPECT_EQ(d.wireDiameter[secondaryRow(k)], 0.05f);
        EXPECT_EQ(d.windingWeight[secondaryRow(k)], 0);
        EXPECT_EQ(d.resistance[secondaryRow(k)], 0);
    }
}

TEST(XfSizing, WireSizesGoInStepsOfFiveHundredthsWithAFloor) {
    struct Case {
        // 0.0749 is 1.498 steps yet goes up to 0.1, while 0.1249 is 2.498 steps and goes down to
        // 0.1. Both fit a first rounding to thousandths, 0.075 and 0.125, and then half to even on
        // the steps: 1.5 to 2 and 2.5 to 2. Rounding straight to the nearest step would give 0.05
        // for the first.
        float in, out;
    } cases[] = {{0.0749f, 0.1f}, {0.1249f, 0.1f},   {0.126f, 0.15f},
                 {0.175f, 0.2f},  {0.02549f, 0.05f}, {0, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(designer::roundWireSize(c.in), c.out);
    }
}

TEST(XfSizing, EightThousandWattsExactlyTakesTheColumnCore) {
    // 160 V x 47.619048 A x 1.05 comes to 8000 as a float, and 47.619 A to about 7999.99. The
    // limit belongs to the column core, which is marked by lamination number 0.
    struct Case {
        const char* name;
        float current; // of a 160 V secondary
        int laminationNumber;
    } cases[] = {{"eightThousand", 47.619048f, 0}, {"justBelow", 47.619f, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XfDesign d = design220VInputs();
        d.secondaryVoltage[1] = 160;
        d.secondaryCurrent[1] = c.current;
        ASSERT_TRUE(computeFrom(d, DesignStep::Power, kBalancedDesign));
        // Confirms that the current puts the power on the intended side of the limit, so a shift
        // in the power shows up here as such.
        EXPECT_EQ(d.designPower >= 8000, c.laminationNumber == 0) << d.designPower;
        EXPECT_EQ(d.core.laminationNumber, c.laminationNumber);
        if (c.laminationNumber == 0) {
            EXPECT_EQ(d.designPower, 8000);
            EXPECT_EQ(d.core.tongueWidth, 0);
            // A column core has no tongue width; its stack height is the side of a square with the
            // core section.
            EXPECT_FLOAT_EQ(d.core.stackHeight, std::sqrt(d.coreSection));
        } else {
            EXPECT_EQ(d.core.tongueWidth, 8.2f);
        }
    }
}

// The tolerance separates the two sections clearly: the secondary weighs 5.96 g/m with its raw 2/3
// but would weigh 5.81 with 0.65, and the primary 0.447 with 0.05 but 0.375 with its raw 0.042.
TEST(XfWeights, ThePrimaryIsWeighedWithItsRoundedSectionTheSecondariesWithTheirOwn) {
    XfDesign d = design220VInputs();
    computeFrom(d, DesignStep::Power, kBalancedDesign);
    // Grams per metre of wire: the section times the copper density 8.938.
    EXPECT_NEAR(d.windingWeight[kPrimary] / d.wireLength[kPrimary], 0.05 * 8.938, 1e-5);
    EXPECT_NEAR(d.windingWeight[kSec1] / d.wireLength[kSec1], 2.0 / 3 * 8.938, 1e-5);
}

TEST(XfWeights, ASecondaryWithoutCurrentLeavesTheNextWoundOverTheOneBefore) {
    // Secondaries 12 V 2 A, 24 V 1 A, 6 V 0 A, 5 V 1 A; then the same without secondary 3.
    XfDesign gap = design220VInputs();
    gap.secondaryVoltage = {0, 12, 24, 6, 5, 0, 0, 0};
    gap.secondaryCurrent = {0, 2, 1, 0, 1, 0, 0, 0};
    XfDesign without = gap;
    // Only the voltage needs clearing, as the current is 0 already. The calculation does not stop
    // at this 0: secondary 4 is still wound, unlike in a batch line, where a 0 ends the list.
    without.secondaryVoltage[3] = 0;
    for (XfDesign* d : {&gap, &without})
        computeFrom(*d, DesignStep::Power, kBalancedDesign);
    const int s2 = secondaryRow(2), s3 = secondaryRow(3), s4 = secondaryRow(4);
    EXPECT_GT(gap.turns[s3], 0);                           // its turns follow the voltage...
    EXPECT_EQ(gap.meanTurnSide[s3], gap.meanTurnSide[s2]); // ...but nothing is wound
    EXPECT_EQ(gap.wireLength[s3], 0);
    EXPECT_EQ(gap.windingWeight[s3], 0);
    EXPECT_EQ(gap.resistance[s3], 0);
    EXPECT_GT(gap.meanTurnSide[s4], gap.meanTurnSide[s2]);
    // These comparisons are exact on purpose: turns without current may take no room in the window
    // and add no loss, or secondary 4 would move.
    EXPECT_EQ(gap.core.windowHeight, without.core.windowHeight);
    EXPECT_EQ(gap.meanTurnSide[s4], without.meanTurnSide[s4]);
    EXPECT_EQ(gap.resistance[s4], without.resistance[s4]);
    EXPECT_EQ(gap.seriesCopperLoss, without.seriesCopperLoss);
}

TEST(XfWeights, WindowHeightInCentimetresRoundsHalfToEven) {
    for (auto [mm, cm] : {std::pair{33, 3}, {115, 12}, {125, 12}}) {
        SCOPED_TRACE(mm);
        XfDesign d = design220VInputs();
        computeFrom(d, DesignStep::Power, kBalancedDesign);
        // The height is replaced after the full calculation and only the weighing is repeated,
        // since a new calculation would choose its own height. 115 mm is 11.5 cm and goes up to
        // 12, 125 mm is 12.5 and goes down to 12.
        d.core.windowHeight = static_cast<std::int16_t>(mm);
        designer::weighDesign(d, XfFamily::windingRows(d));
        EXPECT_EQ(d.windowHeightCm, cm);
    }
}

TEST(XfWeights, AColumnCoreOnTheFirstCalculationHasNoIronLossInItsCurrentAndPower) {
    XfDesign d = design220VInputs();
    d.secondaryVoltage[1] = 230;
    d.secondaryCurrent[1] = 40;
    computeFrom(d, DesignStep::Power, kBalancedDesign);
    ASSERT_EQ(d.core.laminationNumber, 0);
    // The iron loss is there at the end of the pass, but the current and total power below were
    // worked out without it.
    EXPECT_GT(d.ironLoss, 0);
    EXPECT_FLOAT_EQ(d.primaryCurrent, (d.designPower + d.seriesCopperLoss) / 220);
    EXPECT_FLOAT_EQ(d.totalPower, d.designPower + d.copperLoss);
    // The next pass takes the iron loss this one left.
    const float heldIronLoss = d.ironLoss;
    computeFrom(d, DesignStep::Winding, kBalancedDesign);
    EXPECT_FLOAT_EQ(d.primaryCurrent, (d.designPower + d.seriesCopperLoss + heldIronLoss) / 220);
    EXPECT_FLOAT_EQ(d.totalPower, d.designPower + d.copperLoss + heldIronLoss);
}

XfDesign balanced220VDesign() {
    XfDesign d = design220VInputs();
    computeFrom(d, DesignStep::Power, kBalancedDesign);
    balanceLosses(d, kBalancedDesign, [] {});
    return d;
}

TEST(XfBalancing, The220VDesignClimbsFiveStepsToItsBalance) {
    XfDesign d = design220VInputs();
    computeFrom(d, DesignStep::Power, kBalancedDesign);
    std::vector<float> sections, ratios;
    int panels = 0;
    // The callback reads the record as it stands at each pass outside the band. The balanced pass
    // does not call it, so its section and ratio are added after the return, making six entries
    // from five calls.
    const BalanceResult result = balanceLosses(d, kBalancedDesign, [&] {
        ++panels;
        sections.push_back(d.coreSection);
        ratios.push_back(d.lossRatio);
    });
    sections.push_back(d.coreSection);
    ratios.push_back(d.lossRatio);
    EXPECT_EQ(result.end, designer::BalanceEnd::Balanced);
    EXPECT_EQ(result.passes, 6);
    EXPECT_EQ(panels, 5); // every pass that misses the band
    // Each miss adds 0.1 cm2, from 6.956 to 7.456 in five steps. 1.056 is still outside the band,
    // and 1.029 ends the climb.
    const char* expectedSections[] = {"6.956", "7.056", "7.156", "7.256", "7.356", "7.456"};
    const char* expectedRatios[] = {"1.176", "1.144", "1.113", "1.084", "1.056", "1.029"};
    ASSERT_EQ(ratios.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(hasDigits(sections[i], expectedSections[i]));
        EXPECT_TRUE(hasDigits(ratios[i], expectedRatios[i]));
    }
}

TEST(XfBalancing, The220VDesignBalancedAt7456) {
    const XfDesign d = balanced220VDesign();
    EXPECT_TRUE(hasDigits(d.coreSection, "7.456"));
    EXPECT_EQ(d.core.laminationNumber, 77);
    EXPECT_EQ(d.core.windowHeight, 33);
    EXPECT_TRUE(hasDigits(d.resistance[kPrimary], "46.42"));
    EXPECT_TRUE(hasDigits(d.resistance[kSec1], "0.2052"));
    EXPECT_TRUE(hasDigits(d.copperWeight, "0.1026"));
    EXPECT_TRUE(hasDigits(d.primaryCurrent, "0.1235"));
    EXPECT_TRUE(hasDigits(d.copperLoss, "1.529"));
    EXPECT_TRUE(hasDigits(d.totalPower, "27.88"));
    EXPECT_EQ(d.windowHeightCm, 3);
    EXPECT_TRUE(hasDigits(d.ironWeight, "0.9907"));
    EXPECT_TRUE(hasDigits(d.ironLoss, "1.486"));
    // 0.1026 of copper at 2 plus 0.9907 of iron at 1 gives 1.196.
    EXPECT_TRUE(hasDigits(d.cost, "1.196"));
    EXPECT_TRUE(hasDigits(d.lossRatio, "1.029"));
    EXPECT_EQ(d.coreClass, 1);
    // What the design file holds of it, digit for digit.
    EXPECT_EQ(xfDesignFileText(d), kSaved220VDesign);
}

TEST(XfBalancing, The120VDesignIsBalancedOnItsFirstPass) {
    XfDesign d = design220VInputs();
    d.primaryVoltage = 120;
    d.frequency = 60;
    d.secondaryCurrent[1] = 3;
    computeFrom(d, DesignStep::Power, kBalancedDesign);
    int panels = 0;
    const BalanceResult result = balanceLosses(d, kBalancedDesign, [&] { ++panels; });
    EXPECT_EQ(result.end, designer::BalanceEnd::Balanced);
    // The check of the ratio that computeFrom left counts as a pass, so a design already in the
    // band reports 1 and not 0.
    EXPECT_EQ(result.passes, 1);
    EXPECT_EQ(panels, 0);
    EXPECT_TRUE(hasDigits(d.lossRatio, "1.022"));
    EXPECT_EQ(d.core.laminationNumber, 111);
    EXPECT_TRUE(hasDigits(d.coreSection, "7.777"));
}

TEST(XfBalancing, ARatioOnABoundOfTheBandTakesOneMoreStep) {
    XfDesign fromBelow = balanced220VDesign(); // 7.456 cm2, more copper loss than iron loss
    XfDesign fromAbove = balanced220VDesign();
    fromAbove.coreSection = 20;
    computeFrom(fromAbove, DesignStep::Winding, kBalancedDesign);
    balanceLosses(fromAbove, kBalancedDesign, [] {}); // 7.700 cm2, less copper loss
    struct Case {
        const char* name;
        XfDesign design;
        float ratio;
        const char* nextSection;
    } cases[] = {{"upperBound", fromBelow, 1.05f, "7.556"},
                 {"lowerBound", fromAbove, 0.95f, "7.600"}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // balanceLosses judges the stored ratio before it recalculates, so writing the bound here
        // forces the first decision. Both bounds lie outside the band: 1.05 steps up from 7.456 to
        // 7.556, and 0.95 steps down from 7.700 to 7.600. The second pass uses the real ratio and
        // balances.
        c.design.lossRatio = c.ratio;
        const BalanceResult result = balanceLosses(c.design, kBalancedDesign, [] {});
        EXPECT_EQ(result.end, designer::BalanceEnd::Balanced);
        EXPECT_EQ(result.passes, 2);
        EXPECT_TRUE(hasDigits(c.design.coreSection, c.nextSection));
    }
}

TEST(XfBalancing, ANewSectionOf20SearchesDownToTheFirstBalance) {
    XfDesign d = balanced220VDesign();
    d.coreSection = 20;
    computeFrom(d, DesignStep::Winding, kBalancedDesign);
    const BalanceResult result = balanceLosses(d, kBalancedDesign, [] {});
    EXPECT_EQ(result.end, designer::BalanceEnd::Balanced);
    // From 20 to 7.700 is 123 steps of 0.1, plus the first check. The search stops at the first
    // section inside the band, so coming from above it ends at 7.700 and not at the 7.456 reached
    // from below.
    EXPECT_EQ(result.passes, 124);
    EXPECT_TRUE(hasDigits(d.coreSection, "7.700"));
    EXPECT_TRUE(hasDigits(d.lossRatio, "0.967"));
}

TEST(XfBalancing, The9660WColumnCoreClimbsFrom136To162) {
    XfDesign d = design220VInputs();
    d.secondaryVoltage[1] = 230;
    d.secondaryCurrent[1] = 40;
    computeFrom(d, DesignStep::Power, kBalancedDesign);
    EXPECT_TRUE(hasDigits(d.designPower, "9660"));
    EXPECT_TRUE(hasDigits(d.coreSection, "136.2"));
    const BalanceResult result = balanceLosses(d, kBalancedDesign, [] {});
    EXPECT_EQ(result.end, designer::BalanceEnd::Balanced);
    // 257 steps of 0.1 lead from 136.2 to 161.9, and the first check makes 258 passes.
    EXPECT_EQ(result.passes, 258);
    EXPECT_TRUE(hasDigits(d.coreSection, "161.9"));
    EXPECT_TRUE(hasDigits(d.lossRatio, "1.049"));
    EXPECT_EQ(d.core.laminationNumber, 0);
    EXPECT_EQ(d.core.tongueWidth, 0);
    EXPECT_FLOAT_EQ(d.core.stackHeight, std::sqrt(d.coreSection));
}

TEST(XfBalancing, ANewPriceChangesOnlyTheCost) {
    struct Case {
        const char* name;
        float ironPrice, copperPrice;
        const char* cost;
    } cases[] = {{"ironPrice", 3, 2, "3.177"}, {"copperPrice", 1, 12, "2.222"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XfDesign d = balanced220VDesign();
        const XfDesign before = d;
        d.ironPrice = c.ironPrice;
        d.copperPrice = c.copperPrice;
        computeFrom(d, DesignStep::Cost, kBalancedDesign);
        // The price does not touch the loss ratio, so the design is still balanced and keeps its
        // section.
        EXPECT_EQ(balanceLosses(d, kBalancedDesign, [] {}).passes, 1);
        EXPECT_TRUE(hasDigits(d.cost, c.cost));
        EXPECT_EQ(d.coreSection, before.coreSection);
        EXPECT_EQ(d.ironWeight, before.ironWeight);
        EXPECT_EQ(d.copperWeight, before.copperWeight);
        EXPECT_EQ(d.lossRatio, before.lossRatio);
    }
}

TEST(XfStandardLamination, The220VDesignTakesItsSectionFromThePower) {
    XfDesign d = design220VInputs();
    ASSERT_TRUE(computeFrom(d, DesignStep::Power, kStandardLaminationDesign));
    EXPECT_TRUE(hasDigits(d.designPower, "25.2"));
    // 5.522 is 1.1 times the square root of 25.2. The smaller section needs more turns than the
    // balanced design: section times turns per volt is 37.5 in both, so 6.79 turns per volt here
    // against 5.39 there.
    EXPECT_TRUE(hasDigits(d.coreSection, "5.522"));
    EXPECT_TRUE(hasDigits(d.turns[kPrimary], "1494.0"));
    EXPECT_TRUE(hasDigits(d.turns[kSec1], "81.5"));
    EXPECT_EQ(d.wireDiameter[kPrimary], 0.25f);
    EXPECT_EQ(d.wireDiameter[kSec1], 0.9f);
    EXPECT_TRUE(hasDigits(d.copperArea, "159"));
    EXPECT_EQ(d.core.laminationNumber, 77);
    EXPECT_TRUE(hasDigits(d.core.stackHeight, "2.5"));
    EXPECT_EQ(d.coreClass, 2);
    EXPECT_EQ(d.lossRatio, 0); // no balancing here
}

} // namespace
