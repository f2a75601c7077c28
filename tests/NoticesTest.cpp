/*
 * Draws the designer's notices, prompts and legends on an in-memory screen and compares both the
 * text cells and the pixels. Pixels are needed because a blank cell reads the same whether it is
 * black or grey panel. Several tests paint an area grey first, so that whatever a notice covers
 * stands out. Tests that wait for a key run inside a console fed with a single key by a headless
 * device.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DesignerNotices.h"
#include "DesignerPanels.h"
#include "HeadlessDevice.h"

using console::Screen;

namespace {

// The notices print lines of 13 characters from column 66, so this is one empty line, columns 66
// to 78.
const std::string kBlank13(13, ' ');

TEST(ColumnNotices, WordsAtTheirRows) {
    // The five words stand on every second row: 36, 38, 40, 42 and 44.
    struct Case {
        designer::Notice notice;
        const char* words[5];
    } cases[] = {
        {designer::Notice::NonZero,
         {"     UN      ", "    DATO     ", "  DISTINTO   ", "     DE      ", "    CERO     "}},
        {designer::Notice::HigherValue,
         {"     UN      ", "    VALOR    ", "  MAS ALTO   ", "  QUE EL     ", "  ANTERIOR   "}},
        {designer::Notice::PowerNeeded,
         {"     LA      ", "  POTENCIA   ", "  A MANEJAR  ", "    EN LA    ", "    CARGA    "}},
        {designer::Notice::LowestVoltage,
         {"     EL      ", "    VALOR    ", "  MAS BAJO   ", "     DE      ", "  TENSION    "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.notice));
        Screen s;
        // Fills the whole screen with colour 7, so that a pixel the notice does not touch stays 7.
        s.drawBox(0, 0, 639, 479, 7, true);
        designer::printNotice(s, c.notice);
        EXPECT_EQ(s.textAt(32, 66, 13), "   DEBERA    ");
        EXPECT_EQ(s.textAt(34, 66, 13), " INTRODUCIR  ");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(s.textAt(36 + 2 * i, 66, 13), c.words[i]);
        for (int row : {30, 31, 33, 35, 45, 46})
            EXPECT_EQ(s.textAt(row, 66, 13), kBlank13);
        // A black block: the blank rows are printed cells, not grey panel.
        EXPECT_EQ(s.picture().at(8 * 65, 8 * 45), 0);
        // Row r covers pixel rows 8 * (r - 1) to 8 * r - 1. So 360 is the top of row 46, the last
        // of the block, and 368 the top of row 47, grey again.
        EXPECT_EQ(s.picture().at(8 * 65, 8 * 46), 7);
    }
}

TEST(ClearNoticeArea, RepaintsTheLowerRightPanelGrey) {
    Screen s;
    designer::printNotice(s, designer::Notice::NonZero);
    s.printAt(28, 66, " MOVER VALOR ");
    s.printAt(27, 66, " kept        ");
    designer::clearNoticeArea(s);
    EXPECT_EQ(s.textAt(38, 66, 13), kBlank13);
    EXPECT_EQ(s.textAt(28, 66, 13), kBlank13); // row 28 lies below pixel row 220
    EXPECT_EQ(s.textAt(27, 66, 13), " kept        ");
    // This pixel lies in row 38, where the notice had printed black cells: the area is painted as
    // panel, not merely blanked.
    EXPECT_EQ(s.picture().at(520, 300), 7);
}

TEST(WindowOverflowNotice, BlackBandWithItsThreeLinesAndRestore) {
    Screen s;
    // Puts the legend there first, so that the band has a box and text to cover.
    designer::restoreLegend(s, designer::DesignerFamily::Autotransformer);
    designer::windowOverflowNotice(s);
    EXPECT_EQ(s.textAt(50, 1, 80),
              "   ESTE CALCULO TIENE UN PROBLEMA : LOS ARROLLAMIENTOS NO ENTRAN EN LA VENTANA  ");
    EXPECT_EQ(s.textAt(52, 1, 80),
              "   QUE CORRESPONDE AL NULEO POR SU POTENCIA. DEBERA CAMBIAR EL VALOR DE ALGUNO  ");
    EXPECT_EQ(s.textAt(54, 1, 80),
              "   DE LOS PARAMETROS INICIALES , POR EJ.: AUMENTAR Di, B o BAJAR Ph             ");
    EXPECT_EQ(s.textAt(56, 44, 31), "Pulse una tecla para continuar ");
    // The rows between the text lines are part of the band and must have lost any legend text.
    for (int row : {49, 51, 53, 55, 57})
        EXPECT_EQ(s.textAt(row, 1, 80), std::string(80, ' '));
    EXPECT_EQ(s.textAt(58, 1, 3), "   ");
    // Only black cells and white text in the band: the white box is covered.
    EXPECT_EQ(s.picture().at(10, 8 * 48 + 3), 0);
    designer::restoreLegend(s, designer::DesignerFamily::Autotransformer);
    EXPECT_EQ(s.textAt(50, 3, 77),
              " W=Potencia de la carga / B=induccion de trabajo / Ph=perdidas en hierro /Di=");
    EXPECT_EQ(s.textAt(56, 2, 77),
              " SCu=superficie ocupada por los arrolamientos en la ventana / SFe=secc.nucleo");
    EXPECT_EQ(s.textAt(51, 1, 80), std::string(80, ' '));
    EXPECT_EQ(s.picture().at(5, 459), 15); // the frame is back
}

// The pixels of the legend band, rows 49 to 58 and the frame below them.
std::vector<std::uint8_t> legendBand(const Screen& s) {
    // Starts at pixel row 384, the top of row 49, and runs to the bottom edge.
    std::vector<std::uint8_t> band;
    for (int y = 8 * 48; y < console::Framebuffer::kHeight; ++y)
        for (int x = 0; x < console::Framebuffer::kWidth; ++x)
            band.push_back(s.picture().at(x, y));
    return band;
}

TEST(WindowOverflowNotice, BandIsBlackButItsTextAndTheLegendComesBackAsFirstDrawn) {
    for (auto family :
         {designer::DesignerFamily::Autotransformer, designer::DesignerFamily::Transformer}) {
        Screen s;
        designer::drawDesignerPanels(s);
        designer::helpLegend(s, family);
        // Taken before the notice, from the full panels, as the picture the restored legend has to
        // match.
        const auto firstDrawn = legendBand(s);
        designer::windowOverflowNotice(s);
        for (int row = 49; row <= 57; ++row) {
            // Text stands on the even rows, 50 to 56. On the odd ones even a white pixel is a
            // leftover of the legend.
            const bool blankLine = row % 2 == 1;
            for (int y = 8 * (row - 1); y < 8 * row; ++y)
                for (int x = 0; x < console::Framebuffer::kWidth; ++x) {
                    const int colour = s.picture().at(x, y);
                    // ASSERT stops at the first wrong pixel; a leftover box would otherwise report
                    // thousands.
                    ASSERT_TRUE(colour == 0 || (!blankLine && colour == 15))
                        << "row " << row << " pixel (" << x << ", " << y << ") is " << colour;
                }
        }
        designer::restoreLegend(s, family);
        // Compared as a plain truth value, so that a failure does not print the pixel lists.
        EXPECT_TRUE(legendBand(s) == firstDrawn);
    }
}

TEST(TransformerLegend, HasItsOwnFirstLines) {
    Screen s;
    // Row 50 opens with Ep here, where the autotransformer legend has W.
    designer::helpLegend(s, designer::DesignerFamily::Transformer);
    EXPECT_EQ(s.textAt(50, 3, 76),
              " Ep=tension primario / B=induccion de trabajo / Ph=perdidas en hierro /Di=  ");
    EXPECT_EQ(s.textAt(52, 3, 76),
              " densidad de corriente en los bobinados /Es=tension secundario /Is=corr.sec ");
}

TEST(NewValuePrompt, LinesAndCursor) {
    Screen s;
    // The fill is the whole second line, 13 characters with its own spaces.
    designer::printNotice(s, designer::Notice::NewValue, {"  VALOR SFe  "});
    EXPECT_EQ(s.textAt(13, 66, 13), " ENTRE NUEVO ");
    EXPECT_EQ(s.textAt(14, 66, 13), "  VALOR SFe  ");
    // The cursor is left at the panel's text margin, two rows below the fill.
    EXPECT_EQ(s.cursorRow(), 16);
    EXPECT_EQ(s.cursorColumn(), 66);
}

TEST(HigherValueNotice, WaitsThenLeavesBlackBlanks) {
    // One ordinary key, which ends the notice's wait.
    frontend::HeadlessDevice device({console::Key::typed(U'x')});
    console::Console console(device);
    console::Screen& s = console.screen();
    // Grey under the notice, so that the black left behind can be told from a repainted panel.
    s.drawBox(513, 75, 632, 380, 7, true);
    console.run([&] { designer::showNotice(console, designer::Notice::HigherValue); });
    for (int row = 30; row <= 46; ++row)
        EXPECT_EQ(s.textAt(row, 66, 13), kBlank13);
    EXPECT_EQ(s.picture().at(8 * 65, 8 * 37), 0); // black, not grey
}

TEST(HigherValueNotice, AFunctionKeyEndsTheWaitAndItsHandlerRuns) {
    // A function key with a handler, in place of the ordinary key above.
    frontend::HeadlessDevice device({console::Key::fn(11)});
    console::Console console(device);
    bool handled = false;
    console.onFunctionKey(11, [&] { handled = true; });
    console.run([&] { designer::showNotice(console, designer::Notice::HigherValue); });
    EXPECT_TRUE(handled);
    // The words still standing tell this ending from the ordinary one, which blanks rows 30 to 46.
    EXPECT_EQ(console.screen().textAt(40, 66, 13), "  MAS ALTO   "); // not erased
}

// Every notice and prompt of the table stands inside the right panel.
TEST(PanelNotices, EveryOneStaysInsideTheRightPanel) {
    // Relies on the notices being numbered from 0 without gaps and on ArchivePageWait being the
    // last. One added after it would not be tested until this bound is moved.
    for (int n = 0; n <= static_cast<int>(designer::Notice::ArchivePageWait); ++n) {
        SCOPED_TRACE(n);
        Screen s;
        s.drawBox(0, 0, 639, 479, 7, true);
        // Three fills are given to each notice, whether or not its text has places for them.
        designer::printNotice(s, static_cast<designer::Notice>(n), {"X", "Y", "Z"});
        const console::Panel& panel = designer::kRightPanel;
        int changed = 0, outside = 0;
        for (int y = 0; y < console::Framebuffer::kHeight; ++y)
            for (int x = 0; x < console::Framebuffer::kWidth; ++x)
                if (s.picture().at(x, y) != 7) {
                    ++changed;
                    // The comparison adds 0 or 1. The panel's edges belong to it, so a pixel at x2
                    // or y2 is still inside.
                    outside += x < panel.x1 || x > panel.x2 || y < panel.y1 || y > panel.y2;
                }
        // Without this, a notice that draws nothing would pass.
        EXPECT_GT(changed, 0);
        EXPECT_EQ(outside, 0);
    }
}

TEST(PanelNotices, EachFillTakesItsLineOf13Characters) {
    // Each row checks one line of the notice. The long name shows the cut: after the leading space
    // 12 characters fit, so ABCDEFGHIJKLMNOP ends at L.
    struct Case {
        const char* what;
        designer::Notice notice;
        // One to three fills: with none, the last branch below would read past the end.
        std::vector<std::string_view> fills;
        int row;
        const char* line;
    } cases[] = {
        {"the symbol", designer::Notice::NonFinite, {"Ph"}, 36, "     Ph      "},
        {"the file saved",
         designer::Notice::Saved,
         {"TR1.ARF", "REEMPLAZADO"},
         34,
         " TR1.ARF     "},
        {"replaced", designer::Notice::Saved, {"TR1.ARF", "REEMPLAZADO"}, 36, " REEMPLAZADO "},
        {"not replaced", designer::Notice::Saved, {"TR1.ARF", ""}, 36, "             "},
        {"a long name cut", designer::Notice::Saved, {"ABCDEFGHIJKLMNOP", ""}, 34, " ABCDEFGHIJKL"},
        {"no PDF page",
         designer::Notice::Printed,
         {"HOJA0001.TXT", "HOJA0001.PNG", ""},
         17,
         "             "},
        {"the value line", designer::Notice::NewValue, {"  VALOR W    "}, 14, "  VALOR W    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A braced list has its length fixed where it is written, hence one call for each number
        // of fills.
        Screen s;
        if (c.fills.size() == 1)
            designer::printNotice(s, c.notice, {c.fills[0]});
        else if (c.fills.size() == 2)
            designer::printNotice(s, c.notice, {c.fills[0], c.fills[1]});
        else
            designer::printNotice(s, c.notice, {c.fills[0], c.fills[1], c.fills[2]});
        EXPECT_EQ(s.textAt(c.row, 66, 13), c.line);
    }
}

// The archive's notices wait, then give the panel under the name box back its
// grey; the one of a long name only down to the delete prompt, which stays.
TEST(PanelNotices, AnArchiveNoticeGreysWhatItCoveredAfterTheKey) {
    struct Case {
        designer::Notice notice;
        int greyedRow; // a row the key greys again
        int keptRow;   // a row below that keeps its text
    } cases[] = {{designer::Notice::ArchiveNotFound, 23, 29},
                 {designer::Notice::ArchiveEntryTooLong, 16, 25},
                 {designer::Notice::ArchivePageWait, 26, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.greyedRow);
        frontend::HeadlessDevice device({console::Key::typed(U'x')});
        console::Console console(device);
        Screen& s = console.screen();
        s.drawBox(513, 75, 632, 380, 7, true);
        // Printed before the notice, so it survives only if neither the notice nor the greying
        // after the key reaches this row.
        s.printAt(c.keptRow, 66, " kept        ");
        console.run([&] { designer::showNotice(console, c.notice); });
        EXPECT_EQ(s.textAt(c.greyedRow, 66, 13), kBlank13);
        // The middle of the row in height: for row 23 this is pixel row 180, within 176 to 183.
        // Colour 7 shows panel grey and not the notice's black.
        EXPECT_EQ(s.picture().at(8 * 66, 8 * c.greyedRow - 4), 7);
        EXPECT_EQ(s.textAt(c.keptRow, 66, 13), " kept        ");
    }
}

} // namespace
