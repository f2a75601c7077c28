/*
 * Computes a design in steps that all read and write one WindingDesign: core section, wire sizes,
 * turns and core, weights and losses, cost. Each step uses what the earlier ones stored, so they
 * must run in that order, though a run may start partway when the values before that point still
 * hold. The sums are made in double and narrowed when stored, and later steps work from the
 * narrowed values.
 */
#include "WindingCalculation.h"

#include <cmath>

#include "PassFormulas.h"
#include "WireSize.h"

namespace designer {
namespace {

constexpr double kPrimaryMargin = 1.1; // the primary wire is sized for 1.1 times the power

using pass::f32;
using pass::sq;

} // namespace

void computeCoreSection(WindingDesign& d, DesignVariant::CoreSectionRule rule) {
    if (rule == DesignVariant::CoreSectionRule::FromPower) {
        // For example, 400 W gives 20 * 1.1 = 22 cm2.
        d.coreSection = f32(std::sqrt(static_cast<double>(d.designPower)) * 1.1);
        return;
    }
    // For example, Ph 1.5, B 10 and Fr 50 give 750; with 750 W and Di 4 the section is 24 *
    // sqrt(4) = 48 cm2.
    const double losses = static_cast<double>(d.ironLossFactor) * d.fluxDensity * d.frequency;
    d.coreSection = f32(24 * std::sqrt(d.designPower / losses * d.currentDensity));
}

void sizeWires(WindingDesign& d, const WindingRows& rows) {
    for (int k = 1; k <= kWindingRows; ++k) {
        // Row 1 gets its current from the power: 220 W at 220 V and 2 A/mm2 need 0.5 mm2, and 0.55
        // with the margin. The other rows divide their own current, so 5 A needs 2.5 mm2.
        d.rawWireSection[k] =
            k == 1 ? f32(static_cast<double>(d.designPower) /
                         (static_cast<double>(d.currentDensity) * rows.voltage[1]) * kPrimaryMargin)
                   : f32(static_cast<double>(rows.current[k]) / d.currentDensity);
        d.wireSection[k] = roundWireSize(d.rawWireSection[k]);
        // The diameter comes from the raw section, so the rounding of wireSection does not carry
        // into it.
        d.rawWireDiameter[k] = pass::roundWireDiameter(d.rawWireSection[k]);
        d.wireDiameter[k] = roundWireSize(d.rawWireDiameter[k]);
    }
}

bool windOnCore(WindingDesign& d, const WindingRows& rows) {
    d.turnsPerVolt = pass::turnsPerVolt(d.coreSection, d.fluxDensity, d.frequency);
    double area = 0; // summed in the order of the rows
    for (int k = 1; k <= kWindingRows; ++k) {
        d.turns[k] = pass::turns(rows.voltage[k], d.turnsPerVolt);
        // A turn takes the square around its wire: 100 turns of 0.5 mm fill 25 mm2.
        area += sq(d.wireDiameter[k]) * d.turns[k];
    }
    d.copperArea = f32(area);

    const auto choice = selectLamination(d.designPower, d.copperArea);
    // Set on each call, so a pass that finds a core clears the flag an earlier failure left.
    d.noLaminationFits = std::holds_alternative<NoLaminationFits>(choice);
    applyLamination(choice, d.coreSection, d.ironLossFactor, d.copperArea, d.core, d.ironWeight,
                    d.ironLoss);
    return !d.noLaminationFits;
}

bool sizeWinding(WindingDesign& d, const WindingRows& rows) {
    // The wires must come first, because windOnCore squares the diameters stored here.
    sizeWires(d, rows);
    return windOnCore(d, rows);
}

void weighDesign(WindingDesign& d, const WindingRows& rows) {
    const double h = d.core.windowHeight;
    double previousSide = pass::coreSide(d.coreSection);
    // Each row wound over the one before.
    auto weighRow = [&](int k, double section) {
        const double diameter = d.wireDiameter[k];
        // Spread over the window height h, one turn adds a depth of diameter squared / h: a 2 mm
        // wire in a 40 mm window adds 0.1 mm.
        d.meanTurnSide[k] = pass::meanTurnSide(sq(diameter) / h, d.turns[k], previousSide);
        previousSide = d.meanTurnSide[k];
        d.meanTurnLength[k] = pass::meanTurnLength(d.meanTurnSide[k]);
        d.wireLength[k] = pass::wireLength(d.meanTurnLength[k], d.turns[k]);
        d.windingWeight[k] = pass::windingWeight(d.wireLength[k], section);
        d.resistance[k] = pass::resistance(d.wireLength[k], pass::roundWireSection(diameter));
    };
    // The primary is weighed with its rounded section, the other rows with
    // the section their current needs. The copper weight and the series loss
    // (rows 2 on) are summed as each row is weighed, in the order of the rows.
    weighRow(1, d.wireSection[1]);
    double weight = 0, series = 0;
    weight += d.windingWeight[1];
    for (int k = 2; k <= kWindingRows; ++k) {
        if (isRowPresent(rows, k)) {
            weighRow(k, d.rawWireSection[k]);
        } else {
            // An absent row adds no depth, so the next present row starts from the last wound one.
            // The zeros also clear values of an earlier pass.
            d.meanTurnSide[k] = static_cast<float>(previousSide);
            d.meanTurnLength[k] = d.wireLength[k] = d.windingWeight[k] = d.resistance[k] = 0;
        }
        weight += d.windingWeight[k];
        series += sq(rows.current[k]) * d.resistance[k];
    }
    d.copperWeight = f32(weight / 1000);
    d.seriesCopperLoss = f32(series);

    // The catalogue estimate of this pass, or for a core of columns the iron
    // loss the previous pass left.
    const double heldIronLoss = d.ironLoss;
    d.primaryCurrent =
        pass::primaryCurrent(d.designPower, d.seriesCopperLoss, heldIronLoss, rows.voltage[1]);
    d.copperLoss = pass::copperLoss(d.primaryCurrent, d.resistance[1], d.seriesCopperLoss);
    d.totalPower = f32(static_cast<double>(d.designPower) + d.copperLoss + heldIronLoss);

    d.windowHeightCm = pass::windowHeightCm(d.core.windowHeight);
    d.ironWeight = pass::ironWeight(d.coreSection, d.windowHeightCm);
    // Stored last, since the primary current and total power above rest on the held loss.
    // totalPower therefore need not equal the sum made with this new value.
    d.ironLoss = pass::ironLoss(d.ironWeight, d.ironLossFactor);
}

void costDesign(WindingDesign& d, const DesignVariant& variant) {
    d.ironCost = f32(static_cast<double>(d.ironPrice) * d.ironWeight);
    d.copperCost = f32(static_cast<double>(d.copperPrice) * d.copperWeight);
    d.cost = f32(static_cast<double>(d.ironCost) + d.copperCost);
    d.coreClass = variant.coreClass;
    // Without balancing, lossRatio keeps whatever it held before.
    if (variant.balancesLosses)
        d.lossRatio = pass::lossRatio(d.copperLoss, d.ironLoss);
}

} // namespace designer
