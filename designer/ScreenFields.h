#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "Screen.h"
#include "WindingDesign.h"

namespace designer {

// One value on screen: where it goes, its form and whether it is shown. Screens
// describe their values as tables of these and print them with one routine.
struct ScreenField {
    int row;
    int col;
    std::string_view mask; // a picture mask; empty: the free form and its blank
    float value = 0;
    bool shown = true;
    std::string_view text = {}; // when not empty, printed as it stands instead of a value

    static ScreenField fixedText(int row, int col, std::string_view text, bool shown = true) {
        return {row, col, {}, 0, shown, text};
    }
};

// Prints the shown fields in order, each `columnOffset` columns to the right.
void printFields(console::Screen& screen, std::span<const ScreenField> fields,
                 int columnOffset = 0);

// A resistance: above 1 through "#####.##" at column 49, otherwise "#.#####"
// at column 50.
ScreenField resistanceField(int row, float value, bool shown = true);

// Rows of the inputs every designer has, typed at column 8.
inline constexpr int kFluxRow = 8, kIronLossRow = 10, kDensityRow = 12, kFrequencyRow = 14;
inline constexpr int kValueColumn = 8;

// B, Ph, Di and Fr as the results screen shows them.
std::vector<ScreenField> commonInputResultFields(const WindingDesign& d);
// B, Ph and Di as a standard-lamination pass prints them again, in that order.
std::vector<ScreenField> commonInputPassFields(const WindingDesign& d);

// Grid places of the winding table and of the resistances, rows 1 to 8.
constexpr int windingTableRow(int k) {
    return 6 + 2 * k;
}
constexpr int resistanceRow(int k) {
    return 28 + 2 * k;
}

// The results of a design as every designer shows them: turns, diameters and
// sections of the windings, the totals, the core and the resistances. Rows 1
// and 2 always; the others when they have turns (resistances: when above 0).
std::vector<ScreenField> windingResultFields(const WindingDesign& d);

} // namespace designer
