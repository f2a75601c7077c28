#pragma once
#include <functional>

#include "TapCalculation.h"

namespace autoxf {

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
bool isBalanced(float lossRatio);

// Moves the core section in steps of 0.1 cm2 until the copper and iron losses
// agree, starting from a design whose pass has just been computed. When the
// search cannot end in the band it stops and leaves the pass nearest to balance
// in `d`. `beforeNextPass` runs before each further pass (to show progress and
// let a function key abandon the search).
BalanceResult balanceLosses(TapDesign& d, const TapVariant& variant,
                            const std::function<void()>& beforeNextPass, BalanceLimits limits = {});

} // namespace autoxf
