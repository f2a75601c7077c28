#pragma once
#include <span>
#include <vector>

#include "CoilWindow.h"

namespace designer {

// What the coil's fit in its window assumes of the bobbin and the insulation,
// in mm. The defaults are those of the plastic bobbins of small EI
// laminations (window widths of 6 to 25 mm):
struct BobbinAssumptions {
    // Their tube and flanges are moulded about 1 mm thick.
    float wall = 1.0f;
    // Hand-wound layers do not lie tight against a flange: about half a
    // millimetre is lost at each end of a layer.
    float endMargin = 0.5f;
    // One turn of 0.05 mm polyester tape between two layers of a winding.
    float layerInsulation = 0.05f;
    // Three turns of that tape between two windings, the usual separation of
    // a primary from a secondary.
    float windingInsulation = 0.15f;
    // A wound coil bulges at the middle of its long sides and must slide into
    // the window: 1 mm of its width is kept free.
    float clearance = 1.0f;
};

// A winding to lay in the window: its whole turns and its bare wire (mm).
struct WindingToFit {
    long turns = 0;
    float bareDiameter = 0;
};

struct WindingFit {
    long turns = 0;
    float enamelledDiameter = 0; // mm, grade 2 maximum overall
    long turnsPerLayer = 0;      // 0: a layer cannot take one turn of this wire
    long layers = 0;
    float build = 0; // mm: layers x enamelled diameter + the insulation between layers
};

// The windings laid one over the other from the bobbin's tube outwards, in
// the order given.
struct CoilFit {
    CoilWindow window;
    float layerLength = 0; // mm: window height less two flanges and two end margins
    std::vector<WindingFit> windings;
    // Whether every winding could be laid: a layer takes at least one turn of
    // each wire. Without it the coil build is not known and the coil does not fit.
    bool laid = false;
    float coilBuild = 0;   // mm: the windings, the insulation between them and the tube
    float usableWidth = 0; // mm: window width less the clearance
    float widthShare = 0;  // %: coil build over the window width
    bool fits = false;     // laid and coil build <= usable width
};

// The layers of each winding and the coil's fit: turns per layer = layer
// length over the enamelled diameter, rounded down; layers = whole turns over
// that, rounded up.
CoilFit fitCoil(std::span<const WindingToFit> windings, CoilWindow window,
                const BobbinAssumptions& bobbin);

} // namespace designer
