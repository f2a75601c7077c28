#pragma once
#include <array>

#include "WindingDesign.h"

namespace xformer {

// Per-secondary values are indexed 1 to 7 as on screen (index 0 is unused).
inline constexpr int kSecondaries = 7;
using Secondaries = std::array<float, kSecondaries + 1>;

// The whole design of a two-winding transformer, for the whole run: the
// primary voltage and the secondaries, and what every design holds. In the
// winding rows the primary is row 1 and secondary k is row k + 1.
struct XfDesign : designer::WindingDesign {
    float primaryVoltage = 0;       // Ep, volts
    Secondaries secondaryVoltage{}; // Es1..Es7, volts; 0 for an absent secondary
    Secondaries secondaryCurrent{}; // Is1..Is7, amperes; 0 for an absent secondary
};

// The winding row of secondary k.
constexpr int secondaryRow(int k) {
    return k + 1;
}

} // namespace xformer
