#pragma once
#include <array>
#include <cmath>
#include <cstdint>

#include "HalfEven.h"

namespace designer {

namespace wire_size {

// A whole number of thousandths to the nearest multiple of 50, halves to
// even, as a count of fifties. The double 0.02 exceeds 1/50 by a relative
// 2.1e-17, less than the relative half ulp of any double (above 5.5e-17): for
// fewer than 2^31 thousandths t, t * 0.02 rounds to t / 50 exactly where that
// is a half k + 0.5, so ties stay ties, and elsewhere stays on the side of a
// half that t / 50 is on, as each other quotient is at least 0.02 from one.
inline std::int64_t fifties(double thousandths) {
    return roundHalfEven(thousandths * 0.02);
}

constexpr float sizeOfFifties(std::int32_t count) {
    return static_cast<float>(50 * count / 1000.0);
}

// The sizes of the first fifties (to 51.15 mm or mm2), computed once.
inline constexpr auto kSizes = [] {
    std::array<float, 1024> sizes{};
    for (std::int32_t count = 0; count < static_cast<std::int32_t>(sizes.size()); ++count)
        sizes[static_cast<std::size_t>(count)] = sizeOfFifties(count);
    return sizes;
}();

} // namespace wire_size

// A computed wire section (mm2) or diameter (mm) as the wire used: rounded to
// thousandths, then to a multiple of 0.05 (halves to even both times), never
// below 0.05. Inline: a design sizes 16 wires.
inline float roundWireSize(float x) {
    using namespace wire_size;
    if (x == 0) // the wire of a row without current, as below
        return 0.05f;
    const double scaled = 1000.0 * x;
    // No wire is this thick: keep what came (also infinities and NaN). The
    // bound is where the thousandths would round to 2e9, halves to even.
    if (!(std::fabs(scaled) < 1999999999.5))
        return x;
    const std::int64_t count = fifties(roundedHalfEven(scaled));
    if (count > 0 && count < static_cast<std::int64_t>(kSizes.size()))
        return kSizes[static_cast<std::size_t>(count)];
    const float result = sizeOfFifties(static_cast<std::int32_t>(count));
    return result == 0 ? 0.05f : result;
}

} // namespace designer
