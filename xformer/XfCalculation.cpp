/*
 * Gives the shared calculation the transformer's design power and winding rows, both from the
 * secondaries.
 */
#include "XfCalculation.h"

namespace xformer {

void XfFamily::computePower(XfDesign& d) {
    double sum = 0;
    for (int k = 1; k <= kSecondaries; ++k)
        sum += static_cast<double>(d.secondaryVoltage[k]) * d.secondaryCurrent[k];
    // Summed in double and narrowed once: a single secondary of 12 V and 10 A gives 120 x 1.05 =
    // 126.
    d.designPower = static_cast<float>(sum * 1.05);
}

designer::WindingRows XfFamily::windingRows(const XfDesign& d) {
    designer::WindingRows rows;
    rows.voltage[1] = d.primaryVoltage;
    for (int k = 1; k <= kSecondaries; ++k) {
        rows.voltage[secondaryRow(k)] = d.secondaryVoltage[k];
        rows.current[secondaryRow(k)] = d.secondaryCurrent[k];
    }
    return rows;
}

} // namespace xformer
