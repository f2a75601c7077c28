#pragma once
#include <cmath>
#include <functional>

#include "WindingDesign.h"

namespace designer {

// How the search for equal copper and iron losses ended.
enum class BalanceEnd {
    Balanced,         // the ratio is inside the band
    NoLaminationFits, // a pass found no lamination for the winding
    Oscillating,      // the ratio jumped across the band and the section turned back
    SectionTooSmall,  // the next step would take the section to 0.1 cm2 or below
    PassLimit,        // the bound on the number of passes was reached
};

struct BalanceLimits {
    long maxPasses = 100000;
};

struct BalanceResult {
    BalanceEnd end;
    long passes; // computation passes, the first one included
};

// True when 0.95 < ratio < 1.05, compared as 32-bit values.
inline bool isBalanced(float lossRatio) {
    return 0.95f < lossRatio && lossRatio < 1.05f;
}

// Moves the core section in steps of 0.1 cm2 until the copper and iron losses
// agree, starting from a design whose pass has just been computed;
// `recompute(d)` runs a pass again from the turns per volt. When the search
// cannot end in the band it stops and leaves the pass nearest to balance in
// `d`. `beforeNextPass` runs before each further pass (to show progress and
// let a function key abandon the search).
template <class Design, class Recompute>
BalanceResult searchBalance(Design& d, Recompute&& recompute,
                            const std::function<void()>& beforeNextPass,
                            BalanceLimits limits = {}) {
    const WindingDesign& shared = d;
    long passes = 1;
    int lastDirection = 0;
    Design nearest = d;
    auto distance = [](const WindingDesign& x) {
        return std::fabs(static_cast<double>(x.lossRatio) - 1);
    };
    auto stop = [&](BalanceEnd why) {
        if (distance(nearest) < distance(d))
            d = nearest;
        return BalanceResult{why, passes};
    };
    for (;;) {
        if (shared.noLaminationFits)
            return {BalanceEnd::NoLaminationFits, passes};
        if (isBalanced(shared.lossRatio))
            return {BalanceEnd::Balanced, passes};
        if (distance(d) < distance(nearest))
            nearest = d;
        const int direction = shared.copperLoss > shared.ironLoss ? 1 : -1;
        if (lastDirection != 0 && direction != lastDirection)
            return stop(BalanceEnd::Oscillating);
        const float next =
            static_cast<float>(static_cast<double>(shared.coreSection) + 0.1 * direction);
        if (next <= 0.1f)
            return stop(BalanceEnd::SectionTooSmall);
        if (passes >= limits.maxPasses)
            return stop(BalanceEnd::PassLimit);
        beforeNextPass();
        lastDirection = direction;
        d.coreSection = next;
        recompute(d);
        ++passes;
    }
}

} // namespace designer
