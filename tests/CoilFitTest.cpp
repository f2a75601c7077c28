// The calculations a winder's sheet rests on: the enamelled wire, the layers
// and the coil's fit in its window, the secondaries on load, the tap turns and
// the bobbin options.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "BobbinOptions.h"
#include "CoilFit.h"
#include "EnamelledWire.h"
#include "LoadVoltage.h"
#include "NumberText.h"
#include "WindingTurns.h"

namespace {

using console::formatSignificant;

// The published grade 2 figures at the SWG sizes: conductor, minimum
// increase, maximum overall (mm).
struct PublishedSize {
    int swg;
    double conductor, minIncrease, maxOverall;
};
constexpr PublishedSize kPublished[] = {
    {11, 2.946, 0.084, 3.072}, {13, 2.337, 0.079, 2.455}, {14, 2.032, 0.077, 2.147},
    {15, 1.829, 0.075, 1.941}, {16, 1.626, 0.073, 1.735}, {17, 1.422, 0.071, 1.528},
    {18, 1.219, 0.067, 1.318}, {19, 1.016, 0.065, 1.113}, {20, 0.914, 0.063, 1.008},
    {21, 0.813, 0.060, 0.902}, {22, 0.711, 0.056, 0.795}, {23, 0.610, 0.050, 0.684},
    {24, 0.559, 0.047, 0.629}, {25, 0.508, 0.047, 0.578}, {26, 0.457, 0.045, 0.523},
    {27, 0.417, 0.042, 0.480}, {28, 0.376, 0.040, 0.435}, {29, 0.345, 0.038, 0.401},
    {30, 0.315, 0.035, 0.367}, {31, 0.295, 0.035, 0.347},
};

TEST(EnamelledWire, ThePublishedSizesDigitForDigit) {
    for (const PublishedSize& p : kPublished) {
        SCOPED_TRACE(p.swg);
        EXPECT_NEAR(designer::enamelledDiameter(p.conductor), p.maxOverall, 1e-12);
        EXPECT_NEAR(designer::minimumEnamelIncrease(p.conductor), p.minIncrease, 1e-12);
    }
}

TEST(EnamelledWire, BetweenAndBeyondThePublishedSizes) {
    const struct {
        double bare, overall, minIncrease;
    } cases[] = {
        // Halfway between SWG 20 and 19, and a quarter of the way from 31 to 30.
        {0.965, (1.008 + 1.113) / 2, 0.064},
        {0.3, 0.352, 0.035},
        // Below SWG 31 and above SWG 11: the nearest size's increases.
        {0.05, 0.102, 0.035},
        {0.25, 0.302, 0.035},
        {4, 4.126, 0.084},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bare);
        EXPECT_NEAR(designer::enamelledDiameter(c.bare), c.overall, 1e-12);
        EXPECT_NEAR(designer::minimumEnamelIncrease(c.bare), c.minIncrease, 1e-12);
    }
}

TEST(EnamelledWire, NeverLessThanTheMinimumIncreaseOverTheConductor) {
    for (int hundredths = 1; hundredths <= 600; ++hundredths) {
        const double bare = hundredths / 100.0;
        SCOPED_TRACE(bare);
        EXPECT_GE(designer::enamelledDiameter(bare), bare + designer::minimumEnamelIncrease(bare));
        EXPECT_GT(designer::enamelledDiameter(bare + 0.005), designer::enamelledDiameter(bare));
    }
}

