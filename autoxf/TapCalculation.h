#pragma once
#include "Balancing.h"
#include "TapDesign.h"
#include "WindingCalculation.h"

namespace autoxf {

using TapStep = designer::DesignStep;
using TapVariant = designer::DesignVariant;
using designer::BalanceLimits;
using designer::BalanceResult;
using designer::kBalancedDesign;
using designer::kStandardLaminationDesign;

// What the autotransformer adds to the shared calculation: the sections its
// taps give and the design power, and how its sections are wound.
struct TapFamily {
    using Design = TapDesign;
    // Section voltages and currents and the design power (the first step).
    static void computePower(TapDesign& d);
    // Section 1 at Ee1; section k at its step voltage, with the top current.
    static designer::WindingRows windingRows(const TapDesign& d);
};

// The calculation chain from a step, and the balancing search, on an
// autotransformer design.
inline bool computeFrom(TapDesign& d, TapStep from, const TapVariant& variant) {
    return designer::computeFrom<TapFamily>(d, from, variant);
}
inline BalanceResult balanceLosses(TapDesign& d, const TapVariant& variant,
                                   const std::function<void()>& beforeNextPass,
                                   BalanceLimits limits = {}) {
    return designer::balanceDesign<TapFamily>(d, variant, beforeNextPass, limits);
}

} // namespace autoxf
