#pragma once
#include "WindingDesign.h"

namespace autoxf {

// Per-section values are indexed 1 to 8 as on screen (index 0 is unused):
// section 1 is the winding up to Ee1, section k the part between Ee(k-1) and Ee(k).
using Sections = designer::Rows;
inline constexpr int kTaps = designer::kWindingRows;

// The whole design of a tapped autotransformer, for the whole run: the inputs
// of its own, the sections its taps give, and what every design holds.
struct TapDesign : designer::WindingDesign {
    float loadPower = 0;   // W, watts
    Sections tapVoltage{}; // Ee1..Ee8, volts; 0 when unused

    // Sections and design power.
    Sections stepVoltage{};
    float topCurrent = 0;
    Sections sectionCurrent{};
};

} // namespace autoxf
