#pragma once

namespace designer {

// A secondary of a transformer at full load, from the winding resistances and
// neglecting the leakage: the primary's resistance drops Ipr x Rpr of the
// primary voltage Ep, the secondary's own Is x Rs of what is left.
// Figures for the sheet alone, kept in double as the formula gives them.
struct SecondaryOnLoad {
    double voltage = 0;    // V: Es x (1 - Ipr x Rpr / Ep) - Is x Rs
    double regulation = 0; // %: (Es - voltage) / voltage x 100; NaN when voltage <= 0
};

SecondaryOnLoad secondaryOnLoad(float secondaryVoltage, float secondaryCurrent,
                                float secondaryResistance, float primaryVoltage,
                                float primaryCurrent, float primaryResistance);

} // namespace designer
