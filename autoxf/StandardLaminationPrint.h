#pragma once
#include "Screen.h"
#include "TapDesign.h"

namespace autoxf {

// Where the standard-lamination designer starts printing a pass again: the
// field that changed and everything computed after it.
enum class PrintFrom {
    Flux,        // B, Ph and Di formatted again, then every result
    IronLoss,    // Ph and Di, then every result
    Density,     // Di, then every result
    Winding,     // from the core section on
    IronPrice,   // the $Fe and $Cu fields and the cost
    CopperPrice, // the $Cu field and the cost
};

// Prints the values of a pass on the entry screen in the order they are
// computed. A pass that found no lamination stops after the copper area.
void printStandardLaminationPass(console::Screen& screen, const TapDesign& d, PrintFrom from);

} // namespace autoxf
