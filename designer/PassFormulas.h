#pragma once
#include <bit>
#include <cmath>
#include <cstdint>

#include "Lamination.h"

// The formulas of one pass of a design, from the core section on: the
// designer's steps and the leaping search both compute with these, so a
// constant or a formula is changed in one place. Each works in double on
// 32-bit inputs and returns what the record stores (a 32-bit value where
// the record holds one).
namespace designer::pass {

inline constexpr double kCopperDensity = 8.938;      // g per metre of wire per mm2
inline constexpr double kCopperResistivity = 0.0175; // ohm mm2 / m
inline constexpr double kRoundWireFactor = 0.785;    // section of a round wire over d2
inline constexpr double kIronWeightFactor = 0.00713; // kg per cm3 of core
inline constexpr double kWindowAspect = 3.5;         // window height over width
inline constexpr double kTurnsConstant = 22500;

inline float f32(double v) {
    return static_cast<float>(v);
}
inline double sq(double v) {
    return v * v;
}

// Whether a double within `ulps` units of its last place of `v` may round
// to another 32-bit value than `v` does: only where `v` lies that near a
// point halfway between two 32-bit values (a rounding drops the 29 low bits
// of a double's fraction, and the halfway points are those whose dropped bits
// are 2^28), or outside the normal 32-bit numbers, where they lie otherwise.
// Near the bottom or the top of a binade a double is near a 32-bit value,
// far from a halfway point, whichever binade a neighbour lies in.
inline bool nearFloatRoundingPoint(double v, std::uint64_t ulps) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const std::uint64_t exponent = bits >> 52 & 0x7ff;
    const std::uint64_t dropped = bits & ((std::uint64_t{1} << 29) - 1);
    return (exponent - (1023 - 126) > 126 + 127) |
           (dropped - ((std::uint64_t{1} << 28) - ulps) <= 2 * ulps);
}
// The 32-bit value exact() gives (a formula's, rounded from a double) from
// `approx`, a double within `ulps` units of its last place of the formula's
// double: a product in place of a division, which takes several times as
// long, with the division only where the two could round apart.
template <class Exact> float f32Near(double approx, std::uint64_t ulps, Exact&& exact) {
    if (nearFloatRoundingPoint(approx, ulps)) [[unlikely]]
        return exact();
    return f32(approx);
}

inline float turnsPerVolt(float coreSection, double fluxDensity, double frequency) {
    return f32(kTurnsConstant / (static_cast<double>(coreSection) * fluxDensity * frequency));
}
inline float turns(double voltage, float turnsPerVolt) {
    return f32(voltage * turnsPerVolt);
}
// The diameter (mm) of a round wire of a section (mm2).
inline float roundWireDiameter(float section) {
    return f32(std::sqrt(section / kRoundWireFactor));
}
// The section (mm2) of a round wire of a diameter (mm).
inline double roundWireSection(double diameter) {
    return sq(diameter) * kRoundWireFactor;
}

// A core of columns: the window height (mm) of a copper area (mm2).
inline std::int16_t columnWindowHeight(float copperArea) {
    return roundToInt16(std::sqrt(kWindowAspect * copperArea));
}
// The catalogue's iron weight of a lamination stacked to a section.
inline float catalogueIronWeight(const LaminationRow& row, float coreSection) {
    return f32(static_cast<double>(coreSection) * row.squareStackWeight / row.squareSection);
}
inline float ironLoss(float ironWeight, double ironLossFactor) {
    return f32(static_cast<double>(ironWeight) * ironLossFactor);
}
// The iron weight (kg) of a core of a section (cm2) and a window (cm).
inline float ironWeight(float coreSection, std::int16_t windowHeightCm) {
    const double hc = windowHeightCm;
    const double sfe = coreSection;
    return f32((4 * std::sqrt(sfe) + 2 * (hc + hc / kWindowAspect)) * sfe * kIronWeightFactor);
}
inline std::int16_t windowHeightCm(std::int16_t windowHeightMm) {
    return roundToInt16(windowHeightMm / 10.0);
}

// Each row is wound over the one before, the first over a square core of
// the section's side (mm); `depthPerTurn` is the row's d^2 / h.
inline double coreSide(float coreSection) {
    return std::sqrt(100.0 * coreSection);
}
inline float meanTurnSide(double depthPerTurn, float turns, double previousSide) {
    return f32(depthPerTurn * turns + previousSide);
}
inline float meanTurnLength(float meanTurnSide) {
    // 0.004 is within half a unit of 4 / 1000, and the product and the
    // division each round by half a unit: within 3 units of each other.
    return f32Near(meanTurnSide * 0.004, 4, [=] { return f32(meanTurnSide * 4.0 / 1000); });
}
inline float wireLength(float meanTurnLength, float turns) {
    return f32(static_cast<double>(meanTurnLength) * turns);
}
inline float windingWeight(float wireLength, double wireSection) {
    return f32(wireLength * wireSection * kCopperDensity);
}
inline float resistance(float wireLength, double roundWireSection) {
    return f32(wireLength / roundWireSection * kCopperResistivity);
}
// The same by a row's factor kCopperResistivity / roundWireSection, for the
// many passes of a search over the same wires: within 4 units of the last
// place of the two roundings above (two roundings, and the factor's).
inline double resistanceFactor(double roundWireSection) {
    return kCopperResistivity / roundWireSection;
}
inline float resistance(float wireLength, double roundWireSection, double factor) {
    return f32Near(wireLength * factor, 8,
                   [=] { return resistance(wireLength, roundWireSection); });
}
inline float primaryCurrent(double designPower, float seriesCopperLoss, double heldIronLoss,
                            double primaryVoltage) {
    return f32((designPower + seriesCopperLoss + heldIronLoss) / primaryVoltage);
}
// The same by 1 / primaryVoltage, for the passes of a search: within 3
// units of the last place of the division.
inline float primaryCurrent(double designPower, float seriesCopperLoss, double heldIronLoss,
                            double primaryVoltage, double inversePrimaryVoltage) {
    return f32Near((designPower + seriesCopperLoss + heldIronLoss) * inversePrimaryVoltage, 4, [=] {
        return primaryCurrent(designPower, seriesCopperLoss, heldIronLoss, primaryVoltage);
    });
}
inline float copperLoss(float primaryCurrent, float primaryResistance, float seriesCopperLoss) {
    return f32(sq(primaryCurrent) * primaryResistance + seriesCopperLoss);
}
inline float lossRatio(float copperLoss, float ironLoss) {
    return f32(static_cast<double>(copperLoss) / ironLoss);
}

} // namespace designer::pass
