#include "WireSize.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace designer {
namespace {

// A whole number of thousandths to the nearest multiple of 50, halves to
// even, as a count of fifties: as rounding thousandths / 50.0, whose halves
// are exact and whose other quotients are at least 1/50 from a half.
std::int32_t fifties(std::int32_t thousandths) {
    const std::int32_t magnitude = thousandths < 0 ? -thousandths : thousandths;
    std::int32_t count = magnitude / 50;
    const std::int32_t rest = magnitude - count * 50;
    if (rest > 25 || (rest == 25 && (count & 1) != 0))
        ++count;
    return thousandths < 0 ? -count : count;
}

constexpr float sizeOfFifties(std::int32_t count) {
    return static_cast<float>(50 * count / 1000.0);
}

// The sizes of the first fifties (to 51.15 mm or mm2), computed once.
constexpr auto kSizes = [] {
    std::array<float, 1024> sizes{};
    for (std::int32_t count = 0; count < static_cast<std::int32_t>(sizes.size()); ++count)
        sizes[static_cast<std::size_t>(count)] = sizeOfFifties(count);
    return sizes;
}();

} // namespace

float roundWireSize(float x) {
    const double scaled = std::nearbyint(1000.0 * x);
    if (!(std::fabs(scaled) < 2e9)) // no wire is this thick; keep what came (inf or NaN)
        return x;
    const std::int32_t count = fifties(static_cast<std::int32_t>(scaled));
    if (count > 0 && count < static_cast<std::int32_t>(kSizes.size()))
        return kSizes[static_cast<std::size_t>(count)];
    const float result = sizeOfFifties(count);
    return result == 0 ? 0.05f : result;
}

} // namespace designer