// The 500 W autotransformer on lamination 111 (window 38.1 x 12.7 mm), with
// the defaults: a layer of 38.1 - 2 - 1 = 35.1 mm; 0.352 mm enamelled takes
// 99 turns, 823 of them 9 layers, 9 x 0.352 + 8 x 0.05 = 3.568 mm; 1.045 mm
// takes 33, 75 turns 3 layers, 3.235 mm; the coil 1 + 3.568 + 0.15 + 3.235.
TEST(CoilFit, TheBalancedAutotransformer) {
    const std::vector<designer::WindingToFit> windings = {{823, 0.3f}, {75, 0.95f}};
    const designer::CoilFit fit = designer::fitCoil(
        windings, designer::laminationWindow(*designer::findLaminationDimensions(111)),
        designer::BobbinAssumptions{});
    EXPECT_EQ(formatSignificant(fit.layerLength), "35.1");
    ASSERT_EQ(fit.windings.size(), 2u);
    EXPECT_EQ(fit.windings[0].turnsPerLayer, 99);
    EXPECT_EQ(fit.windings[0].layers, 9);
    EXPECT_EQ(formatSignificant(fit.windings[0].build), "3.568");
    EXPECT_EQ(fit.windings[1].turnsPerLayer, 33);
    EXPECT_EQ(fit.windings[1].layers, 3);
    EXPECT_EQ(formatSignificant(fit.windings[1].enamelledDiameter), "1.045");
    EXPECT_EQ(formatSignificant(fit.windings[1].build), "3.235");
    EXPECT_TRUE(fit.laid);
    EXPECT_EQ(formatSignificant(fit.coilBuild), "7.953");
    EXPECT_EQ(formatSignificant(fit.usableWidth), "11.7");
    EXPECT_EQ(formatSignificant(fit.widthShare), "62.62");
    EXPECT_TRUE(fit.fits);
}

