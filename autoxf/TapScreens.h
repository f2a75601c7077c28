#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "Layout.h"
#include "Screen.h"
#include "ScreenFields.h"
#include "TapDesign.h"

namespace autoxf {

using designer::ScreenField;

// The fixed entry and results screen of the autotransformer designers: panels,
// labels, the help legend and the key legend.
void drawDesignScreen(console::Screen& screen);
// The design sheet alone: the design screen without its key legend.
void drawDesignSheet(console::Screen& screen);
// The labels of the autotransformer's own fields (inputs, sections and
// resistances) that the sheet prints over the frame.
std::span<const console::Label> designSheetLabels();
// The reminder of usual values printed on the entry screen.
void printNormalValueHints(console::Screen& screen);
// The value keys in the right panel after a computation.
std::span<const console::Label> adjustMenuLabels();

// The inputs as the results screen shows them.
std::vector<ScreenField> inputResultFields(const TapDesign& d);
// What the standard-lamination designer prints before the winding, in order:
// B, Ph and Di formatted again, then the core section.
std::vector<ScreenField> passLeadFields(const TapDesign& d);
enum PassLead { kLeadFlux, kLeadIronLoss, kLeadDensity, kLeadSection };

// The labels of the input fields, for printing one again.
std::string_view inputLabel(int row);

// Rows of the value fields.
using designer::kDensityRow, designer::kFluxRow, designer::kFrequencyRow, designer::kIronLossRow,
    designer::kValueColumn;
inline constexpr int kPowerRow = 6, kCopperPriceRow = 32, kIronPriceRow = 34;
constexpr int tapRow(int k) {
    return 14 + 2 * k;
}

} // namespace autoxf
