#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "HalfEven.h"

namespace designer {

// The five drawing dimensions of a standard lamination, in centimetres.
struct LaminationDimensions {
    float dimTongue = 0;        // a: width of the centre tongue
    float dimWindowWidth = 0;   // b
    float dimWindowHeight = 0;  // c
    float dimOverallWidth = 0;  // d: the E and I together
    float dimOverallHeight = 0; // e: the E and I together

    // a, b, c, d, e in that order, the order the drawing prints them in.
    std::array<float, 5> values() const {
        return {dimTongue, dimWindowWidth, dimWindowHeight, dimOverallWidth, dimOverallHeight};
    }
};

// One standard lamination: everything the suite knows about it.
struct LaminationRow {
    std::int16_t laminationNumber;
    std::string_view laminationLabel;
    float powerMin, powerMax;  // W, both included
    float copperAreaMax;       // mm2
    float squareStackWeight;   // kg
    float squareSection;       // cm2
    std::int16_t windowHeight; // mm, the height the winding is reckoned on
    float tongueWidth;         // cm, also the drawing's a
    // The window area of the catalogue, mm2. It is the drawing's b x c x 100
    // but for two rows that the catalogue rounds: 483.8 (483.87) and 613.5
    // (613.47).
    float windowArea;
    // The drawing's other dimensions, cm: b, c, d, e.
    float windowWidth, drawnWindowHeight, overallWidth, overallHeight;
    // The place in the order of preference, from 1: among the rows that fit
    // a winding, the one of the lowest place wins.
    std::int8_t preference;

    LaminationDimensions dimensions() const {
        return {tongueWidth, windowWidth, drawnWindowHeight, overallWidth, overallHeight};
    }
};

inline constexpr std::size_t kLaminationCount = 17;

// The 17 standard laminations in catalogue order.
std::span<const LaminationRow> laminationTable();
// Exact match on the number; null (nullopt) for a number not in the table.
const LaminationRow* findLamination(int laminationNumber);
std::optional<LaminationDimensions> findLaminationDimensions(int laminationNumber);
// The rows of the catalogue in the order of preference.
std::span<const LaminationRow* const> laminationsByPreference();

// The laminations whose power range holds a design power, in the order of
// preference; none for NaN. They are the same at every power between two
// neighbouring power limits of the catalogue (and at each limit), so they are
// listed once for each stretch and found in a few comparisons.
struct AllowedLaminations {
    std::array<const LaminationRow*, kLaminationCount> rows;
    int count = 0;
};
const AllowedLaminations& laminationsAllowedAt(float designPower);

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

// Whole-number conversions round half to even; beyond the 16-bit range (and
// for NaN, the lowest) the nearest bound.
inline std::int16_t roundToInt16(double value) {
    // The bounds as the rounded value would meet them: -32768.5 rounds to
    // -32768 (even), 32767.5 to 32768.
    if (!(value >= -32768.5))
        return std::numeric_limits<std::int16_t>::min();
    if (!(value < 32767.5))
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(roundHalfEven(value));
}

} // namespace designer
