/*
 * Paints the fixed background of the designer screens: panels first, then a table of labels over
 * them, since a filled panel painted later would cover its texts. The right panel can also be
 * greyed alone, and the hourglass picture ends left of it and above the legend band, so the
 * notices stay readable.
 */
#include "DesignerPanels.h"

#include <array>

#include "Layout.h"

namespace designer {

void greyRightPanel(console::Screen& screen, int top, int bottom) {
    console::drawPanel(screen,
                       {kRightPanel.x1, top, kRightPanel.x2, bottom, kRightPanel.colour, true});
}

void drawDesignerPanels(console::Screen& screen) {
    static constexpr std::array<console::Panel, 7> kPanels = {{
        kNameBox,
        {5, 0, 155, 380, 7, true},
        {160, 0, 510, 190, 7, true},
        {160, 197, 330, 380, 7, true},
        {333, 197, 510, 380, 7, true},
        kLegendFrame,
        kRightPanel,
    }};
    console::drawPanels(screen, kPanels);
}

namespace {

constexpr console::Label kFrameLabels[] = {
    {2, 3, "                "},
    {4, 3, "                "},
    {3, 3, " ENTRADA DATOS  "},
    {3, 34, " SALIDA DE DATOS "},
    {2, 34, "                 "},
    {4, 34, "                 "},
    {6, 30, " ESPIRAS    DIAMETRO     SECCION "},
    {28, 23, " Ipr =       AMP "},
    {30, 23, " Pot =         W "},
    {32, 23, " KFe =        Kg "},
    {34, 23, " KCu =        Kg "},
    {36, 23, " SCu =       mm2 "},
    {38, 23, " SFe =       Cm2 "},
    {40, 23, " LAM.Nro         "},
    {42, 23, " APILADO      Cm "},
    {44, 23, " COSTO         $ "},
    {46, 23, " Perd.Fe       W "},
    {28, 45, "  RESISTENCIAS   "},
    {46, 45, " Perd.Cu       W "},
    {2, kPanelColumn, console::kBlank13},
    {3, kPanelColumn, " TRAFO Nro:  "},
    {4, kPanelColumn, console::kBlank13},
    {6, kPanelColumn, console::kBlank13},
    {7, kPanelColumn, console::kBlank13},
    {8, kPanelColumn, console::kBlank13},
};

} // namespace

std::span<const console::Label> designScreenFrameLabels() {
    // The span views a table of static lifetime, so a caller may keep it.
    return kFrameLabels;
}

void drawDesignScreenFrame(console::Screen& screen) {
    drawDesignerPanels(screen);
    console::printLabels(screen, kFrameLabels);
}

void drawHourglassPanel(console::Screen& screen) {
    screen.drawBox(0, 0, 510, 380, 4, true);
    screen.drawMacro("c2bm180,110 r170g170r170h170");
    screen.drawMacro("C2BM220,150 R90");
    // The outline runs (180,110), (350,110), (180,280), (350,280) and back, its diagonals crossing
    // at (265,195). At y 150 they stand at x 220 and 310, the ends of the level line, so (250,160)
    // lies in a closed triangle. The lines must come first: they are what stops the fill.
    screen.floodFill(250, 160, 2, 2);
}

} // namespace designer
