/*
 * Checks the xflam designer by typing a whole design, and often a value key after it, then reading
 * the grid, the design the program holds and the file it saves. This designer takes the core
 * section from the power, as the square root times 1.1, and doesn't search for balanced losses, so
 * expected sections can be worked out by hand. A value key computes again from the design already
 * held, so its script has to follow a complete set of inputs. When no lamination fits, the program
 * stops at a notice that needs a key.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NumberText.h"
#include "XfDesignFile.h"
#include "XfScripts.h"

using testing_support::runScript;
using testing_support::ScriptedRun;
using testing_support::TempDir;
using Kind = console::RunEnd::Kind;

namespace {

// The fields of the key panel start at column 66 and are 13 wide, so this stands for a key that
// isn't offered.
const std::string kBlank13(13, ' ');

TEST(XflamScript, The220VDesignPrintsEveryValueOnTheEntryScreen) {
    const ScriptedRun run = runScript(makeXflam, k220VDesign);
    EXPECT_EQ(run.end.kind, Kind::KeysRanOut);
    // 12 V x 2 A = 24 W, and 5 % more gives 25.2; its square root times 1.1 is the section of 5.52
    // expected below.
    EXPECT_EQ(designOf(run).designPower, 25.2f);
    expectFields(run, {{6, 8, "   220"},
                       {8, 8, "12.0"},
                       {10, 8, "  1.5"},
                       {12, 8, "  3.0"},
                       {38, 29, "   5.52"},
                       {8, 31, "  1494.0"},
                       {10, 31, "    81.5"},
                       {8, 41, "   0.25"},
                       {10, 41, "   0.90"},
                       {8, 54, "    0.05"},
                       {10, 54, "    0.65"},
                       {36, 29, "    159"},
                       {40, 23, " LAM.Nro   77    "},
                       {42, 31, "   2.5"},
                       {44, 3, " $Cu= 2    $/Kg "},
                       {46, 3, " $Fe= 1    $/Kg "},
                       {29, 66, " MOVER VALOR "},
                       {45, 66, " APILADO:F10 "}});
    // The weights and losses in this designer's own forms: KFe 0.674 kg through
    // "######.#", Perd.Fe 1.011 W through " #####.#".
    expectFields(run, {{32, 29, "     0.7"},
                       {46, 31, "     1.0"},
                       {28, 29, "   0.12"},
                       {30, 29, "    27.9"},
                       {34, 29, "   0.13"},
                       {44, 30, "    0.9"}});
    // The secondaries not given print nothing: their values are blanked again.
    for (int k = 2; k <= xformer::kSecondaries; ++k) {
        SCOPED_TRACE(k);
        // The primary winding is on row 8 and secondary k on row 8 + 2k, so k = 2 looks at row 12;
        // the resistances follow the same step from Rpr on row 30.
        EXPECT_EQ(run.at(8 + 2 * k, 28, 35), std::string(35, ' '));
        EXPECT_EQ(run.at(30 + 2 * k, 49, 9), std::string(9, ' '));
    }
    // No wait notice, no hourglass.
    EXPECT_EQ(run.at(38, 66, 13), kBlank13);
    EXPECT_EQ(run.screen().picture().at(200, 100), 7);
    EXPECT_EQ(designOf(run).coreClass, 2);
}

TEST(XflamScript, APowerOfEightThousandWattsOrMoreGivesAColumnCoreWithoutTheStackKey) {
    struct Case {
        const char* name;
        // The first case sits on the limit: 160 V x 47.619048 A x 1.05 rounds to 8000 as a float,
        // and 8000 itself must already give columns.
        std::string keys;
        float designPower;
    } cases[] = {
        {"eightThousandExactly", "220\n12\n1.5\n3\n50\n160\n0\n47.619048\n2\n1\n", 8000},
        {"9660W", k9660WDesign, 9660},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedRun run = runScript(makeXflam, c.keys);
        const xformer::XfDesign& d = designOf(run);
        EXPECT_EQ(d.designPower, c.designPower);
        EXPECT_FLOAT_EQ(d.coreSection, std::sqrt(c.designPower) * 1.1f);
        // A column core is square: 108.11 cm2 gives a side of 10.4 cm.
        EXPECT_FLOAT_EQ(d.core.stackHeight, std::sqrt(d.coreSection));
        expectFields(run, {{40, 23, " NUCL.a COLUMNAS "},
                           {42, 31, console::formatMasked(d.core.stackHeight, "####.#")},
                           {43, 66, "   $Cu:F9    "},
                           {45, 66, kBlank13}});
        const ScriptedRun f10 = runScript(makeXflam, c.keys + "<F10>\n5\n");
        EXPECT_EQ(f10.at(13, 66, 13), kBlank13); // no prompt: F10 is not armed
        EXPECT_EQ(designOf(f10).coreSection, d.coreSection);
    }
    // 108.11 cm2 and a stack of 10.4 cm for the 9660 W design.
    const ScriptedRun big = runScript(makeXflam, k9660WDesign);
    expectFields(big, {{38, 29, " 108.11"}, {42, 31, "  10.4"}});
}

TEST(XflamScript, EachValueKeyRestartsWhereItShould) {
    const float section = std::sqrt(25.2f) * 1.1f;
    struct Case {
        const char* name;
        std::string keys;
        // F3, F4 and F10 results follow from the section: 110 V on the same 5.52 cm2 halves the
        // turns, 1494.0 to 747.0, and a stack of 3 on the tongue of 2.2 gives 6.60. A typed
        // section outlives later value keys, but not F11.
        std::vector<Field> shown;
        float coreSection;
    } cases[] = {
        {"sectionTyped", "<F3>\n6\n", {{38, 29, "   6.00"}}, 6},
        {"newPrimaryKeepsTheSection",
         "<F4>\n110\n",
         {{6, 8, "   110"}, {8, 31, "   747.0"}, {38, 29, "   5.52"}},
         section},
        {"newPrimaryKeepsTheSectionTyped",
         "<F3>\n6\n<F4>\n110\n",
         {{6, 8, "   110"}, {38, 29, "   6.00"}},
         6},
        {"newFluxAloneKeepsTheSection", "<F5>\n10\n", {{8, 8, "10.0"}, {10, 8, "  1.5"}}, section},
        {"newFluxKeepsTheSectionTyped", "<F3>\n6\n<F5>\n10\n", {{38, 29, "   6.00"}}, 6},
        {"newIronLoss", "<F6>\n2\n", {{10, 8, "  2.0"}}, section},
        {"newDensity", "<F7>\n2.5\n", {{12, 8, "  2.5"}}, section},
        {"stackHeightTimesTongue", "<F10>\n3\n", {{38, 29, "   6.60"}, {42, 31, "   3.0"}}, 6.6f},
        {"newDesignTakesTheSectionFromThePowerAgain",
         "<F3>\n6\n<F11>" + k220VDesign,
         {{38, 29, "   5.52"}},
         section},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedRun run = runScript(makeXflam, k220VDesign + c.keys);
        EXPECT_EQ(run.end.kind, Kind::KeysRanOut);
        expectFields(run, c.shown);
        EXPECT_NEAR(designOf(run).coreSection, c.coreSection, 1e-5);
        EXPECT_EQ(run.at(29, 66, 13), " MOVER VALOR ");
        EXPECT_EQ(designOf(run).coreClass, 2);
    }
}

TEST(XflamScript, TheFluxKeyAsksForBAlone) {
    const ScriptedRun run = runScript(makeXflam, k220VDesign + "<F5>\n10\n");
    EXPECT_EQ(run.at(14, 66, 13), kBlank13); // no Ph prompt after B
    EXPECT_EQ(run.at(29, 66, 13), " MOVER VALOR ");
    EXPECT_EQ(designOf(run).fluxDensity, 10);
    EXPECT_EQ(designOf(run).ironLossFactor, 1.5f);
    // A refused B is asked again at its own prompt. In xfopt the same key goes on to ask Ph first.
    const ScriptedRun refused = runScript(makeXflam, k220VDesign + "<F5>\n0\n");
    expectFields(refused, {{14, 66, "  VALOR B    "}, {40, 66, "  DISTINTO   "}});
    EXPECT_EQ(refused.screen().cursorRow(), 16);
    EXPECT_EQ(refused.screen().cursorColumn(), 68); // after the prompt mark
}

TEST(XflamScript, APriceChangesOnlyTheCostAndItsField) {
    struct Case {
        const char* keys;
        int priceRow;
        const char* price;
        const char* cost;
    } cases[] = {
        {"<F8>\n3\n", 46, " 3 ", "    2.3"},   // 3 x 0.6738 + 2 x 0.1253
        {"<F9>\n12\n", 44, " 12 ", "    2.2"}, // 1 x 0.6738 + 12 x 0.1253
    };
    const ScriptedRun before = runScript(makeXflam, k220VDesign);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const ScriptedRun after = runScript(makeXflam, k220VDesign + c.keys);
        expectFields(after, {{c.priceRow, 8, c.price}, {44, 30, c.cost}});
        // The limits are first and last column, so 30 to 36 is the seven-character cost field. Any
        // other changed cell means that more than the cost was computed again.
        expectSameGridBut(before, after, {{c.priceRow, 8, 14}, {44, 30, 36}});
    }
}

TEST(XflamScript, SavedDesignEndsWithClassTwo) {
    TempDir dir;
    const ScriptedRun run = runScript(makeXflam, k220VDesign + "<F2>\nL1\n\n", dir.path());
    EXPECT_EQ(run.end.kind, Kind::Exited);
    const std::string text = dir.read("L1.TRF");
    // Five inputs, then seven voltage places, with 0 for the secondaries not given.
    const std::string line1 = " 220  12  1.5  3  50  12  0  0  0  0  0  0 \r\n";
    EXPECT_EQ(text.substr(0, line1.size()), line1);
    // The search starts before the closing line end, so it finds the one that closes the line
    // above; two characters on, the last line begins with the lamination number.
    EXPECT_EQ(text.substr(text.rfind("\r\n", text.size() - 3) + 2, 4), " 77 ");
    EXPECT_EQ(text.substr(text.size() - 5), " 2 \r\n");
    const auto back = xformer::readXfDesignFile(text);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->coreSection, 5.522f, 5e-4);
    EXPECT_EQ(back->coreClass, 2);
    EXPECT_EQ(dir.read("NOMBRE.NOM"), "L1      .TRF \r\n");
}

TEST(XflamScript, NoLaminationShowsTheNoticeThenTheMenuAndKeepsWhatWasPrinted) {
    const ScriptedRun waiting = runScript(makeXflam, kThickWireDesign);
    EXPECT_EQ(waiting.end.kind, Kind::KeysRanOut);
    expectFields(waiting, {{50, 4, "ESTE CALCULO TIENE UN PROBLEMA"},
                           {56, 44, "Pulse una tecla para continuar"},
                           {38, 29, "   5.52"},
                           {36, 29, "    448"},
                           {38, 66, kBlank13}}); // no wait notice
    // Any key leaves the notice, here x. F10 is not offered because there is no lamination whose
    // stack could be changed.
    const ScriptedRun menu = runScript(makeXflam, kThickWireDesign + "x");
    expectFields(menu, {{29, 66, " MOVER VALOR "}, {45, 66, kBlank13}});

    // After a design that fits, Di 1 prints up to the copper area and leaves
    // the rest as the pass before printed it.
    const ScriptedRun before = runScript(makeXflam, k220VDesign);
    const ScriptedRun after = runScript(makeXflam, k220VDesign + "<F7>\n1\n");
    expectFields(after, {{12, 8, "  1.0"},
                         {8, 41, "   0.40"},
                         {8, 54, "    0.15"},
                         {10, 41, "   1.60"},
                         {10, 54, "    2.00"},
                         {36, 29, "    448"},
                         {50, 4, "ESTE CALCULO TIENE UN PROBLEMA"}});
    // The skipped rows hold the density and what was printed from it before the fitting failed:
    // both windings and the copper area. Rows past 48 carry the notice, and columns past 65 the
    // key panel.
    for (int row = 1; row <= 48; ++row) {
        if (row == 8 || row == 10 || row == 12 || row == 36)
            continue;
        EXPECT_EQ(before.at(row, 1, 65), after.at(row, 1, 65)) << "row " << row;
    }
    // A value that fits again puts the legend back.
    const ScriptedRun fixed = runScript(makeXflam, k220VDesign + "<F7>\n1\nx<F7>\n3\n");
    expectFields(fixed, {{50, 3, " Ep=tension primario "}});
    EXPECT_EQ(fixed.grid(), before.grid());
}

TEST(XflamScript, ANewDesignWithFewerSecondariesBlanksTheirRows) {
    const std::string threeSecondaries = "220\n12\n1.5\n3\n50\n12\n24\n6\n0\n2\n1\n1\n2\n1\n";
    const ScriptedRun fresh = runScript(makeXflam, k220VDesign);
    const ScriptedRun run = runScript(makeXflam, threeSecondaries + "<F11>" + k220VDesign);
    // Index k is secondary k. The first design set 2 and 3, so values left from it would show here
    // and in the saved text.
    EXPECT_EQ(designOf(run).secondaryVoltage[2], 0);
    EXPECT_EQ(designOf(run).secondaryCurrent[3], 0);
    EXPECT_EQ(xformer::xfDesignFileText(designOf(run)), xformer::xfDesignFileText(designOf(fresh)));
    EXPECT_EQ(run.grid(), fresh.grid());
}

} // namespace
