#include "ArchiveScreen.h"

#include <algorithm>
#include <array>
#include <string>

#include "DesignerNotices.h"
#include "DesignerPanels.h"
#include "Layout.h"

namespace archive {
namespace {

using console::kBlank13;
using console::Label;

constexpr Label kArchiveLegend[] = {
    {31, 66, kBlank13}, {32, 66, " IMPRIMIR:F7 "}, {33, 66, kBlank13}, {34, 66, " MEDIDAS :F6 "},
    {35, 66, kBlank13}, {36, 66, " PANT.Nva.F5 "}, {37, 66, kBlank13}, {38, 66, "  ARCHIVOS   "},
    {39, 66, kBlank13}, {40, 66, " VER    : F2 "}, {41, 66, kBlank13}, {42, 66, " BORRAR : F3 "},
    {43, 66, kBlank13}, {44, 66, " LISTA  : F4 "}, {45, 66, kBlank13}, {46, 66, " SALIR  : F1 "},
    {47, 66, kBlank13},
};

constexpr std::string_view kBlank9 = "         ";

constexpr std::array<std::array<std::string_view, 3>, 4> kNoticeWords = {{
    {" ARCHIVO ", "   NO    ", " EXISTE  "},
    {" ARCHIVO ", " DAÑADO  ", kBlank9},
    {"  NO SE  ", "  PUDO   ", " BORRAR  "},
    {" EN USO: ", "  NO SE  ", " BORRÓ   "},
}};

constexpr std::string_view kDeletePrompt[] = {
    kBlank13,        " ENTRE ARCH. ", kBlank13, "      A      ", kBlank13,
    "   BORRAR    ", kBlank13,        kBlank13, kBlank13,        kBlank13,
};

// What the print layout leaves out of the sheet: the input heading, the
// result heading (" TRAFO :" stands in its place) and the name box but its
// top row.
constexpr std::pair<int, int> kNotInPrintLayout[] = {
    {2, 3}, {3, 3}, {4, 3}, {3, 34}, {3, 66}, {4, 66}, {6, 66}, {7, 66}, {8, 66},
};

void printLayoutLabels(console::Screen& screen, std::span<const Label> labels) {
    for (const Label& label : labels) {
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
    console::printLabels(screen, kArchiveLegend);
}

void clearName(console::Screen& screen) {
    screen.printAt(kNameRow, kNameColumn - 1, kBlank13);
}

namespace {

// A notice of the right panel from row 15, with the key it waits for below it.
void showPanelNotice(console::Screen& screen, int col, std::span<const std::string_view> lines) {
    console::printColumn(screen, 15, col, lines);
    screen.printAt(23, 67, "pulse tecla");
    screen.printAt(24, 67, "para seguir");
}

} // namespace

void showNotice(console::Screen& screen, ArchiveNotice notice) {
    const auto& words = kNoticeWords[static_cast<int>(notice)];
    const std::string_view lines[] = {kBlank9, words[0], kBlank9, words[1],
                                      kBlank9, words[2], kBlank9};
    showPanelNotice(screen, 68, lines);
}

void clearNoticePanel(console::Screen& screen) {
    screen.drawBox(513, 75, 632, 220, 7, true);
}

void showEntryTooLong(console::Screen& screen) {
    const std::string_view lines[] = {kBlank13, designer::kEntryTooLongLines[0], kBlank13,
                                      designer::kEntryTooLongLines[1], kBlank13};
    showPanelNotice(screen, 66, lines);
}

void clearEntryTooLong(console::Screen& screen) {
    // Rows 15 to 24: the delete prompt starts on row 25.
    screen.drawBox(513, 112, 632, 191, 7, true);
}

void showDeletePrompt(console::Screen& screen) {
    console::printColumn(screen, 25, 66, kDeletePrompt);
}

void showPageWait(console::Screen& screen) {
    screen.printAt(26, 66, " Pulse tecla ");
    screen.printAt(27, 66, " para seguir ");
}

void clearListingPanel(console::Screen& screen) {
    screen.drawBox(513, 75, 632, 240, 7, true);
}

void showPrintInstructions(console::Screen& screen) {
    screen.clearScreen();
    screen.printAt(20, 20, " LUEGO QUE SE ARME LA PANTALLA PULSE : Print Screen ");
    screen.printAt(30, 20, " Para volver a la pantalla original pulse una tecla");
    screen.printAt(60, 3, " Pulse una tecla para seguir");
}

void showSheetWritten(console::Screen& screen, std::string_view fileName) {
    screen.printAt(40, 20, " Hoja de taller para imprimir en " + std::string(fileName) + " ");
}

void drawPrintLayout(console::Screen& screen, const ArchiveLayout& layout,
                     std::string_view shownEntry) {
    screen.clearScreen();
    printLayoutLabels(screen, layout.designSheetLabels);
    printLayoutLabels(screen, designer::designScreenFrameLabels());
    screen.printAt(3, 39, " TRAFO :" + std::string(shownEntry));
}

} // namespace archive
