/*
 * Refreshes the entry screen after a pass, writing the cells from the changed value onward. The
 * entry point is a switch whose input cases fall through, so a start at one input prints the later
 * inputs, then winding, core, weights and cost, while a price change goes straight to the cost.
 * The order of the helpers matters, because the core and weight helpers write to some of the same
 * cells.
 */
#include "StandardLaminationPrint.h"

#include "Notices.h"
#include "TapScreens.h"

namespace autoxf {
namespace {

void printWinding(console::Screen& screen, const TapDesign& d) {
    printValue(screen, 38, 29, "####.##", d.coreSection);
    for (int k = 1; k <= kTaps; ++k) {
        printValue(screen, windingRow(k), 31, "######.#", d.turns[k]);
        // The number is printed first and wiped when the tap has no step, so an unused section
        // shows an empty cell. Sections 1 and 2 are never wiped.
        if (k >= 3 && d.stepVoltage[k] == 0)
            screen.printAt(windingRow(k), 31, "        ");
    }
    for (int k = 1; k <= kTaps; ++k) {
        printValue(screen, windingRow(k), 54, "#####.##", d.wireSection[k]);
        // The wipe starts at column 52, two to the left of the value at 54, so it clears the gap
        // before the number too.
        if (k >= 3 && d.sectionCurrent[k] == 0)
            screen.printAt(windingRow(k), 52, "           ");
    }
    for (int k = 1; k <= kTaps; ++k) {
        printValue(screen, windingRow(k), 41, "####.##", d.wireDiameter[k]);
        if (k >= 3 && d.sectionCurrent[k] == 0)
            screen.printAt(windingRow(k), 41, "           ");
    }
    printValue(screen, 36, 29, "#######", d.copperArea);
}

void printCore(console::Screen& screen, const TapDesign& d) {
    if (d.core.laminationNumber > 0) {
        console::restoreLegend(screen, console::DesignerFamily::Autotransformer);
        // Only a first value: printWeights later writes the iron weight of the design to this cell
        // (32, 29), and likewise the iron loss at (46, 31). Swapping the two calls would leave the
        // catalogue figures on screen.
        printValue(screen, 32, 29, "####.##", d.core.catalogueIronWeight);
        // The label is printed afresh: a shorter label or an earlier column
        // core must not leave characters behind.
        screen.printAt(40, 23, " LAM.Nro         ");
        const console::LaminationRow* row = console::findLamination(d.core.laminationNumber);
        // A number that the table does not know gives a null row, and an empty text is printed
        // instead of a label.
        screen.printAt(40, 33, row ? row->laminationLabel : "");
        printValue(screen, 46, 31, "####.#", d.core.catalogueIronLoss);
        printValue(screen, 42, 31, "####.#", d.core.stackHeight);
    } else {
        printValue(screen, 42, 31, "####.#", d.core.stackHeight);
        screen.printAt(40, 23, " NUCL.a COLUMNAS ");
    }
}

void printWeights(console::Screen& screen, const TapDesign& d) {
    // The section current is zero where a tap has no step, so above section 2 only sections in use
    // get a resistance.
    for (int k = 1; k <= kTaps; ++k)
        if (k <= 2 || d.sectionCurrent[k] > 0)
            printResistance(screen, k, d.resistance[k]);
    printValue(screen, 34, 29, "####.##", d.copperWeight);
    printValue(screen, 28, 29, "####.##", d.primaryCurrent);
    printValue(screen, 46, 52, "####.##", d.copperLoss);
    printValue(screen, 30, 29, "######.#", d.totalPower);
    printValue(screen, 32, 29, "######.#", d.ironWeight);
    printValue(screen, 46, 31, " #####.#", d.ironLoss);
}

void printCost(console::Screen& screen, const TapDesign& d, bool fromIronPrice) {
    // A change of $Fe prints both price fields, a change of $Cu only its own; the cost is printed
    // either way.
    if (fromIronPrice) {
        screen.printAt(kIronPriceRow, 3, inputLabel(kIronPriceRow));
        printValue(screen, kIronPriceRow, kValueColumn, "", d.ironPrice);
    }
    screen.printAt(kCopperPriceRow, 3, inputLabel(kCopperPriceRow));
    printValue(screen, kCopperPriceRow, kValueColumn, "", d.copperPrice);
    printValue(screen, 44, 30, "#####.#", d.cost);
}

} // namespace

void printStandardLaminationPass(console::Screen& screen, const TapDesign& d, PrintFrom from) {
    // Starting at Density, for example, skips B and Ph, prints Di and runs on into the winding.
    switch (from) {
    case PrintFrom::Flux:
        printValue(screen, kFluxRow, kValueColumn, "##.#", d.fluxDensity);
        [[fallthrough]];
    case PrintFrom::IronLoss:
        printValue(screen, kIronLossRow, kValueColumn, "###.#", d.ironLossFactor);
        [[fallthrough]];
    case PrintFrom::Density:
        printValue(screen, kDensityRow, kValueColumn, "###.#", d.currentDensity);
        [[fallthrough]];
    case PrintFrom::Winding:
        printWinding(screen, d);
        // Without a lamination there is no core to weigh or price, so the cells for core, weights,
        // losses and cost are left untouched.
        if (d.noLaminationFits)
            return;
        printCore(screen, d);
        printWeights(screen, d);
        printCost(screen, d, true);
        return;
    case PrintFrom::IronPrice:
    case PrintFrom::CopperPrice:
        printCost(screen, d, from == PrintFrom::IronPrice);
        return;
    }
}

} // namespace autoxf
