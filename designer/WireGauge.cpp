/*
 * Finds the nearest wire gauge by trying each whole gauge against the diameter formula, and writes
 * gauges as text.
 */
#include "WireGauge.h"

#include <cmath>

namespace designer {
namespace {

constexpr int kThickest = -3, kThinnest = 46;

double awgDiameter(double gauge) {
    return 0.127 * std::pow(92.0, (36.0 - gauge) / 39.0);
}

} // namespace

std::optional<int> nearestAwg(float diameterMm) {
    const double d = diameterMm;
    // Written as a negated range so that NaN also gives nullopt; the limits are about 0.038 and
    // 12.38 mm.
    if (!(d >= awgDiameter(kThinnest + 0.5) && d <= awgDiameter(kThickest - 0.5)))
        return std::nullopt;
    int best = kThickest;
    for (int n = kThickest + 1; n <= kThinnest; ++n)
        if (std::fabs(awgDiameter(n) - d) < std::fabs(awgDiameter(best) - d))
            best = n;
    return best;
}

std::string awgText(int gauge) {
    return gauge <= 0 ? std::to_string(1 - gauge) + "/0" : std::to_string(gauge);
}

} // namespace designer
