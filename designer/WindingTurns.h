#pragma once
#include <span>
#include <vector>

namespace designer {

// The turns a winder counts: the computed turns to the nearest whole turn,
// half to even.
long wholeTurns(float turns);

// The turn at which each tap of a tapped winding leaves it, counted from the
// common end: the running sums of the sections' whole turns.
std::vector<long> tapTurns(std::span<const long> sectionTurns);

} // namespace designer
