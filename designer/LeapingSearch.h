#pragma once
#include <functional>

#include "Balancing.h"
#include "WindingDesign.h"

namespace designer {

// The balancing search with the walk's result, to the bit, in far fewer
// passes. The walk moves the core section 0.1 cm2 a pass; this search leaps
// over a run of the walk's own 32-bit sections when it can prove that none of
// them would stop the walk: the same lamination at both ends (so all
// through, as the copper area falls with the section), or for a core of
// columns a window at both ends, and a bound on the loss ratio of every
// section between from the pass at the far end (how the exact ratio, or the
// resistances, follow the section and how little the pass's roundings move
// them; for inputs whose values could leave the normal numbers, the pass's
// operations, each of which rounds monotonically, run on the ends of the run).
// The passes it does evaluate are worked out from what a search does not
// change (the rows, their wires, the laminations the design power allows)
// with the same formulas as the designer's passes; `recompute` (a pass from
// the turns per volt on `d`) makes in `d` the pass expected in the band at
// once and, at the end, the pass the walk ends on, so `d` holds exactly what
// the walk leaves. Where a pass it leapt over might be the nearest one to
// keep, it walks instead.
BalanceResult leapingSearch(WindingDesign& d, const WindingRows& rows,
                            const std::function<void()>& recompute, BalanceLimits limits);

} // namespace designer
