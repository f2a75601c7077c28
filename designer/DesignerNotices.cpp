/*
 * Holds the wording and layout of the designers' notices as constant tables and draws them on the
 * text screen. A notice is looked up by its enum value, its blocks are printed row by row with the
 * caller's texts put into the "{}" lines, and its entry then decides whether a key is awaited and
 * what the key leaves behind. `printNotice` only draws, while `showNotice` also waits and cleans
 * up. The legend and the window overflow message at the foot of the screen are drawn directly,
 * outside the table.
 */
#include "DesignerNotices.h"

#include <array>
#include <string>

#include "Check.h"
#include "DesignerPanels.h"
#include "Layout.h"

namespace designer {
namespace {

// Lines of a notice, printed one per row from `row` down at `col`. A line ""
// leaves its row as it stands; a line with "{}" takes the next fill.
struct NoticeBlock {
    int row;
    int col;
    // A view only: the lines must live in static storage, as the constant arrays below do.
    std::span<const std::string_view> lines;
};

// What the key a notice waits for leaves: the notice, its rows blanked, or
// the right panel grey between two pixel rows.
enum class AfterKey { Stays, Blanked, Greyed };

// The defaults describe the simplest notice: printed, no key awaited, left standing. `afterKey`
// has no effect unless `waits` is set, and the grey rows none unless it is Greyed. A typed row of
// 0 means that the notice is no prompt.
struct NoticeEntry {
    std::span<const NoticeBlock> blocks;
    bool waits = false;
    AfterKey afterKey = AfterKey::Stays;
    int greyTop = 0, greyBottom = 0; // pixel rows, for AfterKey::Greyed
    bool greysPanelFirst = false;    // the whole right panel grey before the lines
    TypedPlace typed = {};           // a prompt: where its value is typed
};

constexpr int kCol = kPanelColumn;
constexpr std::string_view b = console::kBlank13; // b stands for 13 blanks, as in the tables
// Nine blanks, for the archive notices that stand two columns further in.
constexpr std::string_view b9 = "         ";
constexpr std::string_view kLeft = ""; // a row left as it stands
constexpr std::string_view kFill = "{}";

// The words of the notices that wait, said once.
constexpr std::string_view kPressA = "  PULSE UNA  ", kKey = "    TECLA    ";
constexpr std::string_view kCouldNot = "  NO SE PUDO ";
constexpr std::string_view kArchivePressKey[] = {"pulse tecla", "para seguir"};

// The archive's notices stand under the name box and are greyed away to pixel row 220.
constexpr int kArchiveNoticeRow = 15, kArchiveGreyBottom = 220;

// The column notices of the design entry (rows 30 to 46): what must be typed.
constexpr std::string_view kMustEnter[] = {b, b, "   DEBERA    ", b, " INTRODUCIR  ", b};
constexpr std::string_view kNonZeroWords[] = {"     UN      ",
                                              b,
                                              "    DATO     ",
                                              b,
                                              "  DISTINTO   ",
                                              b,
                                              "     DE      ",
                                              b,
                                              "    CERO     ",
                                              b,
                                              b};
constexpr std::string_view kHigherWords[] = {"     UN      ",
                                             b,
                                             "    VALOR    ",
                                             b,
                                             "  MAS ALTO   ",
                                             b,
                                             "  QUE EL     ",
                                             b,
                                             "  ANTERIOR   ",
                                             b,
                                             b};
constexpr std::string_view kPowerWords[] = {"     LA      ",
                                            b,
                                            "  POTENCIA   ",
                                            b,
                                            "  A MANEJAR  ",
                                            b,
                                            "    EN LA    ",
                                            b,
                                            "    CARGA    ",
                                            b,
                                            b};
constexpr std::string_view kLowestWords[] = {"     EL      ",
                                             b,
                                             "    VALOR    ",
                                             b,
                                             "  MAS BAJO   ",
                                             b,
                                             "     DE      ",
                                             b,
                                             "  TENSION    ",
                                             b,
                                             b};
// The six common lines fill rows 30 to 35 and the eleven particular ones rows 36 to 46. A line
// added to the first array would be overprinted by the second block unless its start moves as
// well.
constexpr NoticeBlock kNonZero[] = {{30, kCol, kMustEnter}, {36, kCol, kNonZeroWords}};
constexpr NoticeBlock kHigher[] = {{30, kCol, kMustEnter}, {36, kCol, kHigherWords}};
constexpr NoticeBlock kPower[] = {{30, kCol, kMustEnter}, {36, kCol, kPowerWords}};
constexpr NoticeBlock kLowest[] = {{30, kCol, kMustEnter}, {36, kCol, kLowestWords}};

// Seventeen lines, so the notice covers rows 30 to 46 like the other column notices and leaves no
// words of an earlier one below its own.
constexpr std::string_view kTooLongLines[] = {
    b, b, kEntryTooLongLines[0], b, kEntryTooLongLines[1], b, b, b, b, b, b, b, b, b, b, b, b};
constexpr NoticeBlock kTooLong[] = {{30, kCol, kTooLongLines}};

constexpr std::string_view kNormalValueLines[] = {
    b, " VAL.NORMAL. ", b, kLeft, b, " B = 8 a 15  ", b, kLeft,
    b, " Ph=.8 a 4.2 ", b, kLeft, b, " Di = 2 a 5  ", b};
// The rows left as they stand are 15, 19 and 23, which separates the title and the three ranges
// into four boxes of three rows.
constexpr NoticeBlock kNormalValues[] = {{12, kCol, kNormalValueLines}};

constexpr std::string_view kWaitLines[] = {b, " UN MOMENTO! ", b, "    ESTOY    ",
                                           b, "  AJUSTANDO  ", b, "   MAXIMO    ",
                                           b, " RENDIMIENTO ", b};
constexpr NoticeBlock kWait[] = {{35, kCol, kWaitLines}};

constexpr std::string_view kBlankLine[] = {b};
constexpr std::string_view kBalanceHeading[] = {"  EQUILIBRIO ", " Cu/Fe NO    ", "  ALCANZADO  ",
                                                kFill};
constexpr std::string_view kBalanceShown[] = {" SE MUESTRA  ", " LA MEJOR    ", " APROXIMACION"};
// Blocks follow each other without a gap: blank row 19, heading on 20 to 23, blank row 24,
// remainder on 25 to 27. The reason for stopping takes the fill on row 23.
constexpr NoticeBlock kBalance[] = {{19, kCol, kBlankLine},
                                    {20, kCol, kBalanceHeading},
                                    {24, kCol, kBlankLine},
                                    {25, kCol, kBalanceShown}};
// The same words without the blank rows, on rows 11 to 17. Its fill is still the fourth line of
// the heading, so both forms take the same single text.
constexpr NoticeBlock kBalanceCompact[] = {{11, kCol, kBalanceHeading}, {15, kCol, kBalanceShown}};

constexpr std::string_view kNewValueLines[] = {b, " ENTRE NUEVO ", kFill, b, b, b};
// The name of the value goes to row 14. Typing happens on row 16, one of the three rows blanked
// below it, so no old text stands behind the input.
constexpr NoticeBlock kNewValue[] = {{12, kCol, kNewValueLines}};

constexpr std::string_view kStackHeightLines[] = {" APILADO:F10 ", b};
constexpr NoticeBlock kStackHeight[] = {{45, kCol, kStackHeightLines}};

constexpr std::string_view kBadNameLines[] = {b,
                                              b,
                                              "   NOMBRE    ",
                                              b,
                                              "  NO VALIDO  ",
                                              b,
                                              "  USE SOLO   ",
                                              b,
                                              "   LETRAS,   ",
                                              b,
                                              "   CIFRAS,   ",
                                              b,
                                              " BLANCOS, _  ",
                                              b,
                                              "    Y -      ",
                                              b,
                                              b};
constexpr NoticeBlock kBadName[] = {{30, kCol, kBadNameLines}};

constexpr std::string_view kNonFiniteLines[] = {
    b, b, " VALOR NO    ", b, " FINITO:     ", b, "     {}", b,
    b, b, " NO SE GUARDA", b, kPressA,         b, kKey,      b,
    b};
constexpr NoticeBlock kNonFinite[] = {{30, kCol, kNonFiniteLines}};

// A failed save: what could not be done, why, and the key.
constexpr std::string_view kSaveFailedLines[] = {
    b, b, kCouldNot, b, "   GUARDAR   ", b, "  EL DISEÑO  ", b};
constexpr std::string_view kDiskOrPermissions[] = {"  (DISCO O   ", b, "  PERMISOS)  "};
constexpr std::string_view kIndexInUse[] = {"  (ARCHIVO   ", b, "   EN USO)   "};
constexpr std::string_view kPressAKeyLines[] = {b, kPressA, b, kKey, b, b};
// The three blocks fill rows 30 to 37, 38 to 40 and 41 to 46. Only the middle one differs between
// the two failures, so a replacement reason must also have three lines.
constexpr NoticeBlock kSaveFailed[] = {
    {30, kCol, kSaveFailedLines}, {38, kCol, kDiskOrPermissions}, {41, kCol, kPressAKeyLines}};
constexpr NoticeBlock kSaveInUse[] = {
    {30, kCol, kSaveFailedLines}, {38, kCol, kIndexInUse}, {41, kCol, kPressAKeyLines}};

constexpr std::string_view kSavedLines[] = {b,
                                            b,
                                            " GUARDADO EN ",
                                            b,
                                            " {}",
                                            b,
                                            " {}",
                                            b,
                                            b,
                                            " PULSE TECLA ",
                                            " PARA SALIR  ",
                                            b,
                                            b,
                                            " F1: MENU    ",
                                            " F11: NUEVO  ",
                                            b,
                                            b};
// The heading of the value keys above it goes too: they no longer change the design.
constexpr std::string_view kValueKeysHeading[] = {b, b};
// The fills are the file name on row 34 and the replacement word on row 36. The second block
// blanks rows 28 and 29, above the first; blocks need not be in screen order, but fills are taken
// in the order the blocks are listed.
constexpr NoticeBlock kSaved[] = {{30, kCol, kSavedLines}, {28, kCol, kValueKeysHeading}};
constexpr std::string_view kReplaced = "REEMPLAZADO";

constexpr std::string_view kPrintedLines[] = {b,     " IMPRESO EN: ", b,    " {}", " {}",
                                              " {}", kPressA,         kKey, b};
// Three fills, on rows 15 to 17, in the order text sheet, picture, PDF page. An empty one leaves a
// blank row.
constexpr NoticeBlock kPrinted[] = {{12, kCol, kPrintedLines}};
constexpr std::string_view kPrintFailedLines[] = {b,    kCouldNot, "  IMPRIMIR   ", b, kPressA,
                                                  kKey, b};
constexpr NoticeBlock kPrintFailed[] = {{12, kCol, kPrintFailedLines}};

constexpr std::string_view kNotFoundWords[] = {b9, " ARCHIVO ", b9, "   NO    ",
                                               b9, " EXISTE  ", b9};
constexpr std::string_view kDamagedWords[] = {b9, " ARCHIVO ", b9, " DAÑADO  ", b9, b9, b9};
constexpr std::string_view kDeleteFailedWords[] = {b9, "  NO SE  ", b9, "  PUDO   ",
                                                   b9, " BORRAR  ", b9};
// Seven lines from row 15 end on row 21, and the request for a key stands on rows 23 and 24. The
// archive notices built this way share that second block.
constexpr NoticeBlock kNotFound[] = {{kArchiveNoticeRow, kCol + 2, kNotFoundWords},
                                     {23, kCol + 1, kArchivePressKey}};
constexpr NoticeBlock kDamaged[] = {{kArchiveNoticeRow, kCol + 2, kDamagedWords},
                                    {23, kCol + 1, kArchivePressKey}};
constexpr NoticeBlock kDeleteFailed[] = {{kArchiveNoticeRow, kCol + 2, kDeleteFailedWords},
                                         {23, kCol + 1, kArchivePressKey}};
constexpr std::string_view kInUseWords[] = {b9, " EN USO: ", b9, "  NO SE  ", b9, " BORRÓ   ", b9};
constexpr NoticeBlock kArchiveInUse[] = {{kArchiveNoticeRow, kCol + 2, kInUseWords},
                                         {23, kCol + 1, kArchivePressKey}};
constexpr std::string_view kArchiveTooLongLines[] = {b, kEntryTooLongLines[0], b,
                                                     kEntryTooLongLines[1], b};
constexpr NoticeBlock kArchiveTooLong[] = {{kArchiveNoticeRow, kCol, kArchiveTooLongLines},
                                           {23, kCol + 1, kArchivePressKey}};

constexpr std::string_view kDeletePromptLines[] = {
    b, " ENTRE ARCH. ", b, "      A      ", b, "   BORRAR    ", b, b, b, b};
// Ten lines, rows 25 to 34. The trailing blank ones clear the place on row 33 where the name is
// typed.
constexpr NoticeBlock kDeletePrompt[] = {{25, kCol, kDeletePromptLines}};

constexpr std::string_view kPageWaitLines[] = {" Pulse tecla ", " para seguir "};
constexpr NoticeBlock kPageWait[] = {{26, kCol, kPageWaitLines}};

// The table: each notice, its lines, whether it waits and what its key leaves.
struct TableRow {
    Notice notice;
    NoticeEntry entry;
};
// These helpers fill NoticeEntry by position, so a field inserted or moved in that struct must be
// followed in all three of them.
constexpr NoticeEntry waitsThenGreys(std::span<const NoticeBlock> blocks, int top, int bottom) {
    return {blocks, true, AfterKey::Greyed, top, bottom};
}
constexpr NoticeEntry prompt(std::span<const NoticeBlock> blocks, TypedPlace typed) {
    return {blocks, false, AfterKey::Stays, 0, 0, false, typed};
}
// The whole panel is greyed before the lines are printed, so nothing that stood there shows around
// the result. After the key the notice stays.
constexpr NoticeEntry printedThenWaits(std::span<const NoticeBlock> blocks) {
    return {blocks, true, AfterKey::Stays, 0, 0, true};
}
constexpr int kGreyTop = kRightPanel.y1;
// Rows are found by their notice, not by position, so their order is free. With two rows for the
// same notice the first would be used.
constexpr TableRow kTable[] = {
    {Notice::NonZero, {kNonZero}},
    {Notice::HigherValue, {kHigher, true, AfterKey::Blanked}},
    {Notice::PowerNeeded, {kPower}},
    {Notice::LowestVoltage, {kLowest}},
    {Notice::EntryTooLong, {kTooLong}},
    {Notice::NormalValues, {kNormalValues}},
    {Notice::Wait, {kWait}},
    {Notice::BalanceStopped, {kBalance}},
    {Notice::BalanceStoppedCompact, {kBalanceCompact}},
    {Notice::NewValue, prompt(kNewValue, {16, kCol})},
    {Notice::StackHeightKey, {kStackHeight}},
    {Notice::BadName, {kBadName}},
    {Notice::NonFinite, {kNonFinite, true}},
    {Notice::SaveFailed, {kSaveFailed, true}},
    {Notice::IndexInUse, {kSaveInUse, true}},
    {Notice::Saved, {kSaved, true}},
    {Notice::Printed, printedThenWaits(kPrinted)},
    {Notice::PrintFailed, printedThenWaits(kPrintFailed)},
    {Notice::ArchiveNotFound, waitsThenGreys(kNotFound, kGreyTop, kArchiveGreyBottom)},
    {Notice::ArchiveDamaged, waitsThenGreys(kDamaged, kGreyTop, kArchiveGreyBottom)},
    {Notice::ArchiveDeleteFailed, waitsThenGreys(kDeleteFailed, kGreyTop, kArchiveGreyBottom)},
    {Notice::ArchiveIndexInUse, waitsThenGreys(kArchiveInUse, kGreyTop, kArchiveGreyBottom)},
    // Rows 15 to 24 only: the delete prompt starts on row 25.
    {Notice::ArchiveEntryTooLong,
     waitsThenGreys(kArchiveTooLong, 8 * (kArchiveNoticeRow - 1), 8 * 24 - 1)},
    {Notice::ArchiveDeletePrompt, prompt(kDeletePrompt, {33, kCol + 2})},
    {Notice::ArchivePageWait, waitsThenGreys(kPageWait, kGreyTop, 240)},
};

// There is no fallback entry: a notice added to the enum without a row here ends in the failed
// check when it is first shown. The reference stays valid, as the table is constant and static.
const NoticeEntry& entryOf(Notice notice) {
    for (const TableRow& row : kTable)
        if (row.notice == notice)
            return row.entry;
    console::checkFailed(__FILE__, __LINE__, "every notice has its row in the table");
}

} // namespace

void printNotice(console::Screen& screen, Notice notice,
                 std::initializer_list<std::string_view> fills) {
    const NoticeEntry& entry = entryOf(notice);
    if (entry.greysPanelFirst)
        greyRightPanel(screen);
    // One iterator serves all blocks, so a fill used in one block is not offered again in the
    // next.
    auto fill = fills.begin();
    for (const NoticeBlock& block : entry.blocks) {
        int row = block.row;
        for (std::string_view line : block.lines) {
            const auto at = line.find(kFill);
            if (at != std::string_view::npos) {
                // Only the first "{}" of a line is replaced. When the fills run out the mark is
                // still removed, so the braces never reach the screen.
                std::string filled(line.substr(0, at));
                if (fill != fills.end())
                    filled += *fill++;
                filled += line.substr(at + kFill.size());
                // Padding to the panel width wipes what a longer earlier text left in the row, and
                // cutting keeps a long fill such as a file name from running past the panel.
                filled.resize(kPanelWidth, ' ');
                screen.printAt(row, block.col, filled);
            } else if (!line.empty()) {
                screen.printAt(row, block.col, line);
            }
            // Counted for empty lines too; otherwise a row left as it stands would pull the
            // following lines up.
            ++row;
        }
    }
    // Done after all printing, so that the cursor ends at the place for typing and not behind the
    // last line.
    if (entry.typed.row > 0)
        screen.moveCursor(entry.typed.row, entry.typed.col);
}

void showNotice(console::Console& keys, Notice notice,
                std::initializer_list<std::string_view> fills) {
    printNotice(keys.screen(), notice, fills);
    const NoticeEntry& entry = entryOf(notice);
    if (!entry.waits)
        return;
    // The notice is already on the screen here, and cleaning up begins only once a key has come.
    keys.waitKey();
    if (entry.afterKey == AfterKey::Blanked) {
        // Overwrites each row with as many blanks as its line in the table has characters. A "{}"
        // line would be measured before filling, so this ending suits notices without fills, such
        // as HigherValue.
        for (const NoticeBlock& block : entry.blocks)
            for (std::size_t i = 0; i < block.lines.size(); ++i)
                keys.screen().printAt(block.row + static_cast<int>(i), block.col,
                                      std::string(block.lines[i].size(), ' '));
    } else if (entry.afterKey == AfterKey::Greyed) {
        greyRightPanel(keys.screen(), entry.greyTop, entry.greyBottom);
    }
}

// Lets the code that reads the input use the same place the prompt put the cursor at, so the two
// cannot drift apart. A notice that is no prompt gives the empty default.
TypedPlace typedPlace(Notice prompt) {
    return entryOf(prompt).typed;
}

void nonFiniteNotice(console::Console& keys, std::string_view symbol) {
    showNotice(keys, Notice::NonFinite, {symbol});
}

void savedNotice(console::Console& keys, std::string_view fileName, bool replaced) {
    // The second fill is passed even when nothing was replaced: an empty text turns its row into
    // blanks.
    showNotice(keys, Notice::Saved, {fileName, replaced ? kReplaced : std::string_view()});
}

void balanceStoppedNotice(console::Screen& screen, Notice notice, BalanceEnd why) {
    // Stands for every end other than the two tested below. The reasons are thirteen characters
    // wide, with their own blanks to centre them under the heading.
    std::string_view reason = "(MAX.PASADAS)";
    if (why == BalanceEnd::Oscillating)
        reason = "  (OSCILA)   ";
    else if (why == BalanceEnd::SectionTooSmall)
        reason = " (SFe MINIMA)";
    printNotice(screen, notice, {reason});
}

void printedNotice(console::Console& keys, std::string_view textSheet, std::string_view picture,
                   std::string_view pdfPage) {
    showNotice(keys, Notice::Printed, {textSheet, picture, pdfPage});
}

void printLayoutInstructions(console::Screen& screen) {
    static constexpr console::Label kInstructions[] = {
        {20, 20, " LUEGO QUE SE ARME LA PANTALLA PULSE : Print Screen "},
        {30, 20, " Para volver a la pantalla original pulse una tecla"},
        {60, 3, " Pulse una tecla para seguir"},
    };
    console::printLabels(screen, kInstructions);
}

// Starts at the pixel row where the greying of most archive notices ends.
void clearNoticeArea(console::Screen& screen) {
    greyRightPanel(screen, 220);
}

namespace {

// One blanked row of the lower band. Views of it are placed in the list of lines below, so it has
// to outlive the calls that print them.
const std::string kBlank83(83, ' ');

constexpr std::array<std::string_view, 4> kAutotransformerLegend = {
    " W=Potencia de la carga / B=induccion de trabajo / Ph=perdidas en hierro /Di=",
    " densidad de corriente en los bobinados /Ee1=Tension mas baja de entrada ",
    "  $Cu=precio cobre   /   KFe=peso del hierro   /   IPr=corriente primario ",
    " SCu=superficie ocupada por los arrolamientos en la ventana / SFe=secc.nucleo"};
// Its last two lines are those of the other legend, so that one must be defined first, and a
// change to them shows in both families.
constexpr std::array<std::string_view, 4> kTransformerLegend = {
    " Ep=tension primario / B=induccion de trabajo / Ph=perdidas en hierro /Di=  ",
    " densidad de corriente en los bobinados /Es=tension secundario /Is=corr.sec ",
    kAutotransformerLegend[2], kAutotransformerLegend[3]};

} // namespace

// Only draws: the line asks for a key, but waiting for it and then calling `restoreLegend` is left
// to the caller.
void windowOverflowNotice(console::Screen& screen) {
    // A white field over the band, which the black cells of the lines then cover.
    static constexpr console::Panel kWhiteField = {5, 385, 632, 455, 15, true};
    console::drawPanel(screen, kWhiteField);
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
    // Nine lines from row 49, the rows 49 to 57 that `restoreLegend` blanks. A longer message
    // would need that range extended too.
    console::printColumn(screen, 49, 1, lines);
}

void helpLegend(console::Screen& screen, DesignerFamily family) {
    const auto& lines =
        family == DesignerFamily::Autotransformer ? kAutotransformerLegend : kTransformerLegend;
    // Each legend line has its own starting column; the last begins one column further left. The
    // lines go on rows 50, 52, 54 and 56, leaving a row between them.
    const int cols[] = {3, 3, 3, 2};
    for (int i = 0; i < 4; ++i)
        screen.printAt(50 + 2 * i, cols[i], lines[i]);
}

// The order is needed: the blanks remove the overflow message, the frame is drawn over the cleared
// band, and the text comes last. Blanking after the frame would wipe the parts of it inside these
// rows.
void restoreLegend(console::Screen& screen, DesignerFamily family) {
    for (int row = 49; row <= 57; ++row)
        screen.printAt(row, 1, kBlank83);
    console::drawPanel(screen, kLegendFrame);
    helpLegend(screen, family);
}

} // namespace designer