TEST(CoilFit, LayersAndVerdictAtTheEdges) {
    designer::BobbinAssumptions none{0, 0, 0, 0, 0};
    const designer::CoilWindow window{10, 10};
    const struct {
        const char* name;
        designer::WindingToFit winding;
        long turnsPerLayer, layers;
        bool fits;
    } cases[] = {
        // 0.5 mm wire is 0.578 enamelled: 17 turns in 10 mm.
        {"one turn short of a layer", {16, 0.5f}, 17, 1, true},
        {"a full layer", {17, 0.5f}, 17, 1, true},
        {"one turn into the next layer", {18, 0.5f}, 17, 2, true},
        {"no turns", {0, 0.5f}, 17, 0, true},
        // 17 layers of 0.578 mm are 9.826 mm, 18 are 10.4.
        {"17 full layers", {289, 0.5f}, 17, 17, true},
        {"a turn past the window", {290, 0.5f}, 17, 18, false},
        {"a wire thicker than the layer", {1, 12.f}, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const designer::CoilFit fit = designer::fitCoil({&c.winding, 1}, window, none);
        EXPECT_EQ(fit.windings[0].turnsPerLayer, c.turnsPerLayer);
        EXPECT_EQ(fit.windings[0].layers, c.layers);
        EXPECT_EQ(fit.fits, c.fits);
        EXPECT_EQ(fit.laid, c.turnsPerLayer > 0);
    }
}

TEST(CoilFit, AWholeNumberOfDiametersFillsTheLayer) {
    // 2.946 mm wire is 3.072 enamelled; a layer of 30.72 mm takes 10 turns,
    // though the two as 32-bit floats divide to 9.9999997.
    const designer::BobbinAssumptions bobbin{0, 0, 0, 0, 0};
    const designer::WindingToFit winding{10, 2.946f};
    const auto fit = designer::fitCoil({&winding, 1}, {40, 30.72f}, bobbin);
    EXPECT_EQ(fit.windings[0].turnsPerLayer, 10);
    EXPECT_EQ(fit.windings[0].layers, 1);
}

TEST(CoilFit, TheInsulationBetweenWindingsAndTheTubeCount) {
    // Three windings of one layer of 1.008 mm (0.914 bare) each.
    const std::vector<designer::WindingToFit> windings = {{5, 0.914f}, {5, 0.914f}, {5, 0.914f}};
    const designer::BobbinAssumptions bobbin{2, 0, 0.5f, 0.25f, 0};
    const auto fit = designer::fitCoil(windings, {5.524f, 20}, bobbin);
    EXPECT_EQ(formatSignificant(fit.coilBuild), "5.524"); // 2 + 3 x 1.008 + 2 x 0.25
    EXPECT_TRUE(fit.fits);
    const auto narrower = designer::fitCoil(windings, {5.52f, 20}, bobbin);
    EXPECT_FALSE(narrower.fits);
    EXPECT_EQ(formatSignificant(narrower.widthShare), "100.1");
}

TEST(CoilWindow, TheColumnCoreWindowOf1000mm2) {
    const designer::CoilWindow w = designer::columnCoreWindow(1000);
    EXPECT_EQ(formatSignificant(w.width), "21.97");
    EXPECT_EQ(formatSignificant(w.height), "99.98");
    const designer::CoilWindow lamination =
        designer::laminationWindow(*designer::findLaminationDimensions(111));
    EXPECT_EQ(formatSignificant(lamination.width), "12.7");
    EXPECT_EQ(formatSignificant(lamination.height), "38.1");
}

// The 220 V transformer of one 12 V 2 A secondary with its values to four
// figures: Ipr 0.1235 A, Rpr 46.42, Rs 0.2052 ohm (the sheet's 6.413 % comes
// from the values as computed).
TEST(LoadVoltage, TheSecondaryOfTheBalancedTransformer) {
    const auto load = designer::secondaryOnLoad(12, 2, 0.2052f, 220, 0.1235f, 46.42f);
    EXPECT_EQ(formatSignificant(load.voltage), "11.28");
    EXPECT_EQ(formatSignificant(load.regulation), "6.412");
    const double expected =
        12 * (1 - 0.1235f * static_cast<double>(46.42f) / 220) - 2 * static_cast<double>(0.2052f);
    EXPECT_DOUBLE_EQ(load.voltage, expected);
}

TEST(LoadVoltage, WithoutLossesAndWithNothingLeft) {
    const auto ideal = designer::secondaryOnLoad(24, 1, 0, 230, 0.1f, 0);
    EXPECT_EQ(ideal.voltage, 24);
    EXPECT_EQ(ideal.regulation, 0);
    const auto shorted = designer::secondaryOnLoad(5, 10, 1, 230, 1, 1);
    EXPECT_LT(shorted.voltage, 0);
    EXPECT_TRUE(std::isnan(shorted.regulation));
    const auto noPrimary = designer::secondaryOnLoad(12, 1, 0.5f, 0, 1, 1);
    EXPECT_EQ(noPrimary.voltage, 11.5);
}

TEST(WindingTurns, WholeTurnsHalfToEvenAndTheTapsAsRunningSums) {
    EXPECT_EQ(designer::wholeTurns(823.3f), 823);
    EXPECT_EQ(designer::wholeTurns(74.84f), 75);
    EXPECT_EQ(designer::wholeTurns(822.5f), 822);
    EXPECT_EQ(designer::wholeTurns(823.5f), 824);
    EXPECT_EQ(designer::wholeTurns(std::nanf("")), 0);
    EXPECT_EQ(designer::wholeTurns(3e30f), 1000000000000000);
    const std::vector<long> sections = {823, 75, 0, 12};
    EXPECT_EQ(designer::tapTurns(sections), (std::vector<long>{823, 898, 898, 910}));
}

TEST(BobbinOptions, LengthsFromTheCommandLine) {
    const struct {
        const char* text;
        std::optional<float> wall; // nullopt: refused
    } cases[] = {{"1.5", 1.5f}, {"0", 0.f}, {" 2 ", 2.f}, {"50", 50.f}, {"50.1", {}}, {"-1", {}},
                 {"", {}},      {"  ", {}}, {"1,5", {}},  {"abc", {}},  {"1e3", {}},  {".8", 0.8f}};
    const designer::BobbinOption& wall = designer::bobbinOptions()[0];
    ASSERT_EQ(wall.name, "--bobbin-wall");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        designer::BobbinAssumptions bobbin;
        const auto error = designer::setBobbinOption(bobbin, wall, c.text);
        if (c.wall) {
            EXPECT_FALSE(error);
            EXPECT_EQ(bobbin.wall, *c.wall);
        } else {
            EXPECT_EQ(error, "option --bobbin-wall: '" + std::string(c.text) +
                                 "' is not a length in mm from 0 to 50");
            EXPECT_EQ(bobbin.wall, designer::BobbinAssumptions{}.wall);
        }
    }
    EXPECT_EQ(designer::bobbinOptionHelp(designer::bobbinOptions()[2]),
              "insulation between two layers, mm (default 0.05)");
}

} // namespace
