#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "Layout.h"
#include "Screen.h"
#include "ScreenFields.h"
#include "XfDesign.h"

namespace xformer {

using designer::ScreenField;

// The fixed entry and results screen of the transformer designers: panels,
// labels and the help legend.
void drawDesignScreen(console::Screen& screen);
// The labels of the transformer's own fields (inputs, windings and
// resistances) that the screen prints over the frame.
std::span<const console::Label> designSheetLabels();
// The keys shown in the right panel while the data are typed.
void printEntryKeys(console::Screen& screen);
// The keys in the right panel after a computation.
std::span<const console::Label> resultsKeyLabels();

// The inputs as the results screen shows them.
std::vector<ScreenField> inputResultFields(const XfDesign& d);
// What the standard-lamination designer prints before the winding, in the
// order of its start points: the core section, then B, Ph, Di and Ep.
std::vector<ScreenField> passLeadFields(const XfDesign& d);
enum PassLead { kLeadSection, kLeadFlux, kLeadIronLoss, kLeadDensity, kLeadPrimary };

// The labels of the input fields, for printing one again.
std::string_view inputLabel(int row);

// Rows of the value fields.
using designer::kDensityRow, designer::kFluxRow, designer::kFrequencyRow, designer::kIronLossRow,
    designer::kValueColumn;
inline constexpr int kPrimaryRow = 6, kCopperPriceRow = 44, kIronPriceRow = 46;
constexpr int secondaryVoltageRow(int k) {
    return 14 + 2 * k;
}
constexpr int secondaryCurrentRow(int k) {
    return 28 + 2 * k;
}

} // namespace xformer
