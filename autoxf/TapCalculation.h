#pragma once
#include "Balancing.h"
#include "TapDesign.h"
#include "WindingCalculation.h"

namespace autoxf {

using TapStep = designer::DesignStep;
using TapVariant = designer::DesignVariant;
using designer::BalanceEnd;
using designer::BalanceLimits;
using designer::BalanceResult;
using designer::isBalanced;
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

inline void computeSections(TapDesign& d) {
    TapFamily::computePower(d);
}
inline void computeCoreSection(TapDesign& d, TapVariant::CoreSectionRule rule) {
    designer::computeCoreSection(d, rule);
}
inline bool sizeWinding(TapDesign& d) {
    return designer::sizeWinding(d, TapFamily::windingRows(d));
}
inline void weighDesign(TapDesign& d) {
    designer::weighDesign(d, TapFamily::windingRows(d));
}
inline void costDesign(TapDesign& d, const TapVariant& variant) {
    designer::costDesign(d, variant);
}
inline bool computeFrom(TapDesign& d, TapStep from, const TapVariant& variant) {
    return designer::computeFrom<TapFamily>(d, from, variant);
}
// The balancing search on an autotransformer design.
inline BalanceResult balanceLosses(TapDesign& d, const TapVariant& variant,
                                   const std::function<void()>& beforeNextPass,
                                   BalanceLimits limits = {}) {
    return designer::balanceDesign<TapFamily>(d, variant, beforeNextPass, limits);
}

} // namespace autoxf
