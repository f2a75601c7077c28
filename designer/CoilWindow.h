#pragma once
#include "Lamination.h"

namespace designer {

// The window a coil is wound into, in mm: its width is the room across the
// window for the coil's build, its height the length of the centre leg the
// bobbin takes.
struct CoilWindow {
    float width = 0;
    float height = 0;
};

// The window of a lamination from its drawing dimensions (cm): b wide, c high.
CoilWindow laminationWindow(const LaminationDimensions& dimensions);

// The window of a core of columns for a copper area (mm2): its width
// w = sqrt(SCu / 3.5) x 1.3 and its height h = w x 4.55.
CoilWindow columnCoreWindow(float copperArea);

} // namespace designer
