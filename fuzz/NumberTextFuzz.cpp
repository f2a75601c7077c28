// The number texts typed on the screens and held in design files.
#include <cmath>
#include <limits>

#include "FuzzTarget.h"
#include "NumberText.h"

namespace {

bool finiteAsFloat(double v) {
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

// What the design files hold of a value is read back as that value, to the
// seven digits the free form keeps.
void checkFreeFormReadsBack(float value) {
    const std::string text = console::formatFree(value);
    const auto back = console::parseStoredNumber(text);
    fuzzing::check(back.has_value(), "the free form of a read value is not read back");
    const double tolerance = 5e-7 * std::fabs(value) + 1e-45;
    fuzzing::check(std::fabs(*back - value) <= tolerance,
                   "the free form of a read value reads back as another value");
}

} // namespace

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::asText(data, size);
    if (const auto decimal = console::parseNumberText(text, console::NumberField::Decimal)) {
        fuzzing::check(finiteAsFloat(*decimal), "a typed decimal is not finite as a float");
        checkFreeFormReadsBack(static_cast<float>(*decimal));
    }
    if (const auto whole = console::parseNumberText(text, console::NumberField::Whole16)) {
        fuzzing::check(*whole == std::floor(*whole) && *whole >= -32768 && *whole <= 32767,
                       "a typed whole number is not a 16-bit whole number");
    }
    if (const auto stored = console::parseStoredNumber(text)) {
        fuzzing::check(finiteAsFloat(*stored), "a stored number is not finite as a float");
        checkFreeFormReadsBack(static_cast<float>(*stored));
    }
    return 0;
}
