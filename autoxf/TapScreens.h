#pragma once
#include <string_view>

#include "Screen.h"
#include "TapDesign.h"

namespace autoxf {

// The fixed entry and results screen of the autotransformer designers: panels,
// labels, the help legend and the key legend.
void drawDesignScreen(console::Screen& screen);
// The reminder of usual values printed on the entry screen.
void printNormalValueHints(console::Screen& screen);

// A value through a mask, or in the free form with its blank when `mask` is empty.
void printValue(console::Screen& screen, int row, int col, std::string_view mask, float value);
// Rp k: above 1 through "#####.##" at column 49, otherwise "#.#####" at column 50.
void printResistance(console::Screen& screen, int section, float value);

// The whole results screen of a balanced design, legend restored.
void drawResultsScreen(console::Screen& screen, const TapDesign& d);

// The value keys in the right panel; the stack-height key only when offered.
void printAdjustMenu(console::Screen& screen, bool offerStackHeight);

// The labels of the input fields, for printing one again.
std::string_view inputLabel(int row);

// Rows of the value fields.
inline constexpr int kPowerRow = 6, kFluxRow = 8, kIronLossRow = 10, kDensityRow = 12,
                     kFrequencyRow = 14, kCopperPriceRow = 32, kIronPriceRow = 34;
inline constexpr int kValueColumn = 8;
constexpr int tapRow(int k) {
    return 14 + 2 * k;
}
constexpr int windingRow(int k) {
    return 6 + 2 * k;
}

} // namespace autoxf
