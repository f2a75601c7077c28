/*
 * Searches for the core section that makes copper and iron losses agree, computing the design
 * again from the winding after each step. Each pass overwrites the caller's design, so `stop` puts
 * back a copy of the nearest one.
 */
#include "Balancing.h"

#include <cmath>

namespace autoxf {

bool isBalanced(float lossRatio) {
    return 0.95f < lossRatio && lossRatio < 1.05f;
}

BalanceResult balanceLosses(TapDesign& d, const TapVariant& variant,
                            const std::function<void()>& beforeNextPass, BalanceLimits limits) {
    long passes = 1;
    int lastDirection = 0;
    TapDesign nearest = d;
    auto distance = [](const TapDesign& x) {
        return std::fabs(static_cast<double>(x.lossRatio) - 1);
    };
    auto stop = [&](BalanceEnd why) {
        if (distance(nearest) < distance(d))
            d = nearest;
        return BalanceResult{why, passes};
    };
    for (;;) {
        if (d.noLaminationFits)
            return {BalanceEnd::NoLaminationFits, passes};
        // Checked before the limits, so a last permitted pass that lands in the band still counts
        // as balanced.
        if (isBalanced(d.lossRatio))
            return {BalanceEnd::Balanced, passes};
        if (distance(d) < distance(nearest))
            nearest = d;
        const int direction = d.copperLoss > d.ironLoss ? 1 : -1;
        if (lastDirection != 0 && direction != lastDirection)
            return stop(BalanceEnd::Oscillating);
        // Rounded to 32 bits before the test: a step down from 0.2 gives 0.1f itself, which
        // already ends the search.
        const float next = static_cast<float>(static_cast<double>(d.coreSection) + 0.1 * direction);
        if (next <= 0.1f)
            return stop(BalanceEnd::SectionTooSmall);
        if (passes >= limits.maxPasses)
            return stop(BalanceEnd::PassLimit);
        beforeNextPass();
        lastDirection = direction;
        d.coreSection = next;
        computeFrom(d, TapStep::Winding, variant);
        ++passes;
    }
}

} // namespace autoxf
