#include "WindingTurns.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace designer {

long wholeTurns(float turns) {
    // A damaged file's turns are held to what a long takes.
    const double whole = std::nearbyint(static_cast<double>(turns));
    constexpr double kMost = 1e15;
    return std::isfinite(whole) ? static_cast<long>(std::clamp(whole, -kMost, kMost)) : 0;
}

std::vector<long> tapTurns(std::span<const long> sectionTurns) {
    std::vector<long> taps(sectionTurns.size());
    std::partial_sum(sectionTurns.begin(), sectionTurns.end(), taps.begin());
    return taps;
}

} // namespace designer
