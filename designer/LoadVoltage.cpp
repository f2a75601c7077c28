/*
 * Works out, in double and from its arguments alone, what a loaded secondary still delivers and
 * how far that falls below its unloaded voltage.
 */
#include "LoadVoltage.h"

#include <limits>

namespace designer {

SecondaryOnLoad secondaryOnLoad(float secondaryVoltage, float secondaryCurrent,
                                float secondaryResistance, float primaryVoltage,
                                float primaryCurrent, float primaryResistance) {
    const double es = secondaryVoltage;
    // A primary voltage of 0 counts as no drop, so nothing divides by zero; 0.11 A through 20 ohm
    // on 220 V gives 0.01.
    const double primaryDrop = primaryVoltage != 0 ? static_cast<double>(primaryCurrent) *
                                                         primaryResistance / primaryVoltage
                                                   : 0.0;
    const double onLoad =
        es * (1 - primaryDrop) - static_cast<double>(secondaryCurrent) * secondaryResistance;
    SecondaryOnLoad result;
    result.voltage = onLoad;
    result.regulation =
        onLoad > 0 ? (es - onLoad) / onLoad * 100 : std::numeric_limits<double>::quiet_NaN();
    return result;
}

} // namespace designer
