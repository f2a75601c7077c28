#pragma once
#include <bit>
#include <cstdint>

namespace designer {

// The whole number nearest `value`, halves to even, for |value| < 2^51: what
// std::nearbyint gives in the default rounding mode, without its library call
// (x86-64 has no instruction for it before SSE4.1). Adding 1.5 * 2^52 puts the
// sum in [2^52, 2^53), where the doubles are exactly the whole numbers, so the
// addition itself rounds `value` to a whole number, halves to even (1.5 * 2^52
// is even); the sum's bits less those of 1.5 * 2^52 are then that number. The
// addition cannot be folded away: it is the rounding. Callers keep NaN and
// larger values out.
inline constexpr double kHalfEvenShift = 0x1.8p52;
inline std::int64_t roundHalfEven(double value) {
    const double sum = value + kHalfEvenShift;
    return std::bit_cast<std::int64_t>(sum) - std::bit_cast<std::int64_t>(kHalfEvenShift);
}
// The same whole number as a double: subtracting 1.5 * 2^52 again is exact
// (a value that rounds to 0 gives +0, whatever its sign).
inline double roundedHalfEven(double value) {
    return (value + kHalfEvenShift) - kHalfEvenShift;
}

} // namespace designer
