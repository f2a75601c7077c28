#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "Lamination.h"

namespace autoxf {

// Per-section values are indexed 1 to 8 as on screen (index 0 is unused):
// section 1 is the winding up to Ee1, section k the part between Ee(k-1) and Ee(k).
using Sections = std::array<float, 9>;
inline constexpr int kTaps = 8;

// The whole design of a tapped autotransformer, for the whole run. Every value
// is stored as a 32-bit float as soon as it is computed.
struct TapDesign {
    // Inputs.
    float loadPower = 0;      // W, watts
    float fluxDensity = 0;    // B, kilogauss
    float ironLossFactor = 0; // Ph, W/kg
    float currentDensity = 0; // Di, A/mm2
    float frequency = 0;      // Fr, Hz
    Sections tapVoltage{};    // Ee1..Ee8, volts; 0 when unused
    float copperPrice = 0;    // $Cu, $/kg
    float ironPrice = 0;      // $Fe, $/kg

    // Sizing.
    Sections stepVoltage{};
    float topCurrent = 0;
    float designPower = 0;
    Sections sectionCurrent{};
    float coreSection = 0; // SFe, cm2
    float turnsPerVolt = 0;
    Sections turns{};
    Sections rawWireSection{}, wireSection{};   // mm2
    Sections rawWireDiameter{}, wireDiameter{}; // mm
    float copperArea = 0;                       // SCu, mm2
    console::CoreGeometry core;
    bool noLaminationFits = false;

    // Weights, losses, cost and resistances.
    Sections meanTurnSide{};   // mm
    Sections meanTurnLength{}; // m
    Sections wireLength{};     // m
    Sections windingWeight{};  // g
    Sections resistance{};     // ohm
    float copperWeight = 0;    // KCu, kg
    float seriesCopperLoss = 0;
    float primaryCurrent = 0; // Ipr, A
    float copperLoss = 0;     // Perd.Cu, W
    float totalPower = 0;     // Pot, W
    std::int16_t windowHeightCm = 0;
    float ironWeight = 0; // KFe, kg
    float ironLoss = 0;   // Perd.Fe, W
    float ironCost = 0, copperCost = 0, cost = 0;
    float lossRatio = 0;
    float coreClass = 0; // 1 balanced designs, 2 standard-lamination designs

    std::string designName; // the name of the last save of this run
};

} // namespace autoxf
