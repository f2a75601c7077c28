#pragma once
#include "Balancing.h"
#include "WindingCalculation.h"
#include "XfDesign.h"

namespace xformer {

using designer::BalanceLimits;
using designer::BalanceResult;
using designer::DesignStep;
using designer::DesignVariant;

// What the transformer adds to the shared calculation: the design power from
// its secondaries, and its windings as rows.
struct XfFamily {
    using Design = XfDesign;
    // designPower = (Es1 x Is1 + ... + Es7 x Is7) x 1.05.
    static void computePower(XfDesign& d);
    // The primary at Ep; each secondary at its voltage and current.
    static designer::WindingRows windingRows(const XfDesign& d);
};

inline bool computeFrom(XfDesign& d, DesignStep from, const DesignVariant& variant) {
    return designer::computeFrom<XfFamily>(d, from, variant);
}
// The balancing search on a transformer design.
inline BalanceResult balanceLosses(XfDesign& d, const DesignVariant& variant,
                                   const std::function<void()>& beforeNextPass,
                                   BalanceLimits limits = {}) {
    return designer::balanceDesign<XfFamily>(d, variant, beforeNextPass, limits);
}

} // namespace xformer
