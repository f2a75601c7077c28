#include "WireSize.h"

#include <cmath>
#include <cstdint>

namespace designer {

float roundWireSize(float x) {
    const double scaled = std::nearbyint(1000.0 * x);
    if (!(std::fabs(scaled) < 2e9)) // no wire is this thick; keep what came (inf or NaN)
        return x;
    const auto thousandths = static_cast<std::int32_t>(scaled);
    const auto fifties = static_cast<std::int32_t>(std::nearbyint(thousandths / 50.0));
    const float result = static_cast<float>(50 * fifties / 1000.0);
    return result == 0 ? 0.05f : result;
}

} // namespace designer
