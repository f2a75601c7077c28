#include "TapCalculation.h"

namespace autoxf {

void TapFamily::computePower(TapDesign& d) {
    const Sections& ee = d.tapVoltage;
    // The steps between taps, summed in their order; the top current is
    // that of the highest tap above the one below it.
    int top = 0;
    double sum = 0;
    for (int k = 2; k <= kTaps; ++k) {
        const double step = static_cast<double>(ee[k]) - ee[k - 1];
        if (step > 0) {
            d.stepVoltage[k] = static_cast<float>(step);
            top = k;
        } else {
            d.stepVoltage[k] = 0;
        }
        sum += d.stepVoltage[k];
    }
    if (top != 0)
        d.topCurrent = static_cast<float>(static_cast<double>(d.loadPower) / ee[top]);
    d.designPower = static_cast<float>(sum * d.topCurrent * 1.05);
    for (int k = 2; k <= kTaps; ++k)
        d.sectionCurrent[k] = d.stepVoltage[k] > 0 ? d.topCurrent : 0;
}

designer::WindingRows TapFamily::windingRows(const TapDesign& d) {
    designer::WindingRows rows;
    rows.voltage = d.stepVoltage;
    rows.voltage[1] = d.tapVoltage[1];
    rows.current = d.sectionCurrent;
    return rows;
}

} // namespace autoxf
