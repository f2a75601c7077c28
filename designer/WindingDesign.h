#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "Lamination.h"

namespace designer {

// The windings of a design as rows 1 to 8 (index 0 is unused): row 1 carries
// the primary current; rows 2 to 8 are the series sections of an
// autotransformer or the secondaries of a transformer.
inline constexpr int kWindingRows = 8;
using Rows = std::array<float, kWindingRows + 1>;

// The voltage and current each row is wound for. Each design family says how
// its inputs give them; the rest of the calculation is the same for all.
struct WindingRows {
    Rows voltage{}; // row 1: the voltage the primary current divides by
    Rows current{}; // rows 2 to 8; a row from 3 on with no current is absent
};

// What every design holds alike: the inputs both families take, the windings,
// the core, the losses and the cost. Every value is stored as a 32-bit float as
// soon as it is computed.
struct WindingDesign {
    // Inputs.
    float fluxDensity = 0;    // B, kilogauss
    float ironLossFactor = 0; // Ph, W/kg
    float currentDensity = 0; // Di, A/mm2
    float frequency = 0;      // Fr, Hz
    float copperPrice = 0;    // $Cu, $/kg
    float ironPrice = 0;      // $Fe, $/kg

    // Sizing.
    float designPower = 0; // W
    float coreSection = 0; // SFe, cm2
    float turnsPerVolt = 0;
    Rows turns{};
    Rows rawWireSection{}, wireSection{};   // mm2
    Rows rawWireDiameter{}, wireDiameter{}; // mm
    float copperArea = 0;                   // SCu, mm2
    CoreGeometry core;
    bool noLaminationFits = false;

    // Weights, losses, cost and resistances.
    Rows meanTurnSide{};        // mm
    Rows meanTurnLength{};      // m
    Rows wireLength{};          // m
    Rows windingWeight{};       // g
    Rows resistance{};          // ohm
    float copperWeight = 0;     // KCu, kg
    float seriesCopperLoss = 0; // rows 2 to 8, W
    float primaryCurrent = 0;   // Ipr, A
    float copperLoss = 0;       // Perd.Cu, W
    float totalPower = 0;       // Pot, W
    std::int16_t windowHeightCm = 0;
    float ironWeight = 0; // KFe, kg
    float ironLoss = 0;   // Perd.Fe, W
    float ironCost = 0, copperCost = 0, cost = 0;
    float lossRatio = 0;
    float coreClass = 0; // 1 balanced designs, 2 standard-lamination designs

    std::string designName; // the name of the last save of this run
};

// Rows 1 and 2 are always wound; a row from 3 on only when it carries current.
inline bool isRowPresent(const WindingRows& rows, int k) {
    return k <= 2 || rows.current[k] > 0;
}

} // namespace designer
