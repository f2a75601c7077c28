/*
 * Holds the catalogue of standard laminations and turns a design power and a copper area into core
 * data. selectLamination takes the candidates for the power from laminationsAllowedAt, already in
 * order of preference, and returns the first with enough room for the copper; applyLamination then
 * writes that outcome into the design. The preference order and the lists per power are built
 * once, on first use, and hold pointers into the constant table, so they stay valid for the whole
 * run.
 */
#include "Lamination.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "PassFormulas.h"

namespace designer {
namespace {

// Catalogue data (number, label, power range, copper area, weight and
// section of a square stack, window height, tongue), the window area, the
// drawing's b, c, d, e and the place in the order of preference.
constexpr std::array<LaminationRow, kLaminationCount> kTable = {{
    {192, "192", 5, 15, 132, 0.23f, 2.56f, 23, 1.6f, 192, 0.8f, 2.4f, 4.8f, 4, 1},
    {75, " 75", 12, 19, 200, 0.3f, 3.61f, 28, 1.9f, 270.75f, 0.95f, 2.85f, 5.7f, 4.8f, 2},
    {77, " 77", 17, 34, 332, 0.5f, 4.84f, 33, 2.2f, 408, 1.2f, 3.4f, 6.8f, 5.8f, 3},
    {111, "111", 30, 54, 400, 0.7f, 6.5f, 37, 2.54f, 483.8f, 1.27f, 3.81f, 7.62f, 6.35f, 4},
    {112, "112", 50, 86, 474, 1, 8.18f, 42, 2.86f, 613.5f, 1.43f, 4.29f, 8.58f, 7.15f, 5},
    {125, "125", 80, 97, 664, 1.34f, 10.24f, 47, 3.2f, 768, 1.6f, 4.8f, 9.6f, 8, 6},
    {30, " 30", 70, 172, 2430, 2.45f, 10.89f, 96, 3.3f, 2619, 2.7f, 9.7f, 12, 13.2f, 10},
    {200, "200", 70, 172, 1550, 1.85f, 10.89f, 63, 3.3f, 1755, 2.7f, 6.5f, 9.3f, 10, 8},
    {100, "100", 70, 172, 1150, 1.65f, 10.89f, 48, 3.3f, 1323, 2.7f, 4.9f, 9.3f, 8.4f, 7},
    {155, "155", 145, 210, 930, 2.36f, 14.44f, 56, 3.8f, 1083, 1.9f, 5.7f, 11.4f, 9.5f, 9},
    {60, "60", 161, 337, 1040, 2.65f, 16, 58, 4, 1200, 2, 6, 12, 10, 11},
    {150, "150", 205, 515, 3050, 5.3f, 20.25f, 115, 4.5f, 3334.5f, 2.85f, 11.7f, 14.7f, 16.2f, 13},
    {600, "600", 330, 1100, 1670, 5.1f, 25, 73, 5, 1875, 2.5f, 7.5f, 15, 12.5f, 12},
    {500, "500", 900, 3120, 2800, 10.5f, 40.96f, 94, 6.4f, 3072, 3.2f, 9.6f, 19.2f, 16, 14},
    {700, "700", 900, 3120, 5600, 16.1f, 40.96f, 190, 6.4f, 6144, 3.2f, 19.2f, 19.2f, 25.6f, 15},
    {800, "800", 2000, 8000, 4700, 23, 67.24f, 120, 8.2f, 5043, 4.1f, 12.3f, 24.6f, 20.5f, 16},
    {850, "850", 2000, 8000, 9400, 34.1f, 67.24f, 240, 8.2f, 10086, 4.1f, 24.6f, 24.6f, 32.8f, 17},
}};

} // namespace

std::span<const LaminationRow> laminationTable() {
    return kTable;
}

const LaminationRow* findLamination(int laminationNumber) {
    for (const LaminationRow& row : kTable)
        if (row.laminationNumber == laminationNumber)
            return &row;
    return nullptr;
}

std::optional<LaminationDimensions> findLaminationDimensions(int laminationNumber) {
    if (const LaminationRow* row = findLamination(laminationNumber))
        return row->dimensions();
    return std::nullopt;
}

std::span<const LaminationRow* const> laminationsByPreference() {
    static const auto kRows = [] {
        // Each row goes to slot preference - 1, so the places in the table must stay a permutation
        // of 1 to 17: a duplicate would leave a null slot, which laminationsAllowedAt
        // dereferences.
        std::array<const LaminationRow*, kTable.size()> rows{};
        for (const LaminationRow& row : kTable)
            rows[static_cast<std::size_t>(row.preference - 1)] = &row;
        return rows;
    }();
    return kRows;
}

const AllowedLaminations& laminationsAllowedAt(float designPower) {
    struct Table {
        std::vector<float> limits;                 // ascending, each once
        std::vector<AllowedLaminations> at, below; // at a limit; between it and the one before
        AllowedLaminations none;
    };
    static const Table table = [] {
        Table t;
        for (const LaminationRow& row : kTable) {
            t.limits.push_back(row.powerMin);
            t.limits.push_back(row.powerMax);
        }
        std::sort(t.limits.begin(), t.limits.end());
        t.limits.erase(std::unique(t.limits.begin(), t.limits.end()), t.limits.end());
        // The rows come by preference, so the list needs no sorting. Entries from count on are
        // never set and must not be read.
        auto allowedAt = [](double power) {
            AllowedLaminations allowed;
            for (const LaminationRow* row : laminationsByPreference())
                if (row->powerMin <= power && power <= row->powerMax)
                    allowed.rows[static_cast<std::size_t>(allowed.count++)] = row;
            return allowed;
        };
        for (std::size_t i = 0; i < t.limits.size(); ++i) {
            t.at.push_back(allowedAt(t.limits[i]));
            // The allowed rows cannot change between two neighbouring limits, so one probe halfway
            // stands for the whole stretch: between 15 and 17 it is 16 W, which only row 75 (12 to
            // 19 W) holds. Before the first limit the probe is minus infinity, which no row holds.
            const double before = i == 0 ? -HUGE_VAL : t.limits[i - 1];
            t.below.push_back(allowedAt((before + t.limits[i]) / 2));
        }
        // The stretch above the last limit makes below one entry longer than at; the lookup needs
        // it when lower_bound returns the end.
        t.below.push_back(allowedAt(HUGE_VAL));
        return t;
    }();
    if (std::isnan(designPower))
        return table.none;
    // Finds the first limit not below the power. 15 W meets the limit 15 and takes its at list,
    // rows 192 and 75; 16 W stops at 17 without equalling it and takes the below list, row 75
    // alone.
    const auto i = static_cast<std::size_t>(
        std::lower_bound(table.limits.begin(), table.limits.end(), designPower) -
        table.limits.begin());
    return i < table.limits.size() && table.limits[i] == designPower ? table.at[i] : table.below[i];
}

LaminationChoice selectLamination(float designPower, float copperArea) {
    // Tested first because rows 800 and 850 include 8000 W in their range, yet columns win there.
    if (designPower >= 8000)
        return ColumnCore{};
    const AllowedLaminations& allowed = laminationsAllowedAt(designPower);
    // For 100 W and 1200 mm2 the candidates are 100, 200 and 30: row 100 holds only 1150 mm2, so
    // 200 is returned. A negative or NaN area matches no row.
    for (int i = 0; i < allowed.count; ++i) {
        const LaminationRow* row = allowed.rows[static_cast<std::size_t>(i)];
        if (0 <= copperArea && copperArea <= row->copperAreaMax)
            return row;
    }
    return NoLaminationFits{};
}

// With NoLaminationFits neither branch runs, and all outputs keep their earlier values.
void applyLamination(const LaminationChoice& choice, float coreSection, float ironLossFactor,
                     float copperArea, CoreGeometry& core, float& ironWeight, float& ironLoss) {
    if (const auto* rowPtr = std::get_if<const LaminationRow*>(&choice)) {
        const LaminationRow& row = **rowPtr;
        core.laminationNumber = row.laminationNumber;
        core.windowHeight = row.windowHeight;
        core.tongueWidth = row.tongueWidth;
        core.catalogueIronWeight = pass::catalogueIronWeight(row, coreSection);
        core.catalogueIronLoss = pass::ironLoss(core.catalogueIronWeight, ironLossFactor);
        // The stack makes up the section over a fixed tongue: 16 cm2 on a 4 cm tongue gives 4 cm.
        core.stackHeight = static_cast<float>(static_cast<double>(coreSection) / row.tongueWidth);
        ironWeight = core.catalogueIronWeight;
        ironLoss = core.catalogueIronLoss;
    } else if (std::holds_alternative<ColumnCore>(choice)) {
        // A square column, so 25 cm2 gives 5 cm. The catalogue iron figures in core are not reset
        // here.
        core.stackHeight = static_cast<float>(std::sqrt(static_cast<double>(coreSection)));
        core.windowHeight = pass::columnWindowHeight(copperArea);
        core.laminationNumber = 0;
        core.tongueWidth = 0;
    }
}

} // namespace designer
