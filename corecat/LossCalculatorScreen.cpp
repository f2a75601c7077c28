/*
 * Prints the texts of the loss calculator: the coefficient table, the four prompts, the notices
 * and the result. The fixed texts come first, then a prompt before each value is read, and the
 * result last. Printing that must go on along the same row leaves the cursor there with
 * LineEnd::Stay, so the order of calls decides where typed and printed text lands.
 */
#include "LossCalculatorScreen.h"

#include <array>
#include <string>

#include "DesignerNotices.h"
#include "Layout.h"
#include "NumberText.h"

namespace corecat {

using console::Label;

namespace {

constexpr std::string_view kBlank35 = "                                   ";
// Separate from the kPromptColumn of 60 in CatalogueScreen.h; including that header here would
// make the name ambiguous.
constexpr int kPromptColumn = 50;

constexpr Label kFixedTexts[] = {
    {4, 5, kBlank35},
    {5, 5, "     COEFICIENTES DE STEINMETZ     "},
    {8, 5, "  Acero dulce 2% de silicio : 1.5  "},
    {10, 5, "  Acero dulce 3% de silicio : 1.25 "},
    {12, 5, "  Acero dulce 4% de silicio : 1    "},
    {14, 5, "  Laminacion ordinaria      : 4.2  "},
    {16, 5, kBlank35},
    {5, kPromptColumn, " INTRODUZCA los SIG. DATOS "},
};

// In the order of `LossInput`.
constexpr std::array<Label, 4> kPrompts = {{
    {10, kPromptColumn, " COF.de STEIN.--------    "},
    {12, kPromptColumn, " INDUCCION en Kgauss--    "},
    {14, kPromptColumn, " FRECUENCIA en c/s----    "},
    {16, kPromptColumn, " ESPESOR de la CHAPA--    "},
}};

constexpr Label kResultText = {22, 15, " LAS PERDIDAS DE LA CHAPA SON : "};
constexpr std::string_view kUnit = "WATT por Kgr";
constexpr Label kAfterResult = {25, 5, " Otro calculo pulse F3   SALIR F1     "};

// The enumerator's value is the index, so a new LossInput needs its prompt at the same position in
// kPrompts.
const Label& prompt(LossInput input) {
    return kPrompts[static_cast<std::size_t>(input)];
}

} // namespace

void drawLossCalculatorTexts(console::Screen& screen) {
    console::printLabels(screen, kFixedTexts);
}

void printLossPrompt(console::Screen& screen, LossInput input) {
    const Label& p = prompt(input);
    // The cursor stays after the text because the number is then read with an empty prompt, right
    // where this one ends.
    screen.printAt(p.row, p.col, p.text, console::LineEnd::Stay);
}

void negativeInductionNotice(console::Screen& screen) {
    // The typed number starts right after the prompt, five cells before the
    // end of the row, and a long one goes on at the start of the next row.
    const Label& p = prompt(LossInput::Induction);
    // The induction prompt has 26 characters from column 50, so typing starts at column 76.
    const int typedColumn = p.col + static_cast<int>(p.text.size());
    screen.printAt(p.row, typedColumn,
                   std::string(console::Screen::kColumns + 1 - typedColumn, ' '),
                   console::LineEnd::Stay);
    // One string covers the whole row: blanks up to the notice's column, the notice, then blanks
    // to the last column. This wipes what a long number left there and shows the notice in a
    // single print.
    std::string nextRow(kNegativeInductionColumn - 1, ' ');
    nextRow += kNegativeInductionText;
    nextRow.resize(console::Screen::kColumns, ' ');
    screen.printAt(kNegativeInductionRow, 1, nextRow, console::LineEnd::Stay);
}

void clearNegativeInductionNotice(console::Screen& screen) {
    // The blanks are counted from the text itself, so a reworded notice is still erased in full.
    screen.printAt(kNegativeInductionRow, kNegativeInductionColumn,
                   std::string(kNegativeInductionText.size(), ' '));
}

void showCalculatorEntryTooLong(console::Screen& screen) {
    console::printColumn(screen, kEntryTooLongRow, kPromptColumn, designer::kEntryTooLongLines);
}

void clearCalculatorEntryTooLong(console::Screen& screen) {
    // Two rows of 13 blanks, the room the notice takes from kEntryTooLongRow down.
    for (int row = kEntryTooLongRow; row < kEntryTooLongRow + 2; ++row)
        screen.printAt(row, kPromptColumn, console::kBlank13);
}

void printLossResult(console::Screen& screen, float lossPerKilogram) {
    // Only this text has a place of its own; the number and the unit follow from wherever the
    // cursor was left, so these three prints must keep their order.
    screen.printAt(kResultText.row, kResultText.col, kResultText.text, console::LineEnd::NextZone);
    screen.printText(console::formatFree(lossPerKilogram) + " ", console::LineEnd::Stay);
    screen.printText(kUnit);
    console::printLabels(screen, std::span(&kAfterResult, 1));
}

} // namespace corecat
