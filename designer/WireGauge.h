#pragma once
#include <optional>
#include <string>

namespace designer {

// The American Wire Gauge nearest to a wire diameter (mm), by the diameter
// itself: gauge n is 0.127 mm x 92^((36 - n) / 39), from 4/0 (n = -3) to 46.
// Nullopt for a diameter more than half a gauge outside that range.
std::optional<int> nearestAwg(float diameterMm);
// The gauge as the tables write it: "28", and "1/0" to "4/0" for 0 to -3.
std::string awgText(int gauge);

} // namespace designer
