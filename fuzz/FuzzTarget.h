#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// One fuzz target: what it does with one input. The same function is linked
// into the libFuzzer program of the target and into the test that replays
// its seed corpus and regression cases, so what fuzzing found stays found.
int fuzzOne(const std::uint8_t* data, std::size_t size);

namespace fuzzing {

// A property the target holds for every input; a broken one is reported with
// `what` and the input's name (when the replay gave one), then aborts, so that
// libFuzzer keeps the input and the replay test fails on it.
void check(bool holds, std::string_view what);

// The name of the input being replayed, printed with a broken property.
void setInputName(std::string_view name);

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzzing
