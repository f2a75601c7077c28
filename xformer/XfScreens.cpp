/*
 * Holds the transformer's screen texts and places its values on them. The label table serves three
 * uses: drawing the screen, naming the entry fields through inputLabel, and labelling the
 * archive's sheet, so a changed text shows in all of them. The two key panels belong to the data
 * entry and to the results. inputResultFields and passLeadFields only build lists of positioned
 * values; they print nothing themselves.
 */
#include "XfScreens.h"

#include "DesignerNotices.h"
#include "DesignerPanels.h"

namespace xformer {
namespace {

using console::Label;

// The labels of the transformer's own: inputs, windings and resistances.
constexpr Label kDesignScreenLabels[] = {
    {6, 3, " Ep =      VOLT "},
    {8, 3, " B  =    Kgauss "},
    {10, 3, " Ph =      W/Kg "},
    {12, 3, " Di =     A/mm2 "},
    {14, 3, " Fr =        Hz "},
    {16, 3, " Es1=      VOLT "},
    {18, 3, " Es2=      VOLT "},
    {20, 3, " Es3=      VOLT "},
    {22, 3, " Es4=      VOLT "},
    {24, 3, " Es5=      VOLT "},
    {26, 3, " Es6=      VOLT "},
    {28, 3, " Es7=      VOLT "},
    {30, 3, " Is1=       AMP "},
    {32, 3, " Is2=       AMP "},
    {34, 3, " Is3=       AMP "},
    {36, 3, " Is4=       AMP "},
    {38, 3, " Is5=       AMP "},
    {40, 3, " Is6=       AMP "},
    {42, 3, " Is7=       AMP "},
    {44, 3, " $Cu=      $/Kg "},
    {46, 3, " $Fe=      $/Kg "},
    {8, 23, " Prio                                   "},
    {10, 23, " Sec1                                   "},
    {12, 23, " Sec2                                   "},
    {14, 23, " Sec3                                   "},
    {16, 23, " Sec4                                   "},
    {18, 23, " Sec5                                   "},
    {20, 23, " Sec6                                   "},
    {22, 23, " Sec7                                   "},
    {30, 45, " Rpr         OHM "},
    {32, 45, " Rs1         OHM "},
    {34, 45, " Rs2         OHM "},
    {36, 45, " Rs3         OHM "},
    {38, 45, " Rs4         OHM "},
    {40, 45, " Rs5         OHM "},
    {42, 45, " Rs6         OHM "},
    {44, 45, " Rs7         OHM "},
};

constexpr std::string_view kBlank = console::kBlank13;

constexpr int kCol = designer::kPanelColumn;

// Row 15 is left out, so the panel falls into two blocks, rows 12 to 14 and 16 to 20. Each key
// text is 13 characters wide; keep that width in a new one so the edge stays even.
constexpr Label kEntryKeys[] = {
    {12, kCol, kBlank},          {13, kCol, "  SALIR: F1  "}, {14, kCol, kBlank},
    {16, kCol, kBlank},          {17, kCol, "  PANTALLA   "}, {18, kCol, kBlank},
    {19, kCol, "  NUEVA:F11  "}, {20, kCol, kBlank},
};

// Covers rows 19 to 44 without a gap, blanks included, so each row in between is printed over. The
// keys shown for the values must agree with the numbers in XfDesigner::valueKeys: F3 for SFe is
// key 3 there.
constexpr Label kResultsKeys[] = {
    {19, kCol, kBlank},          {20, kCol, " SALIR : F1  "}, {21, kCol, kBlank},
    {22, kCol, " GUARDAR:F2  "}, {23, kCol, kBlank},          {24, kCol, " NUEVO  :F11 "},
    {25, kCol, kBlank},          {26, kCol, " IMPRIM.:F12 "}, {27, kCol, kBlank},
    {28, kCol, kBlank},          {29, kCol, " MOVER VALOR "}, {30, kCol, kBlank},
    {31, kCol, "   SFe:F3    "}, {32, kCol, kBlank},          {33, kCol, "   Ep: F4    "},
    {34, kCol, kBlank},          {35, kCol, "   B:  F5    "}, {36, kCol, kBlank},
    {37, kCol, "   Ph: F6    "}, {38, kCol, kBlank},          {39, kCol, "   Di: F7    "},
    {40, kCol, kBlank},          {41, kCol, "   $Fe:F8    "}, {42, kCol, kBlank},
    {43, kCol, "   $Cu:F9    "}, {44, kCol, kBlank},
};

} // namespace

std::string_view inputLabel(int row) {
    // Column 3 picks the input label where a row holds several: row 30 has " Is1=" at column 3 and
    // " Rpr" at column 45. The view points into the constant table and stays valid.
    return console::labelAt(kDesignScreenLabels, row, 3);
}

void drawDesignScreen(console::Screen& screen) {
    // The shared frame goes first, so the transformer's own labels stand wherever the two meet.
    designer::drawDesignScreenFrame(screen);
    console::printLabels(screen, kDesignScreenLabels);
    designer::helpLegend(screen, designer::DesignerFamily::Transformer);
}

void printEntryKeys(console::Screen& screen) {
    console::printLabels(screen, kEntryKeys);
}

std::span<const console::Label> designSheetLabels() {
    return kDesignScreenLabels;
}

std::span<const console::Label> resultsKeyLabels() {
    return kResultsKeys;
}

std::vector<ScreenField> inputResultFields(const XfDesign& d) {
    std::vector<ScreenField> f = {{kPrimaryRow, kValueColumn, "######", d.primaryVoltage}};
    for (const ScreenField& common : designer::commonInputResultFields(d))
        f.push_back(common);
    // The last member is true for secondary 1 even at 0, and for the others only above 0. Voltage
    // and current are judged apart: 24 V with no current gives true here and false in the next
    // loop, whereas the sheet lists both.
    for (int k = 1; k <= kSecondaries; ++k)
        f.push_back({secondaryVoltageRow(k), kValueColumn, "", d.secondaryVoltage[k],
                     k == 1 || d.secondaryVoltage[k] > 0});
    for (int k = 1; k <= kSecondaries; ++k)
        f.push_back({secondaryCurrentRow(k), kValueColumn, "", d.secondaryCurrent[k],
                     k == 1 || d.secondaryCurrent[k] > 0});
    f.push_back({kCopperPriceRow, kValueColumn, "", d.copperPrice});
    f.push_back({kIronPriceRow, kValueColumn, "", d.ironPrice});
    return f;
}

std::vector<ScreenField> passLeadFields(const XfDesign& d) {
    // The section leads, the shared inputs follow and Ep closes the list. Check the kLead
    // positions used by valueKeys before changing this order.
    std::vector<ScreenField> f = {{38, 29, "####.##", d.coreSection}};
    for (const ScreenField& common : designer::commonInputPassFields(d))
        f.push_back(common);
    f.push_back({kPrimaryRow, kValueColumn, "######", d.primaryVoltage});
    return f;
}

} // namespace xformer
