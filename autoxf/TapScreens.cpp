/*
 * Holds the fixed texts of the autotransformer screen and turns a design into positioned value
 * fields. Drawing goes in layers: the frame, the labels over it, the help legend and, for the
 * interactive screen, the key legend. Input fields and their labels are tied together by row
 * number alone, so moving a label here means moving its row constant in the header as well.
 */
#include "TapScreens.h"

#include <array>
#include <string>

#include "DesignerNotices.h"
#include "DesignerPanels.h"
#include "Layout.h"

namespace autoxf {
namespace {

using console::Label;

// The labels of the autotransformer's own: inputs, sections and resistances.
constexpr Label kDesignScreenLabels[] = {
    {6, 3, " W  =     Watts "},
    {8, 3, " B  =    Kgauss "},
    {10, 3, " Ph =      W/Kg "},
    {12, 3, " Di =     A/mm2 "},
    {14, 3, " Fr =        Hz "},
    {16, 3, " Ee1=      VOLT "},
    {18, 3, " Ee2=      VOLT "},
    {20, 3, " Ee3=      VOLT "},
    {22, 3, " Ee4=      VOLT "},
    {24, 3, " Ee5=      VOLT "},
    {26, 3, " Ee6=      VOLT "},
    {28, 3, " Ee7=      VOLT "},
    {30, 3, " Ee8=      VOLT "},
    {32, 3, " $Cu=      $/Kg "},
    {34, 3, " $Fe=      $/Kg "},
    {8, 23, " Ee1                                    "},
    {10, 23, " Ee2                                    "},
    {12, 23, " Ee3                                    "},
    {14, 23, " Ee4                                    "},
    {16, 23, " Ee5                                    "},
    {18, 23, " Ee6                                    "},
    {20, 23, " Ee7                                    "},
    {22, 23, " Ee8                                    "},
    {30, 45, " Rp1         OHM "},
    {32, 45, " Rp2         OHM "},
    {34, 45, " Rp3         OHM "},
    {36, 45, " Rp4         OHM "},
    {38, 45, " Rp5         OHM "},
    {40, 45, " Rp6         OHM "},
    {42, 45, " Rp7         OHM "},
    {44, 45, " Rp8         OHM "},
};

// The keys of the left panel, under the inputs.
constexpr Label kKeyLegend[] = {
    {38, 4, "              "}, {40, 4, "              "}, {42, 4, "              "},
    {44, 4, "              "}, {46, 4, "              "}, {39, 4, " SALIR   :F1  "},
    {41, 4, " GUARDAR :F2  "}, {43, 4, " NUEVO   :F11 "}, {45, 4, " IMPRIMIR:F12 "},
};

constexpr int kCol = designer::kPanelColumn;
constexpr std::string_view kBlank = console::kBlank13;

// The even rows from 28 to 44 are blanked and the odd rows between them carry the text, so the
// menu covers what the panel showed there before.
constexpr Label kAdjustMenu[] = {
    {28, kCol, kBlank},          {30, kCol, kBlank},          {32, kCol, kBlank},
    {34, kCol, kBlank},          {36, kCol, kBlank},          {38, kCol, kBlank},
    {40, kCol, kBlank},          {42, kCol, kBlank},          {44, kCol, kBlank},
    {29, kCol, " MOVER VALOR "}, {31, kCol, "   SFe:F3    "}, {33, kCol, "   W:  F4    "},
    {35, kCol, "   B:  F5    "}, {37, kCol, "   Ph: F6    "}, {39, kCol, "   Di: F7    "},
    {41, kCol, "   $Fe:F8    "}, {43, kCol, "   $Cu:F9    "},
};

} // namespace

std::string_view inputLabel(int row) {
    // The column is needed as well as the row, because inputs and sections share rows: row 8 holds
    // the B label in column 3 and the Ee1 section label in column 23.
    return console::labelAt(kDesignScreenLabels, row, 3);
}

void drawDesignSheet(console::Screen& screen) {
    designer::drawDesignScreenFrame(screen);
    console::printLabels(screen, kDesignScreenLabels);
    designer::helpLegend(screen, designer::DesignerFamily::Autotransformer);
}

std::span<const console::Label> designSheetLabels() {
    // The span refers to a table with static storage, so it stays valid after the call.
    return kDesignScreenLabels;
}

void drawDesignScreen(console::Screen& screen) {
    drawDesignSheet(screen);
    // The key legend is the one difference from the sheet alone, which the archive draws because
    // these keys belong to the designers.
    console::printLabels(screen, kKeyLegend);
}

void printNormalValueHints(console::Screen& screen) {
    designer::printNotice(screen, designer::Notice::NormalValues);
}

std::span<const console::Label> adjustMenuLabels() {
    return kAdjustMenu;
}

std::vector<ScreenField> inputResultFields(const TapDesign& d) {
    std::vector<ScreenField> f = {{kPowerRow, kValueColumn, "#####", d.loadPower}};
    for (const ScreenField& common : designer::commonInputResultFields(d))
        f.push_back(common);
    // An unused tap still gets a field, with its last member false, so all eight taps keep their
    // place in the list. Rows go up by two: Ee1 is on row 16 and Ee8 on row 30.
    for (int k = 1; k <= kTaps; ++k)
        f.push_back({tapRow(k), kValueColumn, "", d.tapVoltage[k], k == 1 || d.tapVoltage[k] > 0});
    f.push_back({kCopperPriceRow, kValueColumn, "", d.copperPrice});
    f.push_back({kIronPriceRow, kValueColumn, "", d.ironPrice});
    return f;
}

std::vector<ScreenField> passLeadFields(const TapDesign& d) {
    std::vector<ScreenField> f = designer::commonInputPassFields(d);
    // PassLead gives positions in this list, so its order is fixed: with B, Ph and Di at 0 to 2,
    // the core section has to land at 3, the value of kLeadSection. A field put in between would
    // make the value keys restart printing at the wrong place.
    f.push_back({38, 29, "####.##", d.coreSection});
    return f;
}

} // namespace autoxf
