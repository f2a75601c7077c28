#pragma once
#include <span>

#include "Layout.h"
#include "Screen.h"

namespace designer {

// The seven panels every designer screen draws first: name, inputs, windings,
// results, resistances, the legend frame and the right panel of notices.
void drawDesignerPanels(console::Screen& screen);

// The panels and the labels every designer screen has: the headings, the
// totals and the name box. Each family prints its own inputs, winding rows
// and resistances over them.
void drawDesignScreenFrame(console::Screen& screen);
// The labels `drawDesignScreenFrame` prints, in its order.
std::span<const console::Label> designScreenFrameLabels();

// The picture shown while the losses are being balanced: a red field over the
// left and centre panels with a green hourglass.
void drawHourglassPanel(console::Screen& screen);

} // namespace designer
