#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace designer {

// One standard lamination of the catalogue.
struct LaminationRow {
    std::int16_t laminationNumber;
    std::string_view laminationLabel;
    float powerMin, powerMax;  // W, both included
    float copperAreaMax;       // mm2
    float squareStackWeight;   // kg
    float squareSection;       // cm2
    std::int16_t windowHeight; // mm
    float tongueWidth;         // cm
    float windowArea;          // mm2
};

// The 17 standard laminations in catalogue order.
std::span<const LaminationRow> laminationTable();
const LaminationRow* findLamination(int laminationNumber);
// The lamination numbers in the order of preference: among the rows that fit,
// the first wins.
std::span<const std::int16_t> laminationPreference();
// The rows of the catalogue in that order.
std::span<const LaminationRow* const> laminationsByPreference();

// The core part of a design record.
struct CoreGeometry {
    std::int16_t laminationNumber = 0; // 0 for a core of columns
    std::int16_t windowHeight = 0;     // mm
    float tongueWidth = 0;             // cm
    float stackHeight = 0;             // cm
    float catalogueIronWeight = 0;     // kg
    float catalogueIronLoss = 0;       // W
};

struct ColumnCore {};
struct NoLaminationFits {};
using LaminationChoice = std::variant<const LaminationRow*, ColumnCore, NoLaminationFits>;

// Picks the lamination for a design power (W) and copper area (mm2): a core
// of columns from 8000 W, otherwise the preferred row whose two ranges hold both.
LaminationChoice selectLamination(float designPower, float copperArea);

// Writes the outcome into the core data. The design's iron weight and loss take
// the catalogue values for a lamination and are left alone otherwise.
void applyLamination(const LaminationChoice& choice, float coreSection, float ironLossFactor,
                     float copperArea, CoreGeometry& core, float& ironWeight, float& ironLoss);

// Whole-number conversions round half to even.
std::int16_t roundToInt16(double value);

} // namespace designer
