/*
 * Puts fixed Spanish messages on the screen as blocks of text lines at set rows and columns. The
 * column notices pass through showColumnLines, the shorter ones call printColumn directly, and the
 * legend band is printed row by row. The functions draw and return, except higherValueNotice,
 * which waits for a key; elsewhere the caller does any waiting and clearing.
 */
#include "Notices.h"

#include <array>
#include <string>

#include "Layout.h"

namespace console {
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
    // The enum value is the index, so ColumnNotice and kNoticeWords must keep the same order:
    // HigherValue is 1 and picks "UN VALOR MAS ALTO QUE EL ANTERIOR".
    const auto& words = kNoticeWords[static_cast<int>(notice)];
    std::array<std::string_view, 17> lines;
    lines.fill(kBlank13);
    lines[2] = "   DEBERA    ";
    lines[4] = " INTRODUCIR  ";
    for (int i = 0; i < 5; ++i)
        lines[6 + 2 * i] = words[i];
    return lines;
}

// Blanks one row of the legend band, from column 1 to 83.
const std::string kBlank83(83, ' ');

constexpr std::array<std::string_view, 4> kAutotransformerLegend = {
    " W=Potencia de la carga / B=induccion de trabajo / Ph=perdidas en hierro /Di=",
    " densidad de corriente en los bobinados /Ee1=Tension mas baja de entrada ",
    "  $Cu=precio cobre   /   KFe=peso del hierro   /   IPr=corriente primario ",
    " SCu=superficie ocupada por los arrolamientos en la ventana / SFe=secc.nucleo"};
// The last two lines are those of the autotransformer legend, so a change there shows in both.
constexpr std::array<std::string_view, 4> kTransformerLegend = {
    " Ep=tension primario / B=induccion de trabajo / Ph=perdidas en hierro /Di=  ",
    " densidad de corriente en los bobinados /Es=tension secundario /Is=corr.sec ",
    kAutotransformerLegend[2], kAutotransformerLegend[3]};

} // namespace

// The span has a fixed extent of 17, so a table of another length does not compile. As all 17 rows
// are rewritten, blank ones included, a notice replaces the one before it without a clear in
// between.
void showColumnLines(Screen& screen, std::span<const std::string_view, 17> lines) {
    printColumn(screen, kNoticeRow, kNoticeCol, lines);
}

void showColumnNotice(Screen& screen, ColumnNotice notice) {
    showColumnLines(screen, noticeLines(notice));
}

void badNameNotice(Screen& screen) {
    static constexpr std::array<std::string_view, 17> kLines = {
        kBlank13,        kBlank13, "   NOMBRE    ", kBlank13, "  NO VALIDO  ", kBlank13,
        "  USE SOLO   ", kBlank13, "   LETRAS,   ", kBlank13, "   CIFRAS,   ", kBlank13,
        " BLANCOS, _  ", kBlank13, "    Y -      ", kBlank13, kBlank13};
    showColumnLines(screen, kLines);
}

void saveFailedNotice(Screen& screen) {
    static constexpr std::array<std::string_view, 17> kLines = {
        kBlank13,        kBlank13, "  NO SE PUDO ", kBlank13, "   GUARDAR   ", kBlank13,
        "  EL DISEÑO  ", kBlank13, "  (DISCO O   ", kBlank13, "  PERMISOS)  ", kBlank13,
        "  PULSE UNA  ", kBlank13, "    TECLA    ", kBlank13, kBlank13};
    showColumnLines(screen, kLines);
}

void balanceStoppedNotice(Screen& screen, BalanceStop why) {
    // Indexed by BalanceStop, so the order must follow the enum: SectionTooSmall is 1 and shows
    // "(SFe MINIMA)".
    static constexpr std::array<std::string_view, 3> kReasons = {"  (OSCILA)   ", " (SFe MINIMA)",
                                                                 "(MAX.PASADAS)"};
    const std::array<std::string_view, 9> lines = {kBlank13,
                                                   "  EQUILIBRIO ",
                                                   " Cu/Fe NO    ",
                                                   "  ALCANZADO  ",
                                                   kReasons[static_cast<int>(why)],
                                                   kBlank13,
                                                   " SE MUESTRA  ",
                                                   " LA MEJOR    ",
                                                   " APROXIMACION"};
    printColumn(screen, 19, kNoticeCol, lines);
}

void nonZeroNotice(Screen& screen) {
    showColumnNotice(screen, ColumnNotice::NonZero);
}
void powerNeededNotice(Screen& screen) {
    showColumnNotice(screen, ColumnNotice::PowerNeeded);
}
void lowestVoltageNotice(Screen& screen) {
    showColumnNotice(screen, ColumnNotice::LowestVoltage);
}

// Takes the Console and not just its Screen because it needs waitKey. The blanking comes after the
// wait, or the message would vanish before it could be read.
void higherValueNotice(Console& console) {
    showColumnNotice(console.screen(), ColumnNotice::HigherValue);
    console.waitKey();
    for (int row = kNoticeRow; row < kNoticeRow + 17; ++row)
        console.screen().printAt(row, kNoticeCol, kBlank13);
}

// Works in pixels, not rows: a filled box of colour 7 covers the area, where higherValueNotice
// prints blanks instead.
void clearNoticeArea(Screen& screen) {
    screen.drawBox(513, 220, 632, 380, 7, true);
}

// Eleven lines, rows 35 to 45. It stays on show until something else is drawn there, so the caller
// can start its long work at once.
void waitNotice(Screen& screen) {
    constexpr std::array<std::string_view, 11> lines = {
        kBlank13, " UN MOMENTO! ", kBlank13, "    ESTOY    ", kBlank13, "  AJUSTANDO  ",
        kBlank13, "   MAXIMO    ", kBlank13, " RENDIMIENTO ", kBlank13};
    printColumn(screen, 35, kNoticeCol, lines);
}

// valueLine lands on row 14 and is neither padded nor cut here, so it should be 13 characters wide
// like its neighbours. The cursor is placed last, on the blank fifth line (12 + 4 = 16).
void newValuePrompt(Screen& screen, std::string_view valueLine) {
    const std::array<std::string_view, 6> lines = {kBlank13, " ENTRE NUEVO ", valueLine,
                                                   kBlank13, kBlank13,        kBlank13};
    printColumn(screen, 12, kNoticeCol, lines);
    screen.moveCursor(16, kNoticeCol);
}

// Covers the legend band with a filled box and nine lines, rows 49 to 57. The text asks for a key
// but the wait is left to the caller; restoreLegend then rewrites the same rows.
void windowOverflowNotice(Screen& screen) {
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
    printColumn(screen, 49, 1, lines);
}

void helpLegend(Screen& screen, DesignerFamily family) {
    const auto& lines =
        family == DesignerFamily::Autotransformer ? kAutotransformerLegend : kTransformerLegend;
    // The lines go to rows 50, 52, 54 and 56; the last starts one column further left than the
    // others.
    const int cols[] = {3, 3, 3, 2};
    for (int i = 0; i < 4; ++i)
        screen.printAt(50 + 2 * i, cols[i], lines[i]);
}

// The order matters: the blanks remove the old text, including the odd rows that the legend never
// prints on, then the frame is drawn so that the blanks cannot overwrite it, and the legend comes
// last. The box is an outline here, not filled.
void restoreLegend(Screen& screen, DesignerFamily family) {
    for (int row = 49; row <= 57; ++row)
        screen.printAt(row, 1, kBlank83);
    screen.drawBox(5, 385, 632, 460, 15, false);
    helpLegend(screen, family);
}

} // namespace console
