/*
 * Puts the figures of a computed pass on the console screen, reading the design record and never
 * changing it. A full print goes from the lead fields through the winding table, the core and the
 * weights to the cost; a later starting point leaves out what comes before it. Each group is a
 * list of fields given to printFields, and the order matters, because some fields are meant to
 * cover earlier ones at the same place.
 */
#include "PassPrint.h"

#include <vector>

#include "NumberText.h"

namespace designer {
namespace {

constexpr std::string_view kBlank8 = "        ";
constexpr std::string_view kBlank11 = "           ";

// Turns, wire sections and diameters row by row; a row from 3 on with no
// voltage or no current has its values blanked again.
std::vector<ScreenField> windingFields(const WindingDesign& d, const WindingRows& rows) {
    std::vector<ScreenField> f;
    f.reserve(52);
    // Rows 1 and 2 are never blanked. A row 3 with a voltage but no current keeps its turns and
    // loses its wire section and diameter.
    auto unused = [](float v, int k) { return k >= 3 && v == 0; };
    for (int k = 1; k <= kWindingRows; ++k) {
        f.push_back({windingTableRow(k), 31, "######.#", d.turns[k]});
        f.push_back(
            ScreenField::fixedText(windingTableRow(k), 31, kBlank8, unused(rows.voltage[k], k)));
    }
    for (int k = 1; k <= kWindingRows; ++k) {
        f.push_back({windingTableRow(k), 54, "#####.##", d.wireSection[k]});
        // The blank must follow its value to erase it. It covers columns 52 to 62, the value only
        // 54 to 61.
        f.push_back(
            ScreenField::fixedText(windingTableRow(k), 52, kBlank11, unused(rows.current[k], k)));
    }
    for (int k = 1; k <= kWindingRows; ++k) {
        f.push_back({windingTableRow(k), 41, "####.##", d.wireDiameter[k]});
        f.push_back(
            ScreenField::fixedText(windingTableRow(k), 41, kBlank11, unused(rows.current[k], k)));
    }
    f.push_back({36, 29, "#######", d.copperArea});
    return f;
}

void printCore(console::Screen& screen, const WindingDesign& d, DesignerFamily family) {
    if (d.core.laminationNumber > 0) {
        restoreLegend(screen, family);
        // A number the catalogue lacks gives a null row: the label is then skipped, while the
        // stack height and the other figures still print.
        const LaminationRow* row = findLamination(d.core.laminationNumber);
        // The label is printed afresh: a shorter label or an earlier column
        // core must not leave characters behind.
        const ScreenField fields[] = {
            {32, 29, "####.##", d.core.catalogueIronWeight},
            ScreenField::fixedText(40, 23, " LAM.Nro         "),
            ScreenField::fixedText(40, 33, row ? row->laminationLabel : "", row != nullptr),
            {46, 31, "####.#", d.core.catalogueIronLoss},
            {42, 31, "####.#", d.core.stackHeight},
        };
        printFields(screen, fields);
    } else {
        const ScreenField fields[] = {
            {42, 31, "####.#", d.core.stackHeight},
            ScreenField::fixedText(40, 23, " NUCL.a COLUMNAS "),
        };
        printFields(screen, fields);
    }
}

void printWeights(console::Screen& screen, const WindingDesign& d, const WindingRows& rows) {
    std::vector<ScreenField> f;
    for (int k = 1; k <= kWindingRows; ++k)
        f.push_back(resistanceField(resistanceRow(k), d.resistance[k], isRowPresent(rows, k)));
    // Iron weight and iron loss land where printCore put the catalogue's figures, so this group
    // must come after it; at 8 characters each they cover the narrower ones.
    const ScreenField totals[] = {
        {34, 29, "####.##", d.copperWeight}, {28, 29, "####.##", d.primaryCurrent},
        {46, 52, "####.##", d.copperLoss},   {30, 29, "######.#", d.totalPower},
        {32, 29, "######.#", d.ironWeight},  {46, 31, " #####.#", d.ironLoss},
    };
    f.insert(f.end(), std::begin(totals), std::end(totals));
    printFields(screen, f);
}

// Without fromIronPrice the iron price row stays as it is on the screen; the copper price and the
// cost are printed either way.
void printCost(console::Screen& screen, const WindingDesign& d, const PassPrintLayout& layout,
               bool fromIronPrice) {
    const ScreenField fields[] = {
        ScreenField::fixedText(layout.ironPriceRow, 3, layout.ironPriceLabel, fromIronPrice),
        {layout.ironPriceRow, 8, "", d.ironPrice, fromIronPrice},
        ScreenField::fixedText(layout.copperPriceRow, 3, layout.copperPriceLabel),
        {layout.copperPriceRow, 8, "", d.copperPrice},
        {44, 30, "#####.#", d.cost},
    };
    printFields(screen, fields);
}

} // namespace

void printStandardLaminationPass(console::Screen& screen, const WindingDesign& d,
                                 const WindingRows& rows, std::span<const ScreenField> leadFields,
                                 const PassPrintLayout& layout, PassPrintFrom from) {
    if (from.kind != PassPrintFrom::Kind::Lead) {
        printCost(screen, d, layout, from.kind == PassPrintFrom::Kind::IronPrice);
        return;
    }
    // from.lead counts the lead fields to skip and must not exceed their number: 2 of 5 prints the
    // last three.
    printFields(screen, leadFields.subspan(static_cast<std::size_t>(from.lead)));
    printFields(screen, windingFields(d, rows));
    // The core, weights and cost were not worked out for this winding, so the print ends at the
    // copper area.
    if (d.noLaminationFits)
        return;
    printCore(screen, d, layout.family);
    printWeights(screen, d, rows);
    printCost(screen, d, layout, true);
}

} // namespace designer
