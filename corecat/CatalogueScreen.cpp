#include "CatalogueScreen.h"

#include <string>

#include "DesignerNotices.h"
#include "Layout.h"
#include "NumberText.h"

namespace corecat {

using console::Label;

const std::array<std::string_view, 17> kWindowAreaLines = {
    "   192        192    ", "    75        270.75 ", "    77        408    ",
    "   111        483.8  ", "   112        613.5  ", "   125        768    ",
    "    30       2619    ", "   200       1755    ", "   100       1323    ",
    "   155       1083    ", "    60       1200    ", "   150       3334.5  ",
    "   600       1875    ", "   500       3072    ", "   700       6144    ",
    "   800       5043    ", "   850      10086    ",
};

namespace {

constexpr std::string_view kBlank21 = "                     ";
constexpr std::string_view kBlank10 = "          ";
constexpr std::string_view kBlank25 = "                         ";
constexpr std::string_view kBlank5 = "     ";
constexpr std::string_view kBlank15 = "               ";

constexpr int kTableColumn = 55;
constexpr int kFirstAreaRow = 16;

constexpr Label kDrawingTexts[] = {{34, 6, "Medidas en Cm"}};

constexpr Label kTableHead[] = {
    {10, kTableColumn, kBlank21},
    {11, kTableColumn, kBlank21},
    {12, kTableColumn, " LAMIN.Nro. VENTANA  "},
    {13, kTableColumn, "              mm2    "},
    {14, kTableColumn, kBlank21},
    {15, kTableColumn, kBlank21},
};

constexpr Label kTableFoot[] = {
    {49, kTableColumn, kBlank21},
    {50, kTableColumn, kBlank21},
};

constexpr Label kKeyLegend[] = {
    {53, 3, kBlank10},     {53, 15, kBlank25},
    {54, 3, " SALIR F1 "}, {54, 15, " CALCULO DE PERDIDAS :F2 "},
    {55, 3, kBlank10},     {55, 15, kBlank25},
};

constexpr Label kFoundLabel = {38, 6, "LAMINACION"};

} // namespace

void drawCatalogueScreen(console::Screen& screen) {
    screen.clearScreen();
    screen.setGraphicsMode(60);
    screen.setViewport(0, 0, 630, 450, 3, 1);
    designer::drawLaminationDrawing(screen, kDrawingTexts);
    console::printLabels(screen, kTableHead);
    // The areas on the even rows, blank bands on the odd rows between them.
    for (std::size_t i = 0; i < kWindowAreaLines.size(); ++i) {
        const int row = kFirstAreaRow + 2 * static_cast<int>(i);
        screen.printAt(row, kTableColumn, kWindowAreaLines[i]);
        if (i + 1 < kWindowAreaLines.size())
            screen.printAt(row + 1, kTableColumn, kBlank21);
    }
    console::printLabels(screen, kTableFoot);
    console::printLabels(screen, kKeyLegend);
}

void clearDimensionPlaces(console::Screen& screen) {
    for (const designer::GridPlace& place : designer::kDimensionPlaces)
        screen.printAt(place.row, place.col, kBlank5);
}

void showCatalogueEntryTooLong(console::Screen& screen) {
    console::printColumn(screen, kPromptRow + 2, kPromptColumn, designer::kEntryTooLongLines);
}

void clearCatalogueEntryTooLong(console::Screen& screen) {
    // The two rows of 13 cells under the prompt.
    const int left = 8 * (kPromptColumn - 1), top = 8 * (kPromptRow + 1);
    screen.drawBox(left, top, left + 8 * 13 - 1, top + 15, 3, true);
}

void printFoundLamination(console::Screen& screen, int laminationNumber) {
    screen.printAt(kFoundLabel.row, kFoundLabel.col,
                   std::string(kFoundLabel.text) +
                       console::formatFree(static_cast<float>(laminationNumber)) + " ");
    screen.printAt(kPromptRow, kPromptColumn, kBlank15);
}

} // namespace corecat
