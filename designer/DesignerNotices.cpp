#include "DesignerNotices.h"

#include <array>
#include <string>

#include "Layout.h"

namespace designer {
namespace {

constexpr int kNoticeRow = 30;
constexpr int kNoticeCol = 66;

// The five words of rows 36 to 44 that tell the column notices apart.
constexpr std::array<std::array<std::string_view, 5>, 4> kNoticeWords = {{
    {"     UN      ", "    DATO     ", "  DISTINTO   ", "     DE      ", "    CERO     "},
    {"     UN      ", "    VALOR    ", "  MAS ALTO   ", "  QUE EL     ", "  ANTERIOR   "},
    {"     LA      ", "  POTENCIA   ", "  A MANEJAR  ", "    EN LA    ", "    CARGA    "},
    {"     EL      ", "    VALOR    ", "  MAS BAJO   ", "     DE      ", "  TENSION    "},
}};

std::array<std::string_view, 17> noticeLines(ColumnNotice notice) {
    const auto& words = kNoticeWords[static_cast<int>(notice)];
    std::array<std::string_view, 17> lines;
    lines.fill(console::kBlank13);
    lines[2] = "   DEBERA    ";
    lines[4] = " INTRODUCIR  ";
    for (int i = 0; i < 5; ++i)
        lines[6 + 2 * i] = words[i];
    return lines;
}

const std::string kBlank83(83, ' ');

constexpr std::array<std::string_view, 4> kAutotransformerLegend = {
    " W=Potencia de la carga / B=induccion de trabajo / Ph=perdidas en hierro /Di=",
    " densidad de corriente en los bobinados /Ee1=Tension mas baja de entrada ",
    "  $Cu=precio cobre   /   KFe=peso del hierro   /   IPr=corriente primario ",
    " SCu=superficie ocupada por los arrolamientos en la ventana / SFe=secc.nucleo"};
constexpr std::array<std::string_view, 4> kTransformerLegend = {
    " Ep=tension primario / B=induccion de trabajo / Ph=perdidas en hierro /Di=  ",
    " densidad de corriente en los bobinados /Es=tension secundario /Is=corr.sec ",
    kAutotransformerLegend[2], kAutotransformerLegend[3]};

} // namespace

void showColumnLines(console::Screen& screen, std::span<const std::string_view, 17> lines) {
    console::printColumn(screen, kNoticeRow, kNoticeCol, lines);
}

void showColumnNotice(console::Screen& screen, ColumnNotice notice) {
    showColumnLines(screen, noticeLines(notice));
}

void badNameNotice(console::Screen& screen) {
    static constexpr std::array<std::string_view, 17> kLines = {
        console::kBlank13, console::kBlank13, "   NOMBRE    ", console::kBlank13,
        "  NO VALIDO  ",   console::kBlank13, "  USE SOLO   ", console::kBlank13,
        "   LETRAS,   ",   console::kBlank13, "   CIFRAS,   ", console::kBlank13,
        " BLANCOS, _  ",   console::kBlank13, "    Y -      ", console::kBlank13,
        console::kBlank13};
    showColumnLines(screen, kLines);
}

void nonFiniteNotice(console::Screen& screen, std::string_view symbol) {
    std::string symbolLine = "     " + std::string(symbol);
    symbolLine.resize(13, ' ');
    const std::array<std::string_view, 17> lines = {
        console::kBlank13, console::kBlank13, " VALOR NO    ", console::kBlank13,
        " FINITO:     ",   console::kBlank13, symbolLine,      console::kBlank13,
        console::kBlank13, console::kBlank13, " NO SE GUARDA", console::kBlank13,
        "  PULSE UNA  ",   console::kBlank13, "    TECLA    ", console::kBlank13,
        console::kBlank13};
    showColumnLines(screen, lines);
}

void saveFailedNotice(console::Screen& screen, bool indexInUse) {
    const std::array<std::string_view, 17> lines = {console::kBlank13,
                                                    console::kBlank13,
                                                    "  NO SE PUDO ",
                                                    console::kBlank13,
                                                    "   GUARDAR   ",
                                                    console::kBlank13,
                                                    "  EL DISEÑO  ",
                                                    console::kBlank13,
                                                    indexInUse ? "  (ARCHIVO   " : "  (DISCO O   ",
                                                    console::kBlank13,
                                                    indexInUse ? "   EN USO)   " : "  PERMISOS)  ",
                                                    console::kBlank13,
                                                    "  PULSE UNA  ",
                                                    console::kBlank13,
                                                    "    TECLA    ",
                                                    console::kBlank13,
                                                    console::kBlank13};
    showColumnLines(screen, lines);
}

void savedNotice(console::Screen& screen, std::string_view fileName, bool replaced) {
    // A file name of the suite is at most 8 + 4 characters: it fits after the blank.
    std::string fileLine = " " + std::string(fileName);
    fileLine.resize(13, ' ');
    const std::array<std::string_view, 17> lines = {console::kBlank13,
                                                    console::kBlank13,
                                                    " GUARDADO EN ",
                                                    console::kBlank13,
                                                    fileLine,
                                                    console::kBlank13,
                                                    replaced ? " REEMPLAZADO " : console::kBlank13,
                                                    console::kBlank13,
                                                    console::kBlank13,
                                                    " PULSE TECLA ",
                                                    " PARA SALIR  ",
                                                    console::kBlank13,
                                                    console::kBlank13,
                                                    " F1: MENU    ",
                                                    " F11: NUEVO  ",
                                                    console::kBlank13,
                                                    console::kBlank13};
    showColumnLines(screen, lines);
    // The heading of the value keys above it goes too: they no longer change the design.
    screen.printAt(28, kNoticeCol, console::kBlank13);
    screen.printAt(29, kNoticeCol, console::kBlank13);
}

void entryTooLongNotice(console::Screen& screen) {
    std::array<std::string_view, 17> lines;
    lines.fill(console::kBlank13);
    lines[2] = kEntryTooLongLines[0];
    lines[4] = kEntryTooLongLines[1];
    showColumnLines(screen, lines);
}

void balanceStoppedNotice(console::Screen& screen, BalanceEnd why, int firstRow, bool compact) {
    std::string_view reason = "(MAX.PASADAS)";
    if (why == BalanceEnd::Oscillating)
        reason = "  (OSCILA)   ";
    else if (why == BalanceEnd::SectionTooSmall)
        reason = " (SFe MINIMA)";
    const std::array<std::string_view, 9> lines = {
        console::kBlank13, "  EQUILIBRIO ", " Cu/Fe NO    ", "  ALCANZADO  ", reason,
        console::kBlank13, " SE MUESTRA  ", " LA MEJOR    ", " APROXIMACION"};
    const std::array<std::string_view, 7> compactLines = {lines[1], lines[2], lines[3], lines[4],
                                                          lines[6], lines[7], lines[8]};
    if (compact)
        console::printColumn(screen, firstRow, kNoticeCol, compactLines);
    else
        console::printColumn(screen, firstRow, kNoticeCol, lines);
}

void nonZeroNotice(console::Screen& screen) {
    showColumnNotice(screen, ColumnNotice::NonZero);
}
void powerNeededNotice(console::Screen& screen) {
    showColumnNotice(screen, ColumnNotice::PowerNeeded);
}
void lowestVoltageNotice(console::Screen& screen) {
    showColumnNotice(screen, ColumnNotice::LowestVoltage);
}

void higherValueNotice(console::Console& keys) {
    showColumnNotice(keys.screen(), ColumnNotice::HigherValue);
    keys.waitKey();
    for (int row = kNoticeRow; row < kNoticeRow + 17; ++row)
        keys.screen().printAt(row, kNoticeCol, console::kBlank13);
}

void clearNoticeArea(console::Screen& screen) {
    screen.drawBox(513, 220, 632, 380, 7, true);
}

void waitNotice(console::Screen& screen) {
    constexpr std::array<std::string_view, 11> lines = {
        console::kBlank13, " UN MOMENTO! ", console::kBlank13, "    ESTOY    ",
        console::kBlank13, "  AJUSTANDO  ", console::kBlank13, "   MAXIMO    ",
        console::kBlank13, " RENDIMIENTO ", console::kBlank13};
    console::printColumn(screen, 35, kNoticeCol, lines);
}

void newValuePrompt(console::Screen& screen, std::string_view valueLine) {
    const std::array<std::string_view, 6> lines = {console::kBlank13, " ENTRE NUEVO ",
                                                   valueLine,         console::kBlank13,
                                                   console::kBlank13, console::kBlank13};
    console::printColumn(screen, 12, kNoticeCol, lines);
    screen.moveCursor(16, kNoticeCol);
}

void windowOverflowNotice(console::Screen& screen) {
    screen.drawBox(5, 385, 632, 455, 15, true);
    const std::array<std::string_view, 9> lines = {
        kBlank83,
        "   ESTE CALCULO TIENE UN PROBLEMA : LOS ARROLLAMIENTOS NO ENTRAN EN LA VENTANA     ",
        kBlank83,
        "   QUE CORRESPONDE AL NULEO POR SU POTENCIA. DEBERA CAMBIAR EL VALOR DE ALGUNO     ",
        kBlank83,
        "   DE LOS PARAMETROS INICIALES , POR EJ.: AUMENTAR Di, B o BAJAR Ph                 "
        "                  ",
        kBlank83,
        "                                           Pulse una tecla para continuar          ",
        kBlank83};
    console::printColumn(screen, 49, 1, lines);
}

void helpLegend(console::Screen& screen, DesignerFamily family) {
    const auto& lines =
        family == DesignerFamily::Autotransformer ? kAutotransformerLegend : kTransformerLegend;
    const int cols[] = {3, 3, 3, 2};
    for (int i = 0; i < 4; ++i)
        screen.printAt(50 + 2 * i, cols[i], lines[i]);
}

void restoreLegend(console::Screen& screen, DesignerFamily family) {
    for (int row = 49; row <= 57; ++row)
        screen.printAt(row, 1, kBlank83);
    screen.drawBox(5, 385, 632, 460, 15, false);
    helpLegend(screen, family);
}

} // namespace designer
