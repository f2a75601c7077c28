/*
 * Checks the arithmetic that sizes, weighs, prices and balances an autotransformer, against
 * figures for a 500 W and a 200 W design. A test fills a TapDesign with inputs and the functions
 * then write their results into that same record, so they must run in order: power, core section,
 * winding, weights, cost. The first tests call these steps one by one; later ones use computeFrom,
 * which starts at a given step and leaves what was set before it alone. balanceLosses continues
 * from a record that already holds one computed pass and moves the core section until copper and
 * iron losses are nearly equal.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Digits.h"
#include "TapCalculation.h"
#include "TapScripts.h"

using namespace autoxf;

namespace {

TEST(TapSizing, FirstPassOfThe500WDesign) {
    TapDesign d = design500WInputs();
    TapFamily::computePower(d);
    EXPECT_TRUE(hasDigits(d.stepVoltage[2], "20"));
    EXPECT_TRUE(hasDigits(d.topCurrent, "2.083333"));
    // Only the 20 V between the taps is transformed: 500 W * 20 / 240 = 41.667 W, and 5 percent on
    // top gives 43.75.
    EXPECT_TRUE(hasDigits(d.designPower, "43.75"));
    // Taps 3 to 8 have no voltage. Their step must stay 0 and not become the negative difference
    // to the 240 V tap before them.
    for (int k = 3; k <= 8; ++k)
        EXPECT_EQ(d.stepVoltage[k], 0);
    designer::computeCoreSection(d, TapVariant::CoreSectionRule::FromLosses);
    EXPECT_TRUE(hasDigits(d.coreSection, "11.22497"));
    ASSERT_TRUE(designer::sizeWinding(d, TapFamily::windingRows(d)));
    // 45 / 11.22497 = 4.008919 at this flux density and frequency. The turns follow from it: 220 V
    // * 4.008919 = 881.96 for the first winding, and 20 V, not 240 V, gives 80.18 for the second.
    EXPECT_TRUE(hasDigits(d.turnsPerVolt, "4.008919"));
    EXPECT_TRUE(hasDigits(d.turns[1], "881.96"));
    EXPECT_TRUE(hasDigits(d.turns[2], "80.18"));
    EXPECT_TRUE(hasDigits(d.rawWireSection[1], "0.0729167"));
    EXPECT_TRUE(hasDigits(d.rawWireSection[2], "0.6944444"));
    // Wire sections go to the nearest multiple of 0.05: 0.0729 falls to 0.05 and 0.694 rises to
    // 0.7. The exact comparison needs the float literal, since 0.05 as a double is another value.
    EXPECT_EQ(d.wireSection[1], 0.05f);
    EXPECT_EQ(d.wireSection[2], 0.7f);
    // The diameter comes from the raw section, not the rounded one, with pi taken as 3.14: sqrt(4
    // * 0.0729167 / 3.14) = 0.30477. With a fuller pi it would be 0.30470 and miss the expected
    // digits.
    EXPECT_TRUE(hasDigits(d.rawWireDiameter[1], "0.30477"));
    EXPECT_TRUE(hasDigits(d.rawWireDiameter[2], "0.94055"));
    EXPECT_EQ(d.wireDiameter[1], 0.3f);
    EXPECT_EQ(d.wireDiameter[2], 0.95f);
    // Unused windings have no turns, yet their wire sizes stop at the smallest step, 0.05, and do
    // not become 0.
    for (int k = 3; k <= 8; ++k) {
        EXPECT_EQ(d.turns[k], 0);
        EXPECT_EQ(d.wireSection[k], 0.05f);
        EXPECT_EQ(d.wireDiameter[k], 0.05f);
    }
    // The area counts each wire as a square of its rounded diameter: 881.96 * 0.3 * 0.3 + 80.18 *
    // 0.95 * 0.95 = 151.74.
    EXPECT_TRUE(hasDigits(d.copperArea, "151.74"));
    EXPECT_EQ(d.core.laminationNumber, 111);
}

TEST(TapWeights, FirstPassOfThe500WDesign) {
    TapDesign d = design500WInputs();
    TapFamily::computePower(d);
    designer::computeCoreSection(d, TapVariant::CoreSectionRule::FromLosses);
    ASSERT_TRUE(designer::sizeWinding(d, TapFamily::windingRows(d)));
    EXPECT_TRUE(hasDigits(d.core.catalogueIronWeight, "1.20884"));
    EXPECT_TRUE(hasDigits(d.core.catalogueIronLoss, "1.45061"));
    // The stack is the core section over the tongue width: 11.22497 / 2.54 = 4.41928.
    EXPECT_TRUE(hasDigits(d.core.stackHeight, "4.41928"));
    designer::weighDesign(d, TapFamily::windingRows(d));
    EXPECT_TRUE(hasDigits(d.meanTurnSide[1], "35.649"));
    EXPECT_TRUE(hasDigits(d.meanTurnLength[1], "0.142596"));
    EXPECT_TRUE(hasDigits(d.wireLength[1], "125.764"));
    EXPECT_TRUE(hasDigits(d.windingWeight[1], "56.204"));
    // The resistance uses the round area of the standard diameter, not the rounded wire section:
    // 0.0175 * 125.764 / (0.785 * 0.3 * 0.3) = 31.1518.
    EXPECT_TRUE(hasDigits(d.resistance[1], "31.1518"));
    EXPECT_TRUE(hasDigits(d.meanTurnSide[2], "37.6047"));
    EXPECT_TRUE(hasDigits(d.meanTurnLength[2], "0.150419"));
    EXPECT_TRUE(hasDigits(d.wireLength[2], "12.0603"));
    EXPECT_TRUE(hasDigits(d.windingWeight[2], "74.858"));
    EXPECT_TRUE(hasDigits(d.resistance[2], "0.297907"));
    EXPECT_TRUE(hasDigits(d.copperWeight, "0.131062"));
    EXPECT_TRUE(hasDigits(d.seriesCopperLoss, "1.293"));
    // The primary carries the design power, the loss of the series winding and the catalogue iron
    // loss: (43.75 + 1.293 + 1.45061) / 220 = 0.211335. Its own copper loss comes after that, so
    // no iteration is needed; adding that loss of 1.3913 W gives the total power of 47.8849.
    EXPECT_TRUE(hasDigits(d.primaryCurrent, "0.211335"));
    EXPECT_TRUE(hasDigits(d.copperLoss, "2.68431"));
    EXPECT_TRUE(hasDigits(d.totalPower, "47.8849"));
    EXPECT_EQ(d.windowHeightCm, 4);
    EXPECT_TRUE(hasDigits(d.ironWeight, "1.89578"));
    EXPECT_TRUE(hasDigits(d.ironLoss, "2.27494"));
    designer::costDesign(d, kBalancedDesign);
    // Copper loss over iron loss, 2.68431 / 2.27494. It takes the iron loss from the computed
    // weight, not the catalogue one used for the current.
    EXPECT_TRUE(hasDigits(d.lossRatio, "1.17995"));
    EXPECT_EQ(d.coreClass, 1);
    EXPECT_FALSE(designer::isBalanced(d.lossRatio));
}

TEST(TapWeights, WindowHeightRoundsHalfToEven) {
    for (auto [mm, cm] : {std::pair{115, 12}, {125, 12}, {37, 4}, {45, 4}, {55, 6}}) {
        SCOPED_TRACE(mm);
        TapDesign d = design500WInputs();
        // weighDesign needs a sized winding, so a full pass runs first and only then is the window
        // height replaced.
        computeFrom(d, TapStep::Power, kBalancedDesign);
        d.core.windowHeight = static_cast<std::int16_t>(mm);
        designer::weighDesign(d, TapFamily::windingRows(d));
        EXPECT_EQ(d.windowHeightCm, cm);
    }
}

TEST(Balancing, The500WDesignRatiosAndFinalDesign) {
    TapDesign d = design500WInputs();
    computeFrom(d, TapStep::Power, kBalancedDesign);
    std::vector<float> ratios;
    // The callback runs between passes, while the record still holds the finished one. It
    // therefore collects eight ratios, and the ninth is added after the return.
    const BalanceResult result =
        balanceLosses(d, kBalancedDesign, [&] { ratios.push_back(d.lossRatio); });
    ratios.push_back(d.lossRatio);
    EXPECT_EQ(result.end, designer::BalanceEnd::Balanced);
    EXPECT_EQ(result.passes, 9);
    const char* expected[] = {"1.17995", "1.16029", "1.14114", "1.12248", "1.10430",
                              "1.08657", "1.06929", "1.05244", "1.03600"};
    ASSERT_EQ(ratios.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(hasDigits(ratios[i], expected[i])) << "pass " << i + 1;
    // Nine passes are eight steps of 0.1 from 11.22497. Copper loss is the larger one here, so the
    // section grows: fewer turns cut the copper loss while the heavier core loses more.
    EXPECT_TRUE(hasDigits(d.coreSection, "12.02497"));
    EXPECT_TRUE(hasDigits(d.turnsPerVolt, "3.742212"));
    EXPECT_TRUE(hasDigits(d.turns[1], "823.287"));
    EXPECT_TRUE(hasDigits(d.turns[2], "74.844"));
    EXPECT_EQ(d.wireDiameter[1], 0.3f);
    EXPECT_EQ(d.wireDiameter[2], 0.95f);
    EXPECT_EQ(d.wireSection[1], 0.05f);
    EXPECT_EQ(d.wireSection[2], 0.7f);
    EXPECT_TRUE(hasDigits(d.copperArea, "141.643"));
    EXPECT_EQ(d.core.laminationNumber, 111);
    EXPECT_TRUE(hasDigits(d.core.stackHeight, "4.73424"));
    EXPECT_TRUE(hasDigits(d.primaryCurrent, "0.211545"));
    EXPECT_TRUE(hasDigits(d.totalPower, "47.8788"));
    EXPECT_TRUE(hasDigits(d.ironWeight, "2.07113"));
    EXPECT_TRUE(hasDigits(d.copperWeight, "0.125533"));
    // Copper at 10 and iron at 2 per unit of weight: 0.125533 * 10 + 2.07113 * 2 = 5.3976.
    EXPECT_TRUE(hasDigits(d.cost, "5.39760"));
    EXPECT_TRUE(hasDigits(d.ironLoss, "2.48536"));
    EXPECT_TRUE(hasDigits(d.copperLoss, "2.57484"));
    EXPECT_TRUE(hasDigits(d.resistance[1], "29.9200"));
    EXPECT_TRUE(hasDigits(d.resistance[2], "0.284747"));
    EXPECT_TRUE(hasDigits(d.lossRatio, "1.03600"));
}

TapDesign balanced500WDesign() {
    TapDesign d = design500WInputs();
    computeFrom(d, TapStep::Power, kBalancedDesign);
    balanceLosses(d, kBalancedDesign, [] {});
    return d;
}

TEST(Balancing, NewIronPriceChangesOnlyTheCost) {
    TapDesign d = balanced500WDesign();
    const TapDesign before = d;
    d.ironPrice = 3;
    // Starting at the cost step keeps the balanced section; starting at the power step would
    // compute it anew. The ratio is still inside the band, so the search ends at its first pass.
    computeFrom(d, TapStep::Cost, kBalancedDesign);
    EXPECT_EQ(balanceLosses(d, kBalancedDesign, [] {}).passes, 1);
    EXPECT_TRUE(hasDigits(d.cost, "7.4687"));
    EXPECT_EQ(d.ironWeight, before.ironWeight);
    EXPECT_EQ(d.copperLoss, before.copperLoss);
    EXPECT_EQ(d.coreSection, before.coreSection);
    EXPECT_EQ(d.lossRatio, before.lossRatio);
}

TEST(Balancing, NewSectionSearchesDownFromIt) {
    TapDesign d = balanced500WDesign();
    // The section is set by hand and the calculation resumes behind the step that would overwrite
    // it. Coming from above, the search enters the band at its lower end, so it stops at 12.5 and
    // not at the 12.02 reached from below.
    d.coreSection = 20;
    computeFrom(d, TapStep::Winding, kBalancedDesign);
    const BalanceResult result = balanceLosses(d, kBalancedDesign, [] {});
    EXPECT_EQ(result.end, designer::BalanceEnd::Balanced);
    EXPECT_EQ(result.passes, 76); // the pass at 20 and 75 steps down
    EXPECT_TRUE(hasDigits(d.coreSection, "12.49997"));
    EXPECT_TRUE(hasDigits(d.lossRatio, "0.96317"));
}

TEST(Balancing, BandLimitsAreOutside) {
    EXPECT_FALSE(designer::isBalanced(0.95f));
    EXPECT_FALSE(designer::isBalanced(1.05f));
    // The neighbouring floats towards 1 are the first values inside, which pins both limits as
    // exclusive.
    EXPECT_TRUE(designer::isBalanced(std::nextafter(0.95f, 1.f)));
    EXPECT_TRUE(designer::isBalanced(std::nextafter(1.05f, 1.f)));
}

TEST(Balancing, AFirstPassInsideTheBandIsTheDesign) {
    TapDesign d = design500WInputs();
    d.loadPower = 450;
    d.fluxDensity = 14;
    d.ironLossFactor = 1.4f;
    computeFrom(d, TapStep::Power, kBalancedDesign);
    // Copied before balancing, to show that a first pass inside the band leaves the section as it
    // was.
    const TapDesign firstPass = d;
    int between = 0;
    const BalanceResult result = balanceLosses(d, kBalancedDesign, [&] { ++between; });
    EXPECT_EQ(result.end, designer::BalanceEnd::Balanced);
    EXPECT_EQ(result.passes, 1);
    EXPECT_EQ(between, 0); // no hourglass, no pause
    EXPECT_TRUE(designer::isBalanced(d.lossRatio));
    EXPECT_EQ(d.coreSection, firstPass.coreSection);
}

TEST(Balancing, APassBoundStopsWithTheNearestPass) {
    TapDesign far = design500WInputs();
    computeFrom(far, TapStep::Power, kBalancedDesign);
    far.coreSection = 200;
    computeFrom(far, TapStep::Winding, kBalancedDesign);
    // The bound counts the pass the caller computed, so 10 passes are nine steps: 200 - 0.9 =
    // 199.1.
    const BalanceResult bounded = balanceLosses(far, kBalancedDesign, [] {}, {10});
    EXPECT_EQ(bounded.end, designer::BalanceEnd::PassLimit);
    EXPECT_EQ(bounded.passes, 10);
    EXPECT_TRUE(hasDigits(far.coreSection, "199.1")); // the last pass is the nearest
}

TEST(Balancing, ARatioThatJumpsAcrossTheBandStopsAtTheNearerSection) {
    // A small core at 400 Hz: one step of 0.1 cm2 moves the ratio across the band.
    TapDesign d = design500WInputs();
    d.loadPower = 5;
    d.fluxDensity = 12;
    d.ironLossFactor = 1.5f;
    d.currentDensity = 2;
    d.frequency = 400;
    d.tapVoltage[1] = 10;
    d.tapVoltage[2] = 210;
    computeFrom(d, TapStep::Power, kBalancedDesign);
    // Both copies are taken before balanceLosses changes d. The second is moved one step below to
    // rebuild the other pass by hand.
    TapDesign passes[2] = {d, d};
    const BalanceResult r = balanceLosses(d, kBalancedDesign, [] {});
    EXPECT_EQ(r.end, designer::BalanceEnd::Oscillating);
    ASSERT_EQ(r.passes, 2);
    const int direction = passes[0].copperLoss > passes[0].ironLoss ? 1 : -1;
    // The step is added in double and then narrowed to float, so the section can be compared
    // exactly with the one the search reached.
    passes[1].coreSection = static_cast<float>(passes[0].coreSection + 0.1 * direction);
    computeFrom(passes[1], TapStep::Winding, kBalancedDesign);
    // The section turned back after one step; the kept pass is the nearer to balance.
    const float first = passes[0].lossRatio, second = passes[1].lossRatio;
    EXPECT_TRUE((first > 1.05f && second < 0.95f) || (first < 0.95f && second > 1.05f));
    const TapDesign& nearer = std::abs(first - 1) < std::abs(second - 1) ? passes[0] : passes[1];
    EXPECT_EQ(d.coreSection, nearer.coreSection);
    EXPECT_EQ(d.lossRatio, nearer.lossRatio);
    EXPECT_EQ(d.copperArea, nearer.copperArea);
}

TEST(Balancing, SeventyKilowattColumnCoreEnds) {
    TapDesign d = design500WInputs();
    d.loadPower = 70000;
    d.tapVoltage[2] = 380;
    computeFrom(d, TapStep::Power, kBalancedDesign);
    // 70000 W * 160 / 380 * 1.05 is about 30947, far above the limit checked here.
    EXPECT_GE(d.designPower, 8000);
    const BalanceResult result = balanceLosses(d, kBalancedDesign, [] {});
    EXPECT_EQ(result.end, designer::BalanceEnd::Balanced);
    EXPECT_GT(result.passes, 100);
    // A column core has no lamination: number and tongue width are 0, and the stack height is the
    // side of a square section.
    EXPECT_EQ(d.core.laminationNumber, 0);
    EXPECT_EQ(d.core.tongueWidth, 0);
    EXPECT_FLOAT_EQ(d.core.stackHeight, std::sqrt(d.coreSection));
}

TEST(StandardLamination, The200WDesign) {
    TapDesign d;
    d.loadPower = 200;
    d.fluxDensity = 12;
    d.ironLossFactor = 1.5f;
    d.currentDensity = 3;
    d.frequency = 50;
    d.tapVoltage[1] = 110;
    d.tapVoltage[2] = 220;
    ASSERT_TRUE(computeFrom(d, TapStep::Power, kStandardLaminationDesign));
    EXPECT_TRUE(hasDigits(d.designPower, "105"));
    // This section depends on power alone: 1.1 * sqrt(105) = 11.27. Both windings span 110 V,
    // hence their equal turns.
    EXPECT_TRUE(hasDigits(d.coreSection, "11.27"));
    EXPECT_TRUE(hasDigits(d.turns[1], "366.0"));
    EXPECT_TRUE(hasDigits(d.turns[2], "366.0"));
    EXPECT_EQ(d.wireSection[1], 0.35f);
    EXPECT_EQ(d.wireSection[2], 0.3f);
    EXPECT_EQ(d.wireDiameter[1], 0.65f);
    EXPECT_EQ(d.wireDiameter[2], 0.6f);
    EXPECT_TRUE(hasDigits(d.copperArea, "286"));
    EXPECT_EQ(d.core.laminationNumber, 100);
    EXPECT_TRUE(hasDigits(d.core.stackHeight, "3.4"));
    EXPECT_EQ(d.coreClass, 2);
    // No ratio in this designer, and B no longer moves the section.
    EXPECT_EQ(d.lossRatio, 0);
    const float section = d.coreSection;
    d.fluxDensity = 9;
    // Resuming at the core section step does recompute it, so the equality shows that flux density
    // plays no part.
    computeFrom(d, TapStep::CoreSection, kStandardLaminationDesign);
    EXPECT_EQ(d.coreSection, section);
}

} // namespace
