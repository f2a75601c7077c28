#pragma once

namespace designer {

// The overall diameter of enamelled round copper winding wire, grade 2 (the
// usual "doble capa" of transformer wire), from the published figures at the
// SWG conductor sizes: linear in the conductor diameter between two sizes,
// and the increase of the nearest size below the smallest or above the
// largest. All in mm.

// The maximum overall diameter: what a layer must allow for each turn.
double enamelledDiameter(double bareDiameter);

// The minimum increase of the diameter due to the enamel.
double minimumEnamelIncrease(double bareDiameter);

} // namespace designer
