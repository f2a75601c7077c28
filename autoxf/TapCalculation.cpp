#include "TapCalculation.h"

#include <cmath>

#include "WireSize.h"

namespace autoxf {
namespace {

constexpr double kCopperDensity = 8.938;      // g per metre of wire per mm2
constexpr double kCopperResistivity = 0.0175; // ohm mm2 / m
constexpr double kRoundWireFactor = 0.785;    // section of a round wire over d2
constexpr double kIronWeightFactor = 0.00713; // kg per cm3 of core
constexpr double kWindowAspect = 3.5;         // window height over width
constexpr double kTurnsConstant = 22500;

float f32(double v) {
    return static_cast<float>(v);
}
double sq(double v) {
    return v * v;
}

} // namespace

void computeSections(TapDesign& d) {
    const Sections& ee = d.tapVoltage;
    for (int k = 2; k <= kTaps; ++k) {
        const double step = static_cast<double>(ee[k]) - ee[k - 1];
        if (step > 0) {
            d.stepVoltage[k] = f32(step);
            d.topCurrent = f32(static_cast<double>(d.loadPower) / ee[k]);
        } else {
            d.stepVoltage[k] = 0;
        }
    }
    double sum = 0;
    for (int k = 2; k <= kTaps; ++k)
        sum += d.stepVoltage[k];
    d.designPower = f32(sum * d.topCurrent * 1.05);
    for (int k = 2; k <= kTaps; ++k)
        d.sectionCurrent[k] = d.stepVoltage[k] > 0 ? d.topCurrent : 0;
}

void computeCoreSection(TapDesign& d, TapVariant::CoreSectionRule rule) {
    if (rule == TapVariant::CoreSectionRule::FromPower) {
        d.coreSection = f32(std::sqrt(static_cast<double>(d.designPower)) * 1.1);
        return;
    }
    const double losses = static_cast<double>(d.ironLossFactor) * d.fluxDensity * d.frequency;
    d.coreSection = f32(24 * std::sqrt(d.designPower / losses * d.currentDensity));
}

bool sizeWinding(TapDesign& d) {
    d.turnsPerVolt =
        f32(kTurnsConstant / (static_cast<double>(d.coreSection) * d.fluxDensity * d.frequency));
    d.turns[1] = f32(static_cast<double>(d.tapVoltage[1]) * d.turnsPerVolt);
    for (int k = 2; k <= kTaps; ++k)
        d.turns[k] = f32(static_cast<double>(d.stepVoltage[k]) * d.turnsPerVolt);

    d.rawWireSection[1] = f32(static_cast<double>(d.designPower) /
                              (static_cast<double>(d.currentDensity) * d.tapVoltage[1]) * 1.1);
    for (int k = 2; k <= kTaps; ++k)
        d.rawWireSection[k] = f32(static_cast<double>(d.sectionCurrent[k]) / d.currentDensity);
    for (int k = 1; k <= kTaps; ++k)
        d.wireSection[k] = console::roundWireSize(d.rawWireSection[k]);
    for (int k = 1; k <= kTaps; ++k) {
        d.rawWireDiameter[k] = f32(std::sqrt(d.rawWireSection[k] / kRoundWireFactor));
        d.wireDiameter[k] = console::roundWireSize(d.rawWireDiameter[k]);
    }
    double area = 0;
    for (int k = 1; k <= kTaps; ++k)
        area += sq(d.wireDiameter[k]) * d.turns[k];
    d.copperArea = f32(area);

    const auto choice = console::selectLamination(d.designPower, d.copperArea);
    d.noLaminationFits = std::holds_alternative<console::NoLaminationFits>(choice);
    console::applyLamination(choice, d.coreSection, d.ironLossFactor, d.copperArea, d.core,
                             d.ironWeight, d.ironLoss);
    return !d.noLaminationFits;
}

void weighDesign(TapDesign& d) {
    const double h = d.core.windowHeight;
    const double side0 = std::sqrt(100.0 * d.coreSection);
    double previousSide = side0;
    for (int k = 1; k <= kTaps; ++k) {
        const bool present = k <= 2 || d.sectionCurrent[k] > 0;
        if (!present) {
            d.meanTurnSide[k] = d.meanTurnLength[k] = d.wireLength[k] = 0;
            d.windingWeight[k] = d.resistance[k] = 0;
            continue;
        }
        const double diameter = d.wireDiameter[k];
        d.meanTurnSide[k] = f32(sq(diameter) / h * d.turns[k] + previousSide);
        previousSide = d.meanTurnSide[k];
        d.meanTurnLength[k] = f32(d.meanTurnSide[k] * 4.0 / 1000);
        d.wireLength[k] = f32(static_cast<double>(d.meanTurnLength[k]) * d.turns[k]);
        const double section = k == 1 ? d.wireSection[1] : d.rawWireSection[k];
        d.windingWeight[k] = f32(d.wireLength[k] * section * kCopperDensity);
        d.resistance[k] =
            f32(d.wireLength[k] / (sq(diameter) * kRoundWireFactor) * kCopperResistivity);
    }
    double weight = 0;
    for (int k = 1; k <= kTaps; ++k)
        weight += d.windingWeight[k];
    d.copperWeight = f32(weight / 1000);
    double series = 0;
    for (int k = 2; k <= kTaps; ++k)
        series += sq(d.sectionCurrent[k]) * d.resistance[k];
    d.seriesCopperLoss = f32(series);

    // The catalogue estimate of this pass, or for a core of columns the iron
    // loss the previous pass left.
    const double heldIronLoss = d.ironLoss;
    d.primaryCurrent = f32(
        (static_cast<double>(d.designPower) + d.seriesCopperLoss + heldIronLoss) / d.tapVoltage[1]);
    d.copperLoss = f32(sq(d.primaryCurrent) * d.resistance[1] + d.seriesCopperLoss);
    d.totalPower = f32(static_cast<double>(d.designPower) + d.copperLoss + heldIronLoss);

    d.windowHeightCm = console::roundToInt16(h / 10);
    const double hc = d.windowHeightCm;
    const double sfe = d.coreSection;
    d.ironWeight =
        f32((4 * std::sqrt(sfe) + 2 * (hc + hc / kWindowAspect)) * sfe * kIronWeightFactor);
    d.ironLoss = f32(static_cast<double>(d.ironWeight) * d.ironLossFactor);
}

void costDesign(TapDesign& d, const TapVariant& variant) {
    d.ironCost = f32(static_cast<double>(d.ironPrice) * d.ironWeight);
    d.copperCost = f32(static_cast<double>(d.copperPrice) * d.copperWeight);
    d.cost = f32(static_cast<double>(d.ironCost) + d.copperCost);
    d.coreClass = variant.coreClass;
    if (variant.balancesLosses)
        d.lossRatio = f32(static_cast<double>(d.copperLoss) / d.ironLoss);
}

bool computeFrom(TapDesign& d, TapStep from, const TapVariant& variant) {
    switch (from) {
    case TapStep::Sections:
        computeSections(d);
        [[fallthrough]];
    case TapStep::CoreSection:
        computeCoreSection(d, variant.coreSectionRule);
        [[fallthrough]];
    case TapStep::Winding:
        if (!sizeWinding(d))
            return false;
        weighDesign(d);
        [[fallthrough]];
    case TapStep::Cost:
        costDesign(d, variant);
    }
    return true;
}

} // namespace autoxf
