/*
 * Lists the programs under number keys and waits until an available one is chosen or the run is
 * ended. The start method asks isAvailable about each name once, draws the screen from the answers
 * and tests the same array when a key comes, so marks and keys agree. The index in kSuitePrograms
 * ties it together: it gives the row, the digit and the name to run. Names are shown in capitals
 * but passed on as the table spells them.
 */
#include "LauncherProgram.h"

#include <string>

#include "AsciiCase.h"
#include "Layout.h"
#include "Palette.h"

namespace launcher {

const std::array<SuiteProgram, kSuiteProgramCount> kSuitePrograms = {{
    {"tapopt", "Autotransformador, perdidas equilibradas"},
    {"taplam", "Autotransformador, laminacion normalizada"},
    {"xfopt", "Transformador, perdidas equilibradas"},
    {"xflam", "Transformador, laminacion normalizada"},
    {"tapfiles", "Archivo de autotransformadores guardados"},
    {"xffiles", "Archivo de transformadores guardados"},
    {"corecat", "Laminaciones y perdidas en el hierro"},
}};

namespace {

using console::Label;
using console::Panel;

constexpr int kListColumn = 3;
// Entries stand on rows 13, 18 and so on to 43, each with a blank row printed above and below it.
constexpr int kFirstProgramRow = 13;
constexpr int kProgramRowStep = 5;
constexpr int kNoticeRow = 56;
// Must hold the whole entry: 5 cells for the digit and its blanks, 10 and 46 for the texts and 13
// for the mark make 74.
constexpr std::size_t kEntryWidth = 76;
constexpr std::size_t kNameWidth = 10;
constexpr std::size_t kDescriptionWidth = 46;

constexpr Panel kPanels[] = {
    {8, 8, 631, 63, console::kLightGrey, true},    // title
    {8, 72, 631, 375, console::kLightGrey, true},  // programs
    {8, 384, 631, 471, console::kLightGrey, true}, // legend
};

constexpr std::string_view kBlank52 = "                                                    ";
constexpr std::string_view kBlank26 = "                          ";
constexpr std::string_view kBlank20 = "                    ";

constexpr Label kTexts[] = {
    {3, 15, kBlank52},
    {4, 15, "  CALCULO DE TRANSFORMADORES Y AUTOTRANSFORMADORES  "},
    {5, 15, kBlank52},
    {6, 15, "                 MENU DE PROGRAMAS                  "},
    {7, 15, kBlank52},
    {51, 6, kBlank26},
    {52, 6, " PULSE EL NUMERO (1 A 7)  "},
    {53, 6, kBlank26},
    {51, 55, kBlank20},
    {52, 55, " SALIR :F1  o  ESC  "},
    {53, 55, kBlank20},
};

// Also cuts a text longer than the width, so the columns after it stay in line.
std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    out.resize(width, ' ');
    return out;
}

} // namespace

void drawLauncherScreen(console::Screen& screen,
                        const std::array<bool, kSuiteProgramCount>& available) {
    screen.clearScreen();
    screen.setGraphicsMode(60);
    console::drawPanels(screen, kPanels);
    console::printLabels(screen, kTexts);
    const std::string blank(kEntryWidth, ' ');
    for (std::size_t i = 0; i < kSuitePrograms.size(); ++i) {
        const int row = kFirstProgramRow + kProgramRowStep * static_cast<int>(i);
        std::string entry(1, ' ');
        // One character is enough only while there are at most nine programs.
        entry.push_back(static_cast<char>('1' + i));
        entry.append("   ");
        entry.append(padded(console::asciiUpper(kSuitePrograms[i].name), kNameWidth));
        entry.append(padded(kSuitePrograms[i].description, kDescriptionWidth));
        if (!available[i])
            entry.append("NO DISPONIBLE");
        screen.printAt(row - 1, kListColumn, blank);
        screen.printAt(row, kListColumn, padded(entry, kEntryWidth));
        screen.printAt(row + 1, kListColumn, blank);
    }
}

void showUnavailableNotice(console::Screen& screen, std::string_view name) {
    // Pixels from cells of 8: row 56 gives a box from 432 to 455, rows 55 to 57. It is redrawn
    // first so that a shorter notice leaves nothing of a longer one.
    screen.drawBox(8, 8 * (kNoticeRow - 2), 631, 8 * (kNoticeRow + 1) - 1, console::kLightGrey,
                   true);
    if (name.empty())
        return;
    std::string text(1, ' ');
    text.append(console::asciiUpper(name));
    text.append(" NO ESTA EN EL DIRECTORIO DEL MENU ");
    // Centres the text on 80 columns: TAPOPT makes 42 characters, which start at column 20 and end
    // at 61.
    const int col = 41 - static_cast<int>(text.size()) / 2;
    const std::string blank(text.size(), ' ');
    screen.printAt(kNoticeRow - 1, col, blank);
    screen.printAt(kNoticeRow, col, text);
    screen.printAt(kNoticeRow + 1, col, blank);
}

LauncherProgram::LauncherProgram(console::Console& console,
                                 std::function<bool(std::string_view)> isAvailable)
    : console_(console), isAvailable_(std::move(isAvailable)) {}

void LauncherProgram::start() {
    console_.onFunctionKey(1, [this] { console_.endProgram(); });
    std::array<bool, kSuiteProgramCount> available{};
    for (std::size_t i = 0; i < kSuitePrograms.size(); ++i)
        available[i] = isAvailable_(kSuitePrograms[i].name);
    console::Screen& screen = console_.screen();
    drawLauncherScreen(screen, available);
    // The loop has no exit of its own; it is left only through endProgram or runProgram.
    for (;;) {
        const console::Key key = console_.waitKey();
        if (key.kind == console::KeyKind::Escape)
            console_.endProgram();
        // The range is tested before the subtraction, so the index stays within the table: 3 gives
        // index 2, and 8 is ignored.
        if (key.kind != console::KeyKind::Character || key.character < U'1' ||
            key.character >= U'1' + kSuiteProgramCount)
            continue;
        const std::size_t chosen = key.character - U'1';
        if (available[chosen])
            console_.runProgram(std::string(kSuitePrograms[chosen].name));
        showUnavailableNotice(screen, kSuitePrograms[chosen].name);
    }
}

} // namespace launcher
