/*
 * Compares two designs value by value and returns the name of the first mismatch. Tables pair each
 * name with a pointer to member, and the comparison goes through the rows, then the single values,
 * then the core and the last two members, stopping at once when something differs. A member added
 * to WindingDesign goes unnoticed until it is entered here.
 */
#include "SameDesign.h"

#include <cstring>
#include <utility>

namespace samples {
namespace {

using designer::Rows;
using designer::WindingDesign;

// Compares the stored bytes because == would take 0.0 and -0.0 as equal and a NaN as different
// from itself. Here the two zeros differ, and a NaN matches one with the same bits.
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

std::string firstDifference(const WindingDesign& a, const WindingDesign& b) {
    const std::pair<const char*, Rows WindingDesign::*> rows[] = {
        {"turns", &WindingDesign::turns},
        {"rawWireSection", &WindingDesign::rawWireSection},
        {"wireSection", &WindingDesign::wireSection},
        {"rawWireDiameter", &WindingDesign::rawWireDiameter},
        {"wireDiameter", &WindingDesign::wireDiameter},
        {"meanTurnSide", &WindingDesign::meanTurnSide},
        {"meanTurnLength", &WindingDesign::meanTurnLength},
        {"wireLength", &WindingDesign::wireLength},
        {"windingWeight", &WindingDesign::windingWeight},
        {"resistance", &WindingDesign::resistance},
    };
    // Index kWindingRows is included, so Rows must hold kWindingRows + 1 elements. One member is
    // finished before the next: turns[5] is reported ahead of rawWireSection[0].
    for (const auto& [name, member] : rows)
        for (int k = 0; k <= designer::kWindingRows; ++k)
            if (!sameBits((a.*member)[k], (b.*member)[k]))
                return std::string(name) + "[" + std::to_string(k) + "]";
    // reopen_check.cpp matches primaryCurrent, copperLoss, totalPower and lossRatio by their text
    // to sort out known differences, so a name changed here must change there too. Order matters
    // as well: if primaryCurrent and cost both differ, only primaryCurrent is returned.
    const std::pair<const char*, float WindingDesign::*> values[] = {
        {"fluxDensity", &WindingDesign::fluxDensity},
        {"ironLossFactor", &WindingDesign::ironLossFactor},
        {"currentDensity", &WindingDesign::currentDensity},
        {"frequency", &WindingDesign::frequency},
        {"copperPrice", &WindingDesign::copperPrice},
        {"ironPrice", &WindingDesign::ironPrice},
        {"designPower", &WindingDesign::designPower},
        {"coreSection", &WindingDesign::coreSection},
        {"turnsPerVolt", &WindingDesign::turnsPerVolt},
        {"copperArea", &WindingDesign::copperArea},
        {"copperWeight", &WindingDesign::copperWeight},
        {"seriesCopperLoss", &WindingDesign::seriesCopperLoss},
        {"primaryCurrent", &WindingDesign::primaryCurrent},
        {"copperLoss", &WindingDesign::copperLoss},
        {"totalPower", &WindingDesign::totalPower},
        {"ironWeight", &WindingDesign::ironWeight},
        {"ironLoss", &WindingDesign::ironLoss},
        {"ironCost", &WindingDesign::ironCost},
        {"copperCost", &WindingDesign::copperCost},
        {"cost", &WindingDesign::cost},
        {"lossRatio", &WindingDesign::lossRatio},
        {"coreClass", &WindingDesign::coreClass},
    };
    for (const auto& [name, member] : values)
        if (!sameBits(a.*member, b.*member))
            return name;
    const designer::CoreGeometry &ca = a.core, &cb = b.core;
    if (ca.laminationNumber != cb.laminationNumber || ca.windowHeight != cb.windowHeight)
        return "core";
    // A mismatch in any member of the core gives the same name, "core", so the caller can't tell
    // which one it was.
    for (auto member :
         {&designer::CoreGeometry::tongueWidth, &designer::CoreGeometry::stackHeight,
          &designer::CoreGeometry::catalogueIronWeight, &designer::CoreGeometry::catalogueIronLoss})
        if (!sameBits(ca.*member, cb.*member))
            return "core";
    if (a.noLaminationFits != b.noLaminationFits)
        return "noLaminationFits";
    if (a.windowHeightCm != b.windowHeightCm)
        return "windowHeightCm";
    return {};
}

} // namespace samples
