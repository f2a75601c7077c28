#pragma once
#include "Screen.h"

namespace console {

// The seven panels every designer screen draws first: name, inputs, windings,
// results, resistances, the legend frame and the right panel of notices.
void drawDesignerPanels(Screen& screen);

// The picture shown while the losses are being balanced: a red field over the
// left and centre panels with a green hourglass.
void drawHourglassPanel(Screen& screen);

} // namespace console
