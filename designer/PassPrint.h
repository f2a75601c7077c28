#pragma once
#include <span>
#include <string_view>

#include "DesignerNotices.h"
#include "ScreenFields.h"
#include "WindingDesign.h"

namespace designer {

// Where a standard-lamination designer starts printing a pass again: at one
// of its lead fields (the inputs formatted again and the core section, in the
// family's order) and everything computed after it, or at the cost from the
// label of one of the prices.
struct PassPrintFrom {
    enum class Kind { Lead, IronPrice, CopperPrice } kind = Kind::Lead;
    int lead = 0; // index into the lead fields, for Kind::Lead

    static constexpr PassPrintFrom fromLead(int index) { return {Kind::Lead, index}; }
};

// What a family's entry screen has where the shared part of the pass prints.
struct PassPrintLayout {
    DesignerFamily family; // whose help legend is restored
    int ironPriceRow, copperPriceRow;
    std::string_view ironPriceLabel, copperPriceLabel;
};

// Prints the values of a pass on the entry screen in the order they are
// computed: the lead fields from `from`, the winding, then (when a lamination
// or a core of columns was found) the core, the weights and losses, and the
// cost with both prices printed again.
void printStandardLaminationPass(console::Screen& screen, const WindingDesign& d,
                                 const WindingRows& rows, std::span<const ScreenField> leadFields,
                                 const PassPrintLayout& layout, PassPrintFrom from);

} // namespace designer
