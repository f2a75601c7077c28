/*
 * Drives the taplam designer with scripted keys and checks what it leaves behind: text at given
 * rows and columns, the design held in memory and the files written. A test types a full entry,
 * often the shared 200 W one, and may add function keys that change one value and recompute. A run
 * that ends with KeysRanOut was still waiting for a key, so its screen shows the state at that
 * prompt. Several tests compare two runs from the same start, to prove which fields a key may
 * touch and which must stay.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "NumberText.h"
#include "TapDesignFile.h"
#include "TapScripts.h"

using testing_support::runScript;
using testing_support::ScriptedRun;
using testing_support::TempDir;
using Kind = console::RunEnd::Kind;

namespace {

// The expected fields agree with each other, so a change to one formula shows up in several. Cost
// is 2 x 2.1 + 10 x 0.33 = 7.5, and the stack is 11.27 / 3.3 = 3.4, where 3.3 cm is the tongue
// width that the F10 case below implies (16.5 / 5).
TEST(TaplamScript, The200WDesignPrintsEveryValueOnTheEntryScreen) {
    const ScriptedRun run = runScript(makeTaplam, k200WDesign);
    EXPECT_EQ(run.end.kind, Kind::KeysRanOut);
    expectFields(run, {{6, 8, "200"},
                       {8, 8, "12.0"},
                       {10, 8, "  1.5"},
                       {12, 8, "  3.0"},
                       {38, 29, "  11.27"},
                       {8, 31, "   366.0"},
                       {10, 31, "   366.0"},
                       {8, 54, "    0.35"},
                       {10, 54, "    0.30"},
                       {8, 41, "   0.65"},
                       {10, 41, "   0.60"},
                       {36, 29, "    286"},
                       {40, 23, " LAM.Nro  100 "},
                       {42, 31, "   3.4"},
                       {34, 8, " 2 "},
                       {32, 8, " 10 "},
                       {29, 66, " MOVER VALOR "},
                       {45, 66, " APILADO:F10 "}});
    // The weights, losses, cost and resistances in this designer's own forms.
    expectFields(run, {{28, 29, "   1.00"},
                       {30, 29, "   113.4"},
                       {32, 29, "     2.1"},
                       {34, 29, "   0.33"},
                       {30, 49, "    2.84"},
                       {32, 49, "    3.58"},
                       {44, 30, "    7.5"},
                       {46, 31, "     3.2"},
                       {46, 52, "   5.83"}});
    // The unused sections print nothing: their turns, sections and diameters are blanked.
    for (int k = 3; k <= 8; ++k)
        EXPECT_EQ(run.at(6 + 2 * k, 31, 32), std::string(32, ' ')) << "section " << k;
    // No wait notice and no hourglass in this designer.
    EXPECT_EQ(run.screen().picture().at(200, 100), 7);
    EXPECT_EQ(designOf(run).coreClass, 2);
}

// The last Enter in the script answers the notice shown after a save. Without it the run would end
// with KeysRanOut instead of Exited.
TEST(TaplamScript, SavedFileEndsInClassTwoAndReadsBack) {
    TempDir dir;
    const ScriptedRun run = runScript(makeTaplam, k200WDesign + "<F2>\nLAM1\n\n", dir.path());
    EXPECT_EQ(run.end.kind, Kind::Exited);
    const std::string text = dir.read("LAM1.ARF");
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    EXPECT_EQ(lines, 7);
    EXPECT_EQ(text.substr(text.size() - 5), " 2 \r\n");
    // The search for the line break starts at size - 3, just before the final CR LF, so it finds
    // the end of the sixth line. Two characters further on, the seventh line begins with the
    // lamination number.
    EXPECT_EQ(text.substr(text.rfind("\r\n", text.size() - 3) + 2, 5), " 100 ");
    const auto back = autoxf::readTapDesignFile(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->coreClass, 2);
    EXPECT_EQ(back->core.laminationNumber, 100);
    // The index entry is the typed name plus eleven blanks, with .ARF written over columns 9 to
    // 12. LAM1 therefore gives 4 + 11 = 15 characters before the CR LF.
    EXPECT_EQ(dir.read("AUTOTR.NOM"), "LAM1    .ARF   \r\n");
}

// The section comes directly from the power, as 1.1 times the square root of the design power.
// Going from 200 W to 400 W takes that power from 105 to 210 and the section from 11.27 to 15.94,
// while flux, iron loss, density and prices leave it alone. A section typed with F3 lasts only
// until a key that restarts from the direct rule, as the last case shows.
TEST(TaplamScript, EachValueKeyRestartsWhereItShould) {
    struct Case {
        const char* name;
        std::string keys;
        std::vector<Field> shown;
        float coreSection;
    } cases[] = {
        {"sectionTyped", "<F3>\n15\n", {{38, 29, "  15.00"}}, 15},
        {"newPowerRecomputesTheSection",
         "<F4>\n400\n",
         {{6, 3, " W = 400 "}, {38, 29, "  15.94"}},
         std::sqrt(210.f) * 1.1f},
        {"newFluxKeepsTheDirectSection",
         "<F5>\n10\n",
         {{8, 8, "10.0"}, {38, 29, "  11.27"}},
         std::sqrt(105.f) * 1.1f},
        {"newIronLoss",
         "<F6>\n2\n",
         {{10, 8, "  2.0"}, {38, 29, "  11.27"}},
         std::sqrt(105.f) * 1.1f},
        {"newDensity",
         "<F7>\n4\n",
         {{12, 8, "  4.0"}, {38, 29, "  11.27"}},
         std::sqrt(105.f) * 1.1f},
        {"newIronPrice",
         "<F8>\n3\n",
         {{34, 8, " 3 "}, {38, 29, "  11.27"}},
         std::sqrt(105.f) * 1.1f},
        {"newCopperPrice", "<F9>\n20\n", {{32, 8, " 20 "}}, std::sqrt(105.f) * 1.1f},
        {"stackHeightTimesTongue", "<F10>\n5\n", {{38, 29, "  16.50"}, {42, 31, "   5.0"}}, 16.5f},
        {"fluxAfterSectionGoesBackToTheDirectRule",
         "<F3>\n15\n<F5>\n12\n",
         {{38, 29, "  11.27"}},
         std::sqrt(105.f) * 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedRun run = runScript(makeTaplam, k200WDesign + c.keys);
        EXPECT_EQ(run.end.kind, Kind::KeysRanOut);
        expectFields(run, c.shown);
        // The stored value is checked as well, because the field on screen shows only two
        // decimals.
        EXPECT_NEAR(designOf(run).coreSection, c.coreSection, 1e-5);
        EXPECT_EQ(run.at(29, 66, 13), " MOVER VALOR ");
    }
}

// Cost is the only result that may depend on the copper price, so two runs that differ just in
// that price must print the same grid outside two fields.
TEST(TaplamScript, CopperPriceChangesOnlyTheCostAndItsField) {
    const ScriptedRun before = runScript(makeTaplam, k200WDesign);
    const ScriptedRun after = runScript(makeTaplam, k200WDesign + "<F9>\n20\n");
    const std::string a = before.grid(), b = after.grid();
    for (int row = 1; row <= 60; ++row) {
        // A grid row takes 81 characters, 80 of text and one separator, so row r starts at offset
        // (r - 1) x 81.
        const std::string ra = a.substr((row - 1) * 81, 80), rb = b.substr((row - 1) * 81, 80);
        if (row == 32) {
            // Offsets 7 to 11 are left out. They are columns 8 to 12, where the price is printed.
            EXPECT_EQ(ra.substr(0, 7), rb.substr(0, 7));
            EXPECT_EQ(ra.substr(12), rb.substr(12));
        } else if (row == 44) {
            // The cost takes columns 30 to 36, offsets 29 to 35. It must differ, while the text on
            // both sides must not.
            EXPECT_EQ(ra.substr(0, 29), rb.substr(0, 29));
            EXPECT_NE(ra.substr(29, 7), rb.substr(29, 7));
            EXPECT_EQ(ra.substr(36), rb.substr(36));
        } else {
            EXPECT_EQ(ra, rb) << "row " << row;
        }
    }
}

// The design power, not the typed load, decides the kind of core, and exactly 8000 already gives
// columns. With taps 5 and 105, 8000 x (1 - 5/105) x 1.05 is 8000. With 110 and 220, 20000 W
// becomes 10500, the section 1.1 x sqrt(10500) = 112.72 and the stack sqrt(112.72) = 10.6.
TEST(TaplamScript, LargePowerGivesAColumnCoreWithoutTheStackKey) {
    struct Case {
        const char* name;
        std::string keys;
        const char* sectionText;
        const char* stackText; // the square root of the section
        float designPower;
    } cases[] = {
        {"eightThousandExactly", "8000\n12\n1.5\n3\n50\n5\n105\n0\n10\n2\n", "  98.39", "   9.9",
         8000},
        {"twentyThousand", "20000\n12\n1.5\n3\n50\n110\n220\n0\n10\n2\n", " 112.72", "  10.6",
         10500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedRun run = runScript(makeTaplam, c.keys);
        EXPECT_EQ(designOf(run).designPower, c.designPower);
        expectFields(run, {{40, 23, " NUCL.a COLUMNAS "},
                           {38, 29, c.sectionText},
                           {42, 31, c.stackText},
                           {45, 66, std::string(13, ' ')}});
        const ScriptedRun f10 = runScript(makeTaplam, c.keys + "<F10>");
        EXPECT_EQ(f10.at(13, 66, 13), std::string(13, ' ')); // no prompt: F10 is not active
    }
}

TEST(TaplamScript, ALaminationAfterAColumnCoreReplacesItsLabel) {
    const ScriptedRun run =
        runScript(makeTaplam, "20000\n12\n1.5\n3\n50\n110\n220\n0\n10\n2\n<F4>\n200\n");
    // The three extra blanks matter: the column core label is 17 characters wide and the
    // lamination label 14, so its tail has to be erased.
    EXPECT_EQ(run.at(40, 23, 17), " LAM.Nro  100    ");
}

// At 8 W no lamination fits. The notice covers the legend at row 50 and holds until a key is
// pressed; the menu then returns, and the next design that works prints the legend again.
TEST(TaplamScript, NoLaminationShowsTheOverflowNoticeAndKeepsThePrintedValues) {
    const ScriptedRun run = runScript(makeTaplam, "8\n12\n1.5\n3\n50\n110\n220\n0\n10\n2\n");
    EXPECT_EQ(run.at(50, 4, 34), "ESTE CALCULO TIENE UN PROBLEMA : L");
    const ScriptedRun menu = runScript(makeTaplam, "8\n12\n1.5\n3\n50\n110\n220\n0\n10\n2\nx");
    EXPECT_EQ(menu.at(29, 66, 13), " MOVER VALOR ");
    // A good power then restores the legend.
    const ScriptedRun fixed =
        runScript(makeTaplam, "8\n12\n1.5\n3\n50\n110\n220\n0\n10\n2\nx<F4>\n200\n");
    EXPECT_EQ(fixed.at(50, 3, 24), " W=Potencia de la carga ");
}

// Cutting the density from 3 to 0.2 asks for fifteen times the copper section, so the window area
// grows from 286 to 4582 and no lamination can hold it. The pass stops there, leaving the screen
// with a mix of new and old values.
TEST(TaplamScript, APassWithNoLaminationKeepsWhatThePreviousPassPrinted) {
    const ScriptedRun before = runScript(makeTaplam, k200WDesign);
    const ScriptedRun after = runScript(makeTaplam, k200WDesign + "<F7>\n0.2\n");
    // Printed by this pass up to the copper area...
    expectFields(after, {{12, 8, "  0.2"},
                         {8, 31, "   366.0"},
                         {8, 41, "   2.60"},
                         {8, 54, "    5.25"},
                         {10, 41, "   2.40"},
                         {10, 54, "    4.55"},
                         {36, 29, "   4582"},
                         {50, 4, "ESTE CALCULO TIENE UN PROBLEMA"}});
    // ...and everything after it as the previous pass left it: current, power,
    // weights, lamination, stack, cost, losses and resistances.
    const std::string a = before.grid(), b = after.grid();
    for (int row = 1; row <= 48; ++row) {
        // These rows hold fields printed before the pass stopped. The others are compared over
        // their first 65 columns only, since the notices and the key menu start at column 66.
        if (row == 8 || row == 10 || row == 12 || row == 36)
            continue;
        EXPECT_EQ(a.substr((row - 1) * 81, 65), b.substr((row - 1) * 81, 65)) << "row " << row;
    }
    // The stored lamination is also that of the previous pass: a failed search does not clear it.
    EXPECT_EQ(designOf(after).core.laminationNumber, 100);
}

} // namespace
