/*
 * Draws the catalogue screen and updates the parts that change as numbers are typed.
 * drawCatalogueScreen comes first, since it sets the 60-row grid and the viewport that the other
 * functions count on. After that, the dimension places are blanked for each number typed, while
 * the label under the drawing and the prompt change only when the number is found. Nothing is
 * remembered here: what is shown lives on the screen alone.
 */
#include "CatalogueScreen.h"

#include <algorithm>
#include <string>

#include "DesignerNotices.h"
#include "Layout.h"
#include "NumberText.h"

namespace corecat {

using console::Label;

namespace {

// The digits in each name are the width in cells. They match the texts they stand beside or erase,
// so a change to a label's width needs the same change here.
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

// Text longer than the width is returned whole, not cut; the min keeps the unsigned subtraction
// from wrapping round.
std::string rightAligned(std::string_view text, std::size_t width) {
    return std::string(width - std::min(width, text.size()), ' ') + std::string(text);
}

} // namespace

std::string windowAreaLine(const designer::LaminationRow& row) {
    // The number in six places, the area's whole part ending eleven further
    // on and its point and fraction in the four after, so that the points
    // of the table stand in one column.
    const std::string area = console::formatFree(row.windowArea).substr(1);
    // Without a point, find gives npos and the min turns it into the text's length: all of it is
    // then whole part and the fraction is four blanks.
    const std::size_t point = std::min(area.find('.'), area.size());
    const std::string fraction = area.substr(point);
    // 6 + 11 + 4 makes the 21 cells of kBlank21. Lamination 25 with the area text 187.5 gives four
    // blanks and 25, eight blanks and 187, then .5 and two blanks.
    return rightAligned(std::to_string(row.laminationNumber), 6) +
           rightAligned(std::string_view(area).substr(0, point), 11) + fraction +
           std::string(4 - std::min<std::size_t>(4, fraction.size()), ' ');
}

void drawCatalogueScreen(console::Screen& screen) {
    screen.clearScreen();
    screen.setGraphicsMode(60);
    screen.setViewport(0, 0, 630, 450, 3, 1);
    designer::drawLaminationDrawing(screen, kDrawingTexts);
    console::printLabels(screen, kTableHead);
    // The areas on the even rows, blank bands on the odd rows between them.
    const auto table = designer::laminationTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The 17 laminations take rows 16, 18 and so on to 48. The last one gets no blank band,
        // because kTableFoot starts on row 49.
        const int row = kFirstAreaRow + 2 * static_cast<int>(i);
        screen.printAt(row, kTableColumn, windowAreaLine(table[i]));
        if (i + 1 < table.size())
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
    // The same two rows that clearCatalogueEntryTooLong fills, so both must move together.
    console::printColumn(screen, kPromptRow + 2, kPromptColumn, designer::kEntryTooLongLines);
}

void clearCatalogueEntryTooLong(console::Screen& screen) {
    // The two rows of 13 cells under the prompt.
    const int left = 8 * (kPromptColumn - 1), top = 8 * (kPromptRow + 1);
    // Cells are 8 pixels square and counted from 1, so row 5, column 60 starts at (472, 32). The
    // box ends at (575, 47), the last pixel of the thirteenth cell on row 6.
    screen.drawBox(left, top, left + 8 * 13 - 1, top + 15, 3, true);
}

void printFoundLamination(console::Screen& screen, int laminationNumber) {
    screen.printAt(kFoundLabel.row, kFoundLabel.col,
                   std::string(kFoundLabel.text) +
                       console::formatFree(static_cast<float>(laminationNumber)) + " ");
    // Fifteen cells cover the ten of kPrompt and five more for the typed number.
    screen.printAt(kPromptRow, kPromptColumn, kBlank15);
}

} // namespace corecat
