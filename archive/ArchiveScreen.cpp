/*
 * Paints the fixed text of the archive: the sheet with its key legend, the instructions before a
 * screen copy and the print layout. Nothing is remembered between calls; later text overwrites
 * earlier text, so the order of calls matters. ArchiveProgram prints the design's values
 * afterwards, shifted by the same kPrintLayoutOffset on the print layout so that they stay beside
 * their labels.
 */
#include "ArchiveScreen.h"

#include <algorithm>
#include <string>

#include "DesignerNotices.h"
#include "DesignerPanels.h"
#include "Layout.h"

namespace archive {
namespace {

using console::kBlank13;
using console::Label;
using designer::kPanelColumn;

// Where the print instructions say what became of the workshop sheet.
constexpr int kSheetLineRow = 40, kSheetLineColumn = 20;

// Each text is 13 characters wide, as kBlank13 is, so rows 31 to 47 cover the panel evenly; a
// shorter text would let what was printed there before show through.
constexpr Label kArchiveLegend[] = {
    {31, kPanelColumn, kBlank13}, {32, kPanelColumn, " IMPRIMIR:F7 "},
    {33, kPanelColumn, kBlank13}, {34, kPanelColumn, " MEDIDAS :F6 "},
    {35, kPanelColumn, kBlank13}, {36, kPanelColumn, " PANT.Nva.F5 "},
    {37, kPanelColumn, kBlank13}, {38, kPanelColumn, "  ARCHIVOS   "},
    {39, kPanelColumn, kBlank13}, {40, kPanelColumn, " VER    : F2 "},
    {41, kPanelColumn, kBlank13}, {42, kPanelColumn, " BORRAR : F3 "},
    {43, kPanelColumn, kBlank13}, {44, kPanelColumn, " LISTA  : F4 "},
    {45, kPanelColumn, kBlank13}, {46, kPanelColumn, " SALIR  : F1 "},
    {47, kPanelColumn, kBlank13},
};

// What the print layout leaves out of the sheet: the input heading, the
// result heading (" TRAFO :" stands in its place) and the name box but its
// top row.
constexpr std::pair<int, int> kNotInPrintLayout[] = {
    {2, 3},
    {3, 3},
    {4, 3},
    {3, 34},
    {3, kPanelColumn},
    {4, kPanelColumn},
    {6, kPanelColumn},
    {7, kPanelColumn},
    {8, kPanelColumn},
};

void printLayoutLabels(console::Screen& screen, std::span<const Label> labels) {
    for (const Label& label : labels) {
        // Labels are matched by their exact place on the sheet, before the offset is added. One
        // moved on the designers' sheet is printed again here unless kNotInPrintLayout moves with
        // it.
        const bool left = std::find(std::begin(kNotInPrintLayout), std::end(kNotInPrintLayout),
                                    std::pair{label.row, label.col}) != std::end(kNotInPrintLayout);
        if (!left)
            screen.printAt(label.row, label.col + kPrintLayoutOffset, label.text);
    }
}

} // namespace

void drawArchiveScreen(console::Screen& screen, const ArchiveLayout& layout) {
    screen.setGraphicsMode(60);
    layout.drawDesignSheet(screen);
    // Printed after the sheet, so that the legend wins wherever the two overlap.
    console::printLabels(screen, kArchiveLegend);
}

void clearName(console::Screen& screen) {
    screen.printAt(designer::kNameRow, kPanelColumn, kBlank13);
}

// Clears the screen first, so showSheetWritten or showSheetRefused has to come after it; both use
// the same line.
void showPrintInstructions(console::Screen& screen) {
    screen.clearScreen();
    designer::printLayoutInstructions(screen);
}

void showSheetWritten(console::Screen& screen, std::string_view fileName) {
    screen.printAt(kSheetLineRow, kSheetLineColumn,
                   " Hoja de taller para imprimir en " + std::string(fileName) + " ");
}

void showSheetRefused(console::Screen& screen) {
    screen.printAt(kSheetLineRow, kSheetLineColumn, " Sin hoja de taller: ARCHIVO DAÑADO ");
}

void drawPrintLayout(console::Screen& screen, const ArchiveLayout& layout,
                     std::string_view shownEntry) {
    screen.clearScreen();
    printLayoutLabels(screen, layout.designSheetLabels);
    printLayoutLabels(screen, designer::designScreenFrameLabels());
    // Column 39 is the left-out heading's column 34 plus the offset of 5.
    screen.printAt(3, 39, " TRAFO :" + std::string(shownEntry));
}

} // namespace archive
