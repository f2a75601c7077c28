#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DesignerNotices.h"
#include "DesignerPanels.h"
#include "HeadlessDevice.h"

using console::Screen;

namespace {

const std::string kBlank13(13, ' ');

TEST(ColumnNotices, WordsAtTheirRows) {
    struct Case {
        designer::ColumnNotice notice;
        const char* words[5];
    } cases[] = {
        {designer::ColumnNotice::NonZero,
         {"     UN      ", "    DATO     ", "  DISTINTO   ", "     DE      ", "    CERO     "}},
        {designer::ColumnNotice::HigherValue,
         {"     UN      ", "    VALOR    ", "  MAS ALTO   ", "  QUE EL     ", "  ANTERIOR   "}},
        {designer::ColumnNotice::PowerNeeded,
         {"     LA      ", "  POTENCIA   ", "  A MANEJAR  ", "    EN LA    ", "    CARGA    "}},
        {designer::ColumnNotice::LowestVoltage,
         {"     EL      ", "    VALOR    ", "  MAS BAJO   ", "     DE      ", "  TENSION    "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.notice));
        Screen s;
        s.drawBox(0, 0, 639, 479, 7, true);
        designer::showColumnNotice(s, c.notice);
        EXPECT_EQ(s.textAt(32, 66, 13), "   DEBERA    ");
        EXPECT_EQ(s.textAt(34, 66, 13), " INTRODUCIR  ");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(s.textAt(36 + 2 * i, 66, 13), c.words[i]);
        for (int row : {30, 31, 33, 35, 45, 46})
            EXPECT_EQ(s.textAt(row, 66, 13), kBlank13);
        // A black block: the blank rows are printed cells, not grey panel.
        EXPECT_EQ(s.picture().at(8 * 65, 8 * 45), 0);
        EXPECT_EQ(s.picture().at(8 * 65, 8 * 46), 7);
    }
}

TEST(ClearNoticeArea, RepaintsTheLowerRightPanelGrey) {
    Screen s;
    designer::nonZeroNotice(s);
    s.printAt(28, 66, " MOVER VALOR ");
    s.printAt(27, 66, " kept        ");
    designer::clearNoticeArea(s);
    EXPECT_EQ(s.textAt(38, 66, 13), kBlank13);
    EXPECT_EQ(s.textAt(28, 66, 13), kBlank13); // row 28 lies below pixel row 220
    EXPECT_EQ(s.textAt(27, 66, 13), " kept        ");
    EXPECT_EQ(s.picture().at(520, 300), 7);
}

TEST(WindowOverflowNotice, BlackBandWithItsThreeLinesAndRestore) {
    Screen s;
    designer::restoreLegend(s, designer::DesignerFamily::Autotransformer);
    designer::windowOverflowNotice(s);
    EXPECT_EQ(s.textAt(50, 1, 80),
              "   ESTE CALCULO TIENE UN PROBLEMA : LOS ARROLLAMIENTOS NO ENTRAN EN LA VENTANA  ");
    EXPECT_EQ(s.textAt(52, 1, 80),
              "   QUE CORRESPONDE AL NULEO POR SU POTENCIA. DEBERA CAMBIAR EL VALOR DE ALGUNO  ");
    EXPECT_EQ(s.textAt(54, 1, 80),
              "   DE LOS PARAMETROS INICIALES , POR EJ.: AUMENTAR Di, B o BAJAR Ph             ");
    EXPECT_EQ(s.textAt(56, 44, 31), "Pulse una tecla para continuar ");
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
        const auto firstDrawn = legendBand(s);
        designer::windowOverflowNotice(s);
        for (int row = 49; row <= 57; ++row) {
            const bool blankLine = row % 2 == 1;
            for (int y = 8 * (row - 1); y < 8 * row; ++y)
                for (int x = 0; x < console::Framebuffer::kWidth; ++x) {
                    const int colour = s.picture().at(x, y);
                    ASSERT_TRUE(colour == 0 || (!blankLine && colour == 15))
                        << "row " << row << " pixel (" << x << ", " << y << ") is " << colour;
                }
        }
        designer::restoreLegend(s, family);
        EXPECT_TRUE(legendBand(s) == firstDrawn);
    }
}

TEST(TransformerLegend, HasItsOwnFirstLines) {
    Screen s;
    designer::helpLegend(s, designer::DesignerFamily::Transformer);
    EXPECT_EQ(s.textAt(50, 3, 76),
              " Ep=tension primario / B=induccion de trabajo / Ph=perdidas en hierro /Di=  ");
    EXPECT_EQ(s.textAt(52, 3, 76),
              " densidad de corriente en los bobinados /Es=tension secundario /Is=corr.sec ");
}

TEST(NewValuePrompt, LinesAndCursor) {
    Screen s;
    designer::newValuePrompt(s, "  VALOR SFe  ");
    EXPECT_EQ(s.textAt(13, 66, 13), " ENTRE NUEVO ");
    EXPECT_EQ(s.textAt(14, 66, 13), "  VALOR SFe  ");
    EXPECT_EQ(s.cursorRow(), 16);
    EXPECT_EQ(s.cursorColumn(), 66);
}

TEST(HigherValueNotice, WaitsThenLeavesBlackBlanks) {
    frontend::HeadlessDevice device({console::Key::typed(U'x')});
    console::Console console(device);
    console::Screen& s = console.screen();
    s.drawBox(513, 75, 632, 380, 7, true);
    console.run([&] { designer::higherValueNotice(console); });
    for (int row = 30; row <= 46; ++row)
        EXPECT_EQ(s.textAt(row, 66, 13), kBlank13);
    EXPECT_EQ(s.picture().at(8 * 65, 8 * 37), 0); // black, not grey
}

TEST(HigherValueNotice, AFunctionKeyEndsTheWaitAndItsHandlerRuns) {
    frontend::HeadlessDevice device({console::Key::fn(11)});
    console::Console console(device);
    bool handled = false;
    console.onFunctionKey(11, [&] { handled = true; });
    console.run([&] { designer::higherValueNotice(console); });
    EXPECT_TRUE(handled);
    EXPECT_EQ(console.screen().textAt(40, 66, 13), "  MAS ALTO   "); // not erased
}

} // namespace
