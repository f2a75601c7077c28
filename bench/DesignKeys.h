#pragma once
#include <cstdint>
#include <string>

namespace bench {

// A key script of `designs` autotransformer designs for tapopt, one after
// another with F11 between them, made from `seed`: powers from 100 W to
// 5 kW on two to four taps, every input typed as a person would. Each
// design ends on its results screen (none is refused or fails), so the keys
// of the next one start a new design; the same seed gives the same script
// on every machine.
std::string manyDesignsKeys(int designs, std::uint32_t seed);

} // namespace bench
