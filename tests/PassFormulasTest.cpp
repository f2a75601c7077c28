#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "PassFormulas.h"

namespace {

using namespace designer;

std::uint32_t bitsOf(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

// The double halfway between a positive float and the next one up.
double halfwayAbove(float v) {
    return (static_cast<double>(v) + std::nextafter(v, HUGE_VALF)) / 2;
}
// A double `units` of its last places from `v`.
double unitsFrom(double v, std::int64_t units) {
    return std::bit_cast<double>(std::bit_cast<std::int64_t>(v) + units);
}

TEST(NearFloatRoundingPoint, SaysWhereAnotherDoubleWithinTheUnitsMayRoundOtherwise) {
    const double half = halfwayAbove(1.0f);
    struct Case {
        const char* what;
        double value;
        bool near;
    } cases[] = {
        {"a halfway point", half, true},
        {"4 units above one", unitsFrom(half, 4), true},
        {"4 units below one", unitsFrom(half, -4), true},
        {"5 units above one", unitsFrom(half, 5), false},
        {"5 units below one", unitsFrom(half, -5), false},
        {"a 32-bit value", 1.0, false},
        {"a 32-bit value's last double below", unitsFrom(1.0, -1), false},
        {"a negative halfway point", -halfwayAbove(3.5f), true},
        {"a halfway point of the largest values", halfwayAbove(1e38f), true},
        {"above the largest value", 0x1p128, true},
        {"the smallest normal value", 0x1p-126, false},
        {"below the normal values", 0x1p-127, true},
        {"zero", 0.0, true},
        {"infinity", HUGE_VAL, true},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pass::nearFloatRoundingPoint(c.value, 4), c.near) << c.what;
}

// The turn's length from its side by the product, as by the division, for
// every value of the binades the sides of real windings lie in (from 1 mm
// to 4 m) and values all over the range.
TEST(PassFormulas, MeanTurnLengthIsTheDivisionsOnWholeBinades) {
    auto byDivision = [](float side) { return pass::f32(side * 4.0 / 1000); };
    long differences = 0;
    for (std::uint32_t bits = bitsOf(1.0f); bits < bitsOf(4096.0f); ++bits) {
        const float side = std::bit_cast<float>(bits);
        differences += bitsOf(pass::meanTurnLength(side)) != bitsOf(byDivision(side));
    }
    std::mt19937 random(27);
    for (int i = 0; i < 1 << 22; ++i) {
        const float side = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isnan(side))
            differences += bitsOf(pass::meanTurnLength(side)) != bitsOf(byDivision(side));
    }
    EXPECT_EQ(differences, 0);
}

// Wires whose resistance lies within a few units of a double of a point
// halfway between two floats, where the product alone may round to the other
// float: the division's value all the same, and the product alone is seen
// to differ on some of them (so the check is needed, and taken).
TEST(PassFormulas, ResistanceByFactorIsTheDivisionsNearHalfwayPoints) {
    std::mt19937 random(99);
    std::uniform_real_distribution<float> lengths(1, 5000);
    long productAloneDiffers = 0, differences = 0;
    for (int i = 0; i < 100000; ++i) {
        const float wireLength = lengths(random);
        const double halfway =
            halfwayAbove(std::uniform_real_distribution<float>(0.01f, 500)(random));
        const double section = wireLength * pass::kCopperResistivity / halfway;
        const double factor = pass::resistanceFactor(section);
        const float byDivision = pass::resistance(wireLength, section);
        differences += bitsOf(pass::resistance(wireLength, section, factor)) != bitsOf(byDivision);
        productAloneDiffers += bitsOf(pass::f32(wireLength * factor)) != bitsOf(byDivision);
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(productAloneDiffers, 0);
}

// Away from halfway points, on ordinary wires, currents and voltages: the
// products give what the divisions give.
TEST(PassFormulas, ProductsAreTheDivisionsOnOrdinaryValues) {
    std::mt19937 random(7);
    auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    long differences = 0;
    for (int i = 0; i < 1000000; ++i) {
        const float wireLength = uniform(0.001f, 1e5f), diameter = uniform(0.05f, 20);
        const double section = pass::roundWireSection(diameter);
        differences +=
            bitsOf(pass::resistance(wireLength, section, pass::resistanceFactor(section))) !=
            bitsOf(pass::resistance(wireLength, section));
        const double power = uniform(1, 1e5f), voltage = uniform(1, 1000);
        const float series = uniform(0, 1000), held = uniform(0, 1000);
        differences += bitsOf(pass::primaryCurrent(power, series, held, voltage, 1 / voltage)) !=
                       bitsOf(pass::primaryCurrent(power, series, held, voltage));
    }
    EXPECT_EQ(differences, 0);
}

} // namespace
