#pragma once
#include <span>

#include "Layout.h"
#include "Screen.h"

namespace designer {

// The right panel of the designer screens (the archive's too): its box and
// the column where its texts of 13 characters stand, notices, prompts and
// keys alike.
inline constexpr console::Panel kRightPanel = {513, 75, 632, 380, 7, true};
inline constexpr int kPanelColumn = 66, kPanelWidth = 13;
// The name box above it: a design's name is typed at row 7, one column in.
inline constexpr console::Panel kNameBox = {513, 0, 632, 70, 7, true};
inline constexpr int kNameRow = 7, kNameColumn = kPanelColumn + 1;

// The white frame of the legend band (rows 49 to 57).
inline constexpr console::Panel kLegendFrame = {5, 385, 632, 460, 15, false};

// Paints the right panel grey again between two pixel rows (all of it by
// default), over whatever stood there.
void greyRightPanel(console::Screen& screen, int top = kRightPanel.y1, int bottom = kRightPanel.y2);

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
