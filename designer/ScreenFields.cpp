/*
 * Turns a WindingDesign into tables of placed values and prints such tables. The table builders
 * only read the design; printFields then walks a table from front to back, so the order of the
 * entries is the order of printing. Whether a value appears is settled while its table is built,
 * through `shown`, and the printing routine knows nothing of windings or cores.
 */
#include "ScreenFields.h"

#include <string>

#include "NumberText.h"

namespace designer {

void printFields(console::Screen& screen, std::span<const ScreenField> fields, int columnOffset) {
    for (const ScreenField& f : fields) {
        if (!f.shown)
            continue;
        screen.moveCursor(f.row, f.col + columnOffset);
        // The text is tested first, so the zero value and empty mask of a fixedText entry never
        // reach the number formats.
        if (!f.text.empty())
            screen.printText(f.text);
        else if (f.mask.empty())
            screen.printText(console::formatFree(f.value) + " ");
        else
            screen.printText(console::formatMasked(f.value, f.mask));
    }
}

ScreenField resistanceField(int row, float value, bool shown) {
    // Both masks end at column 56: eight characters from 49, or seven from 50. A value of exactly
    // 1 takes the second form.
    if (value > 1)
        return {row, 49, "#####.##", value, shown};
    return {row, 50, "#.#####", value, shown};
}

std::vector<ScreenField> commonInputResultFields(const WindingDesign& d) {
    return {
        {kFluxRow, kValueColumn, "###.#", d.fluxDensity},
        {kIronLossRow, kValueColumn, "###.#", d.ironLossFactor},
        {kDensityRow, kValueColumn, "###.!", d.currentDensity},
        {kFrequencyRow, kValueColumn, "", d.frequency},
    };
}

std::vector<ScreenField> commonInputPassFields(const WindingDesign& d) {
    return {
        {kFluxRow, kValueColumn, "##.#", d.fluxDensity},
        {kIronLossRow, kValueColumn, "###.#", d.ironLossFactor},
        {kDensityRow, kValueColumn, "###.#", d.currentDensity},
    };
}

std::vector<ScreenField> windingResultFields(const WindingDesign& d) {
    std::vector<ScreenField> f;
    // Hidden entries are stored too, so the table always has 8 x 3 + 12 + 8 = 44 entries and the
    // reserve covers them without growing.
    f.reserve(48);
    auto wound = [&](int k) { return k <= 2 || d.turns[k] > 0; };
    for (int k = 1; k <= kWindingRows; ++k)
        f.push_back({windingTableRow(k), 31, "######.#", d.turns[k], wound(k)});
    for (int k = 1; k <= kWindingRows; ++k)
        f.push_back({windingTableRow(k), 41, "####.##", d.wireDiameter[k], wound(k)});
    for (int k = 1; k <= kWindingRows; ++k)
        f.push_back({windingTableRow(k), 54, "#####.##", d.wireSection[k], wound(k)});
    // The number and the text share row 40, and this flag shows exactly one of them.
    const bool lamination = d.core.laminationNumber > 0;
    const ScreenField totals[] = {
        {28, 29, "####.##", d.primaryCurrent},
        {30, 29, "######.#", d.totalPower},
        {32, 29, "####.##", d.ironWeight},
        {34, 29, "####.##", d.copperWeight},
        {36, 29, "#######", d.copperArea},
        {38, 29, "####.##", d.coreSection},
        {42, 31, "###.#", d.core.stackHeight},
        {44, 30, "#####.#", d.cost},
        {46, 31, "####.#", d.ironLoss},
        {46, 52, "####.##", d.copperLoss},
        {40, 33, "", static_cast<float>(d.core.laminationNumber), lamination},
        ScreenField::fixedText(40, 23, "NUCLEO a COLUMNAS", !lamination),
    };
    f.insert(f.end(), std::begin(totals), std::end(totals));
    for (int k = 1; k <= kWindingRows; ++k)
        f.push_back(
            resistanceField(resistanceRow(k), d.resistance[k], k <= 2 || d.resistance[k] > 0));
    return f;
}

} // namespace designer
