#include "DesignerPanels.h"

#include <array>

#include "Layout.h"

namespace designer {

void drawDesignerPanels(console::Screen& screen) {
    static constexpr std::array<console::Panel, 7> kPanels = {{
        {513, 0, 632, 70, 7, true},
        {5, 0, 155, 380, 7, true},
        {160, 0, 510, 190, 7, true},
        {160, 197, 330, 380, 7, true},
        {333, 197, 510, 380, 7, true},
        {5, 385, 632, 460, 15, false},
        {513, 75, 632, 380, 7, true},
    }};
    console::drawPanels(screen, kPanels);
}

void drawHourglassPanel(console::Screen& screen) {
    screen.drawBox(0, 0, 510, 380, 4, true);
    screen.drawMacro("c2bm180,110 r170g170r170h170");
    screen.drawMacro("C2BM220,150 R90");
    screen.floodFill(250, 160, 2, 2);
}

} // namespace designer
