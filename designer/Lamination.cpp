#include "Lamination.h"

#include <cmath>
#include <limits>

namespace designer {
namespace {

constexpr std::array<LaminationRow, 17> kTable = {{
    {192, "192", 5, 15, 132, 0.23f, 2.56f, 23, 1.6f, 192},
    {75, " 75", 12, 19, 200, 0.3f, 3.61f, 28, 1.9f, 270.75f},
    {77, " 77", 17, 34, 332, 0.5f, 4.84f, 33, 2.2f, 408},
    {111, "111", 30, 54, 400, 0.7f, 6.5f, 37, 2.54f, 483.8f},
    {112, "112", 50, 86, 474, 1, 8.18f, 42, 2.86f, 613.5f},
    {125, "125", 80, 97, 664, 1.34f, 10.24f, 47, 3.2f, 768},
    {30, " 30", 70, 172, 2430, 2.45f, 10.89f, 96, 3.3f, 2619},
    {200, "200", 70, 172, 1550, 1.85f, 10.89f, 63, 3.3f, 1755},
    {100, "100", 70, 172, 1150, 1.65f, 10.89f, 48, 3.3f, 1323},
    {155, "155", 145, 210, 930, 2.36f, 14.44f, 56, 3.8f, 1083},
    {60, "60", 161, 337, 1040, 2.65f, 16, 58, 4, 1200},
    {150, "150", 205, 515, 3050, 5.3f, 20.25f, 115, 4.5f, 3334.5f},
    {600, "600", 330, 1100, 1670, 5.1f, 25, 73, 5, 1875},
    {500, "500", 900, 3120, 2800, 10.5f, 40.96f, 94, 6.4f, 3072},
    {700, "700", 900, 3120, 5600, 16.1f, 40.96f, 190, 6.4f, 6144},
    {800, "800", 2000, 8000, 4700, 23, 67.24f, 120, 8.2f, 5043},
    {850, "850", 2000, 8000, 9400, 34.1f, 67.24f, 240, 8.2f, 10086},
}};

// Rows in the order of preference: among the fitting rows the first wins.
constexpr std::array<std::int16_t, 17> kPreference = {192, 75, 77,  111, 112, 125, 100, 200, 155,
                                                      30,  60, 600, 150, 500, 700, 800, 850};

} // namespace

std::span<const LaminationRow> laminationTable() {
    return kTable;
}

std::span<const std::int16_t> laminationPreference() {
    return kPreference;
}

const LaminationRow* findLamination(int laminationNumber) {
    for (const LaminationRow& row : kTable)
        if (row.laminationNumber == laminationNumber)
            return &row;
    return nullptr;
}

std::span<const LaminationRow* const> laminationsByPreference() {
    static const auto kRows = [] {
        std::array<const LaminationRow*, kPreference.size()> rows{};
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = findLamination(kPreference[i]);
        return rows;
    }();
    return kRows;
}

LaminationChoice selectLamination(float designPower, float copperArea) {
    if (designPower >= 8000)
        return ColumnCore{};
    for (const LaminationRow* row : laminationsByPreference()) {
        if (row->powerMin <= designPower && designPower <= row->powerMax && 0 <= copperArea &&
            copperArea <= row->copperAreaMax)
            return row;
    }
    return NoLaminationFits{};
}

std::int16_t roundToInt16(double value) {
    const double r = std::nearbyint(value); // the default rounding mode: half to even
    if (!(r >= std::numeric_limits<std::int16_t>::min()))
        return std::numeric_limits<std::int16_t>::min();
    if (r > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(r);
}

void applyLamination(const LaminationChoice& choice, float coreSection, float ironLossFactor,
                     float copperArea, CoreGeometry& core, float& ironWeight, float& ironLoss) {
    if (const auto* rowPtr = std::get_if<const LaminationRow*>(&choice)) {
        const LaminationRow& row = **rowPtr;
        core.laminationNumber = row.laminationNumber;
        core.windowHeight = row.windowHeight;
        core.tongueWidth = row.tongueWidth;
        core.catalogueIronWeight = static_cast<float>(static_cast<double>(coreSection) *
                                                      row.squareStackWeight / row.squareSection);
        core.catalogueIronLoss =
            static_cast<float>(static_cast<double>(core.catalogueIronWeight) * ironLossFactor);
        core.stackHeight = static_cast<float>(static_cast<double>(coreSection) / row.tongueWidth);
        ironWeight = core.catalogueIronWeight;
        ironLoss = core.catalogueIronLoss;
    } else if (std::holds_alternative<ColumnCore>(choice)) {
        core.stackHeight = static_cast<float>(std::sqrt(static_cast<double>(coreSection)));
        core.windowHeight = roundToInt16(std::sqrt(3.5 * copperArea));
        core.laminationNumber = 0;
        core.tongueWidth = 0;
    }
}

} // namespace designer
