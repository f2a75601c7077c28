/*
 * Drives the tapopt designer through whole sessions of scripted keys: entry and its refusals,
 * value keys, saving, printing and leaving. Unlike taplam, it goes on after the first result to
 * search for a core section that balances the losses, so many expected values are where that
 * search stops. Each run starts a fresh program, and only the directory passed to it carries
 * anything to the next run, which is how tests of repeated saves work. Results are checked on the
 * screen grid, in the design itself, in picture pixels where colour matters, and byte for byte in
 * the saved files.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Palette.h"
#include "SheetPdf.h"
#include "TapDesignFile.h"
#include "TapScreens.h"
#include "TapScripts.h"

using testing_support::runScript;
using testing_support::ScriptedRun;
using testing_support::TempDir;
using Kind = console::RunEnd::Kind;

namespace {

// The values can be checked by hand: the stack is 12.02 / 2.54 = 4.7, the cost 2 x 2.07 + 10 x
// 0.13 = 5.4 from the unrounded weights, and the iron loss 1.2 x 2.07 = 2.5. Dividing the two
// losses, 2.485 / 2.575, gives about 0.965, which the search accepts as balanced.
TEST(TapoptScript, The500WDesignShowsEveryResultAtItsPlace) {
    TempDir dir;
    const ScriptedRun run = runScript(makeTapopt, k500WDesign, dir.path());
    EXPECT_EQ(run.end.kind, Kind::KeysRanOut);
    expectFields(run, {{6, 8, "  500"},
                       {8, 8, " 10.0"},
                       {10, 8, "  1.2"},
                       {12, 8, "  3."},
                       {14, 8, " 50 "},
                       {16, 8, " 220 "},
                       {18, 8, " 240 "},
                       {32, 8, " 10 "},
                       {34, 8, " 2 "},
                       {8, 31, "   823.3"},
                       {10, 31, "    74.8"},
                       {8, 41, "   0.30"},
                       {10, 41, "   0.95"},
                       {8, 54, "    0.05"},
                       {10, 54, "    0.70"},
                       {28, 29, "   0.21"},
                       {30, 29, "    47.9"},
                       {32, 29, "   2.07"},
                       {34, 29, "   0.13"},
                       {36, 29, "    142"},
                       {38, 29, "  12.02"},
                       {40, 33, " 111 "},
                       {42, 31, "  4.7"},
                       {44, 30, "    5.4"},
                       {46, 31, "   2.5"},
                       {46, 52, "   2.57"},
                       {30, 49, "   29.92"},
                       {32, 50, "0.28475"},
                       {6, 3, " W  =  500Watts "},
                       {29, 66, " MOVER VALOR "},
                       {45, 66, " APILADO:F10 "},
                       {50, 3, " W=Potencia de la carga"}});
    // Nothing on the rows of the taps and windings not used.
    for (int k = 3; k <= 8; ++k) {
        // Tap k is printed on row 14 + 2k and section k on row 6 + 2k, so with two taps in use the
        // blank rows run from 20 to 30 and from 12 to 22.
        EXPECT_EQ(run.at(14 + 2 * k, 8, 6), "      ");
        EXPECT_EQ(run.at(6 + 2 * k, 27, 36), std::string(36, ' '));
    }
    EXPECT_EQ(run.at(34, 49, 8), "        "); // Rp3 not printed
}

// The file keeps up to seven digits where the screen rounds, such as 12.02497 for 12.02. Unused
// slots are still written, as 0 for turns, taps and resistances but as .05 on the fourth and fifth
// lines, so that each line has a fixed number of values. The closing 1 is the class of this
// designer; taplam writes 2 there.
TEST(TapoptScript, SavedAsTR1WritesTheSevenLinesAndTheIndexEntry) {
    TempDir dir;
    const ScriptedRun run = runScript(makeTapopt, k500WDesign + "<F2>\nTR1\n\n", dir.path());
    EXPECT_EQ(run.end.kind, Kind::Exited);
    EXPECT_EQ(dir.read("TR1.ARF"),
              " 500  10  1.2  3  50  220  240  0  0  0  0  0  0 \r\n"
              " 10  2 \r\n"
              " 823.2866  74.84423  0  0  0  0  0  0 \r\n"
              " .3  .95  .05  .05  .05  .05  .05  .05 \r\n"
              " .05  .7  .05  .05  .05  .05  .05  .05 \r\n"
              " .2115449  47.87884  2.071135  .1255327  141.6427  12.02497  4.734242  "
              "5.397596  2.485362  2.574839 \r\n"
              " 111  29.92002  .284747  0  0  0  0  0  0  1 \r\n");
    EXPECT_EQ(dir.read("AUTOTR.NOM"), "TR1     .ARF  \r\n");
    EXPECT_EQ(run.at(7, 67, 3), "TR1");
}

// Each value key stores its value and computes again from its own step,
// then balances: the design equals the one the calculation gives.
TEST(TapoptScript, EachValueKeyRestartsWhereItShould) {
    using autoxf::TapDesign;
    using autoxf::TapStep;
    // Pairs the keys with the same change made directly on a design, and with the step from which
    // the calculation must resume. A step too early would overwrite the typed value: a section
    // entered with F3 must resume at Winding, since CoreSection would compute it anew.
    struct Case {
        const char* keys;
        void (*store)(TapDesign&);
        TapStep from;
    } cases[] = {
        {"<F3>\n14\n", [](TapDesign& d) { d.coreSection = 14; }, TapStep::Winding},
        {"<F4>\n700\n", [](TapDesign& d) { d.loadPower = 700; }, TapStep::Power},
        {"<F5>\n12\n", [](TapDesign& d) { d.fluxDensity = 12; }, TapStep::CoreSection},
        {"<F6>\n1.5\n", [](TapDesign& d) { d.ironLossFactor = 1.5f; }, TapStep::CoreSection},
        {"<F7>\n2.5\n", [](TapDesign& d) { d.currentDensity = 2.5f; }, TapStep::CoreSection},
        {"<F8>\n3\n", [](TapDesign& d) { d.ironPrice = 3; }, TapStep::Cost},
        {"<F9>\n12\n", [](TapDesign& d) { d.copperPrice = 12; }, TapStep::Cost},
        {"<F10>\n6\n",
         [](TapDesign& d) {
             d.core.stackHeight = 6;
             // The product is formed in double and rounded to float once, to match the program to
             // the last digit. For 6 cm on a 2.54 cm tongue it is 15.24.
             d.coreSection = static_cast<float>(6.0 * static_cast<double>(d.core.tongueWidth));
         },
         TapStep::Winding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case starts again from an unchanged 500 W design, so no change carries over from
        // one case to the next.
        TapDesign expected = designOf(runScript(makeTapopt, k500WDesign));
        c.store(expected);
        // computeFrom gives one pass from the chosen step, and balanceLosses then moves the
        // section as needed. The order matters, because the search starts from the results of that
        // pass. The empty callback stands for whatever the program does on screen meanwhile.
        computeFrom(expected, c.from, autoxf::kBalancedDesign);
        autoxf::balanceLosses(expected, autoxf::kBalancedDesign, [] {});
        const ScriptedRun after = runScript(makeTapopt, k500WDesign + c.keys);
        // Comparing the designs as file text covers every value that text holds in one check, at
        // the digits a saved file would have.
        EXPECT_EQ(autoxf::tapDesignFileText(designOf(after)), autoxf::tapDesignFileText(expected));
    }
}

// Designs of more sections and after a value key, each value computed from the
// stored values before it: the last digits show a value used before its
// rounding to float.
TEST(TapoptScript, SavedDesignsKeepEveryDigit) {
    // The files also show some plain relations. In the six section case the iron price is 0, so
    // the cost is only 10 x .5333807 = 5.333807. In the last case the first line holds 11, the
    // flux typed with F5, in place of the 12.18 from entry.
    struct Case {
        const char* name;
        std::string keys;
        std::string file;
    } cases[] = {
        {"twoSectionsFromALowTap", "2689\n12\n1.2\n3\n50\n24\n134\n0\n10\n2\n",
         " 2689  12  1.2  3  50  24  134  0  0  0  0  0  0 \r\n"
         " 10  2 \r\n"
         " 11.22434  51.4449  0  0  0  0  0  0 \r\n"
         " 6.7  2.9  .05  .05  .05  .05  .05  .05 \r\n"
         " 35.4  6.7  .05  .05  .05  .05  .05  .05 \r\n"
         " 98.5117  2384.816  33.70812  2.572433  936.5123  80.18287  12.52857  93.14058  "
         "40.44975  42.39314 \r\n"
         " 500  2.116066E-03  5.427898E-02  0  0  0  0  0  0  1 \r\n"},
        {"sixSections", "666\n12\n0.8\n4\n60\n12\n122\n162\n272\n312\n317\n0\n10\n0\n",
         " 666  12  .8  4  60  12  122  162  272  312  317  0  0 \r\n"
         " 10  0 \r\n"
         " 6.75946  61.96172  22.53153  61.96172  22.53153  2.816442  0  0 \r\n"
         " 4.45  .8  .8  .8  .8  .8  .05  .05 \r\n"
         " 15.4  .5  .5  .5  .5  .5  .05  .05 \r\n"
         " 57.50406  697.7301  18.90499  .5333807  243.8081  55.4778  11.09556  5.333807  "
         "15.12399  15.84803 \r\n"
         " 600  2.322961E-03  .6635501  .2419111  .6699453  .2442366  3.053927E-02  0  0  1 \r\n"},
        {"fourSectionsAfterANewFlux",
         "228.7\n12.18\n1.10\n2.92\n50\n119\n277\n282\n400\n0\n17\n3\n<F5>\n11\n",
         " 228.7  11  1.1  2.92  50  119  277  282  400  0  0  0  0 \r\n"
         " 17  3 \r\n"
         " 206.6652  274.3958  8.683411  204.9285  0  0  0  0 \r\n"
         " .8  .5  .5  .5  .05  .05  .05  .05 \r\n"
         " .55  .2  .2  .2  .05  .05  .05  .05 \r\n"
         " 1.476027  178.8649  5.420012  .3901318  254.2676  23.55589  7.138148  22.89227  "
         "5.962013  6.244085 \r\n"
         " 100  1.476889  5.15981  .1634252  3.934852  0  0  0  0  1 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        runScript(makeTapopt, c.keys + "<F2>\nD\n\n", dir.path());
        EXPECT_EQ(dir.read("D.ARF"), c.file);
    }
}

// The design file is replaced but the index only grows, so saving the same name twice leaves two
// equal entries.
TEST(TapoptScript, SavingAgainShowsTheLastNameAndAppendsTheEntryAgain) {
    TempDir dir;
    runScript(makeTapopt, k500WDesign + "<F2>\nTR1\n\n", dir.path());
    const ScriptedRun second =
        runScript(makeTapopt, "600\n10\n1.2\n3\n50\n220\n240\n0\n10\n2\n<F2>", dir.path());
    // This is a new run that has saved nothing yet, so the name it offers can only come from the
    // directory. It appears in the padded form of the index entry.
    EXPECT_EQ(second.at(14, 66, 12), "TR1     .ARF");
    runScript(makeTapopt, "600\n10\n1.2\n3\n50\n220\n240\n0\n10\n2\n<F2>\nTR1\n\n", dir.path());
    EXPECT_EQ(dir.read("AUTOTR.NOM"), "TR1     .ARF  \r\nTR1     .ARF  \r\n");
    // The file now starts with the second power, so the first design was overwritten and not
    // appended to.
    EXPECT_EQ(dir.read("TR1.ARF").substr(0, 5), " 600 ");
}

// The notice area (rows 30 to 46, column 66) during the wait after a save.
std::vector<std::string> savedNoticeLines(const ScriptedRun& run) {
    std::vector<std::string> lines;
    for (int row = 30; row <= 46; ++row)
        lines.push_back(run.at(row, 66, 13));
    return lines;
}

// Lists the seventeen rows from 30 to 46 in order, blank rows included, so leftovers of an earlier
// notice would fail the comparison. The file name falls on row 34 and the replaced mark on row 36.
// The caller passes fileLine already padded to the 13 columns of the area.
std::vector<std::string> expectedSavedNotice(const std::string& fileLine, bool replaced) {
    const std::string b(13, ' ');
    return {b,
            b,
            " GUARDADO EN ",
            b,
            fileLine,
            b,
            replaced ? " REEMPLAZADO " : b,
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
}

// A name matches an existing file whatever its case, and then the existing spelling is kept: tr1
// after TR1 writes TR1.ARF. With no match the typed case stands. Names are cut to eight characters
// first, so TRANSFORMADOR1 and TRANSFORMADOR2 share one file and the second save counts as a
// replacement.
TEST(TapoptScript, ASaveSaysWhereTheDesignWentAndWhetherItReplacedOne) {
    const struct {
        const char* name;
        testing_support::Factory program;
        const char* savedBefore; // a name saved by an earlier run, or nullptr
        const char* typed;
        const char* fileLine;
        bool replaced;
        const char* file; // the one design file of the directory after it
    } cases[] = {
        {"a new name", makeTapopt, nullptr, "TR1", " TR1.ARF     ", false, "TR1.ARF"},
        {"the same name again", makeTapopt, "TR1", "TR1", " TR1.ARF     ", true, "TR1.ARF"},
        {"the name in another case", makeTapopt, "TR1", "tr1", " TR1.ARF     ", true, "TR1.ARF"},
        {"a new name in lower case", makeTapopt, nullptr, "tr1", " tr1.ARF     ", false, "tr1.ARF"},
        {"a long name", makeTapopt, nullptr, "TRANSFORMADOR1", " TRANSFOR.ARF", false,
         "TRANSFOR.ARF"},
        {"another long name of the same file", makeTapopt, "TRANSFORMADOR1", "TRANSFORMADOR2",
         " TRANSFOR.ARF", true, "TRANSFOR.ARF"},
        {"taplam, the name in another case", makeTaplam, "TR1", "tr1", " TR1.ARF     ", true,
         "TR1.ARF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string before;
        if (c.savedBefore) {
            runScript(c.program, k500WDesign + "<F2>\n" + c.savedBefore + "\n\n", dir.path());
            before = dir.read(c.file);
            // Stops the test if the first save wrote nothing; otherwise two empty texts could pass
            // as an unchanged file.
            ASSERT_FALSE(before.empty());
        }
        // The script stops after the name, with no further key, so the notice is still on the
        // screen when it is read.
        const ScriptedRun run =
            runScript(c.program, k500WDesign + "<F2>\n" + c.typed + "\n", dir.path());
        EXPECT_EQ(run.end.kind, Kind::KeysRanOut); // waiting for the key that ends it
        EXPECT_EQ(savedNoticeLines(run), expectedSavedNotice(c.fileLine, c.replaced));
        // The same design saved again: the file is as the first save wrote it.
        if (c.savedBefore) {
            EXPECT_EQ(dir.read(c.file), before);
        }
        EXPECT_EQ(dir.read(c.file).substr(0, 5), " 500 ");
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives names in no set order, so they are sorted before the
        // comparison. The exact list also proves that a name in another case did not create a
        // second file.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"AUTOTR.NOM", c.file}));
    }
}

// The wait after a save is not just a pause: function keys act from it as they do from the menu,
// and only other keys end the program. In the first case the saved notice is still on the screen
// at exit.
TEST(TapoptScript, TheKeysShownAfterASaveStillAct) {
    const std::string saved = k500WDesign + "<F2>\nTR1\n";
    const struct {
        const char* name;
        const char* key;
        Kind end;
        int row;
        const char* text; // at (row, 66) once the key has acted
    } cases[] = {
        {"any other key ends the program", "x\n", Kind::Exited, 32, " GUARDADO EN "},
        {"F1 leaves for the launcher", "<F1>", Kind::StartedProgram, 32, "             "},
        {"F11 starts a new design", "<F11>", Kind::KeysRanOut, 32, "   DEBERA    "},
        {"F4 asks a new W", "<F4>", Kind::KeysRanOut, 14, "  VALOR W    "},
        {"F2 saves again", "<F2>", Kind::KeysRanOut, 14, "TR1     .ARF "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const ScriptedRun run = runScript(makeTapopt, saved + c.key, dir.path());
        EXPECT_EQ(run.end.kind, c.end);
        EXPECT_EQ(run.at(c.row, 66, 13), c.text);
    }
}

// The file takes the first eight letters of the name, but the index keeps traces of the rest.
TEST(TapoptScript, LongNameSavesUnderItsEightThreeFileName) {
    TempDir dir;
    runScript(makeTapopt, k500WDesign + "<F2>\nTRANSFORMADOR1\n\n", dir.path());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "TRANSFOR.ARF"));
    // The .ARF is written over columns 9 to 12 of the typed name, here the letters MADO, which
    // leaves R1 behind it. Eleven blanks follow, 25 characters in all before the CR LF.
    EXPECT_EQ(dir.read("AUTOTR.NOM"), "TRANSFOR.ARFR1" + std::string(11, ' ') + "\r\n");
}

// A refused name must leave no trace on disk and must not end the session: the prompt stays open
// and takes the next name. The set covers path separators, a dot, a comma, a colon and quotes.
TEST(TapoptScript, UnsafeNamesAreRefusedWithANotice) {
    for (const char* bad : {"../x", "a/b", "a.b", "x,y", "c:d", "\"q\""}) {
        SCOPED_TRACE(bad);
        TempDir dir;
        const ScriptedRun refused =
            runScript(makeTapopt, k500WDesign + "<F2>\n" + bad + "\n", dir.path());
        EXPECT_EQ(refused.end.kind, Kind::KeysRanOut);
        EXPECT_EQ(refused.at(34, 66, 13), "  NO VALIDO  ");
        // An empty directory means that not even the index was touched. The empty braces make a
        // default iterator, which is the end of any directory listing.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
        const ScriptedRun saved =
            runScript(makeTapopt, k500WDesign + "<F2>\n" + bad + "\nTR2\n\n", dir.path());
        EXPECT_EQ(saved.end.kind, Kind::Exited);
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "TR2.ARF"));
    }
    TempDir dir;
    const ScriptedRun empty = runScript(makeTapopt, k500WDesign + "<F2>\n   \n", dir.path());
    // A name made only of blanks is also refused, but with the notice used for zero values and not
    // the one for invalid names.
    EXPECT_EQ(empty.at(40, 66, 13), "  DISTINTO   ");
}

// A save writes two files, and failure of either one must be reported the same way.
TEST(TapoptScript, AFailedSaveSaysSoAndKeepsTheDesign) {
    struct Case {
        const char* name;
        const char* blocked; // a directory standing where a file must be written
    } cases[] = {{"designFile", "TR1.ARF"}, {"index", "AUTOTR.NOM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // A directory that already has the name makes opening it as a file for writing fail,
        // without depending on user permissions.
        std::filesystem::create_directory(dir.path() / c.blocked);
        const ScriptedRun run = runScript(makeTapopt, k500WDesign + "<F2>\nTR1\n", dir.path());
        EXPECT_EQ(run.end.kind, Kind::KeysRanOut); // waiting on the notice, not ended
        EXPECT_EQ(run.at(32, 66, 13), "  NO SE PUDO ");
        EXPECT_EQ(run.at(34, 66, 13), "   GUARDAR   ");
        // After a good save this same last Enter would end the program. After a failed one it goes
        // back to the menu, so the user can still save the design under another name.
        const ScriptedRun after = runScript(makeTapopt, k500WDesign + "<F2>\nTR1\n\n", dir.path());
        EXPECT_EQ(after.end.kind, Kind::KeysRanOut);
        EXPECT_EQ(after.at(29, 66, 13), " MOVER VALOR ");
        EXPECT_EQ(after.at(38, 29, 7), "  12.02");
        // The name is not taken over from a failed save, so the design does not pass for a saved
        // one.
        EXPECT_EQ(designOf(after).designName, "");
    }
}

// Values up to and including 1 are printed with five decimals from column 50, larger ones with two
// decimals from column 49. Both forms end at column 56. 123456.7 needs nine characters in a field
// of eight, so it is printed whole behind a percent sign and runs past the field.
TEST(TapScreens, AResistanceTakesItsFormAndPlaceByValue) {
    struct Case {
        float value;
        int col;
        const char* text;
    } cases[] = {
        {1.0f, 50, "1.00000"}, // exactly one ohm: the small form
        {0.284747f, 50, "0.28475"},    {1.00001f, 49, "    1.00"}, {29.92002f, 49, "   29.92"},
        {123456.7f, 49, "%123456.70"}, // too wide: whole, after a percent sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        console::Screen screen;
        // Only this one field is printed, on an empty screen, so the text read back cannot come
        // from a full design. Index 2 is the second resistance, on row 32.
        const designer::ScreenField field =
            designer::resistanceField(designer::resistanceRow(2), c.value);
        designer::printFields(screen, std::span(&field, 1));
        EXPECT_EQ(screen.textAt(32, c.col, static_cast<int>(std::string(c.text).size())), c.text);
    }
}

// The cost is iron price x iron weight + copper price x copper weight, and a price must not start
// a new search for the section. Any other row that changed would show that the design itself had
// been computed again.
TEST(TapoptScript, APriceChangesOnlyTheCostAndItsField) {
    struct Case {
        const char* keys;
        int priceRow;
        const char* price;
        const char* costText;
        float cost;
    } cases[] = {
        {"<F8>\n3\n", 34, " 3 ", "    7.5", 7.4687f},   // 3 x 2.07113 + 10 x 0.125533
        {"<F9>\n12\n", 32, " 12 ", "    5.6", 5.6487f}, // 2 x 2.07113 + 12 x 0.125533
    };
    const ScriptedRun before = runScript(makeTapopt, k500WDesign);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const ScriptedRun after = runScript(makeTapopt, k500WDesign + c.keys);
        EXPECT_EQ(after.at(44, 30, 7), c.costText);
        // The margin of 5e-5 fits the four decimals given in the table. The field on the screen
        // shows only one.
        EXPECT_NEAR(designOf(after).cost, c.cost, 5e-5);
        EXPECT_EQ(after.at(c.priceRow, 8, static_cast<int>(std::string(c.price).size())), c.price);
        const std::string a = before.grid(), b = after.grid();
        for (int row = 1; row <= 60; ++row) {
            if (row == c.priceRow || row == 44)
                continue;
            EXPECT_EQ(a.substr((row - 1) * 81, 81), b.substr((row - 1) * 81, 81)) << "row " << row;
        }
    }
}

// The search goes from the typed section towards balance and stops at the first section whose
// ratio is accepted. Starting from 20 it stops at 12.50, while the plain 500 W entry stops at
// 12.02. Both are balanced, so the result depends on the starting point, and a change of step or
// band would move it.
TEST(TapoptScript, NewSectionIsSearchedDownToTheFirstBalance) {
    const ScriptedRun run = runScript(makeTapopt, k500WDesign + "<F3>\n20\n");
    EXPECT_EQ(run.at(38, 29, 7), "  12.50");
    EXPECT_NEAR(designOf(run).coreSection, 12.49997f, 1e-5);
    EXPECT_NEAR(designOf(run).lossRatio, 0.96317f, 1e-5);
}

TEST(TapoptScript, StackHeightSetsTheSectionThenBalances) {
    const ScriptedRun run = runScript(makeTapopt, k500WDesign + "<F10>\n4.8\n");
    // 4.8 cm x 2.54 cm = 12.192 cm2, already inside the band.
    EXPECT_NEAR(designOf(run).coreSection, 12.192f, 1e-4);
    EXPECT_EQ(run.at(38, 29, 7), "  12.19");
}

// Zero is refused before anything is stored: the power is still 500 and the cursor waits on the
// same prompt. The same prompt then accepts 600 without a second F4.
TEST(TapoptScript, ZeroForAValueKeyShowsTheNoticeAndAsksAgain) {
    const ScriptedRun run = runScript(makeTapopt, k500WDesign + "<F4>\n0\n");
    EXPECT_EQ(run.at(14, 66, 13), "  VALOR W    ");
    EXPECT_EQ(run.at(40, 66, 13), "  DISTINTO   ");
    EXPECT_EQ(run.screen().cursorRow(), 16);
    EXPECT_EQ(designOf(run).loadPower, 500);
    const ScriptedRun accepted = runScript(makeTapopt, k500WDesign + "<F4>\n0\n600\n");
    EXPECT_EQ(accepted.at(6, 8, 5), "  600");
    EXPECT_EQ(accepted.at(29, 66, 13), " MOVER VALOR ");
}

// One entry script with what it must leave on the screen. The cursor position tells which field
// the program is waiting on, which the printed text alone would not show.
struct EntryCase {
    const char* name;
    std::string script;
    std::vector<Field> shown;
    int cursorRow, cursorCol;
};

// Fields are asked on every second row: power on 6, then flux, iron loss, density, frequency and
// the taps from 16 on. A refused value keeps the cursor on its row, an accepted one moves it on.
// Each tap must exceed the one before; if not, the cursor goes to row 47, column 1, until a key is
// pressed and then returns to the tap. A zero after the second tap ends the list and leads to the
// copper price on row 32.
TEST(TapoptScript, RefusedEntries) {
    const std::string blank(13, ' ');
    const EntryCase cases[] = {
        {"emptyPowerAsksAgainWithThePowerNotice", "\n", {{38, 66, "  POTENCIA   "}}, 6, 8},
        {"textIsRefusedAndErased",
         "abc\n",
         {{38, 66, "  POTENCIA   "}, {6, 8, "     Watts"}},
         6,
         8},
        {"zeroFluxLeavesTheNoticeWhileAskedAgain",
         "500\n0\n",
         {{40, 66, "  DISTINTO   "}, {8, 8, "    K"}},
         8,
         8},
        {"acceptedFluxClearsTheNotice", "500\n0\n10\n", {{40, 66, blank}}, 10, 8},
        {"negativeFrequency", "500\n10\n1.2\n3\n-50\n", {{40, 66, "  DISTINTO   "}}, 14, 8},
        {"zeroLowestTapShowsItsNoticeAgain",
         "500\n10\n1.2\n3\n50\n0\n",
         {{40, 66, "  MAS BAJO   "}},
         16,
         8},
        {"equalTapIsRefusedWithHigherValue",
         "500\n10\n1.2\n3\n50\n220\n220\n",
         {{40, 66, "  MAS ALTO   "}},
         47,
         1},
        {"afterTheKeyTheNoticeRowsAreBlank",
         "500\n10\n1.2\n3\n50\n220\n200\n<Esc>",
         {{40, 66, blank}, {30, 66, blank}, {18, 8, "      VOLT"}},
         18,
         8},
        {"thirdTapMustRiseToo",
         "500\n10\n1.2\n3\n50\n220\n240\n230\n",
         {{40, 66, "  MAS ALTO   "}},
         47,
         1},
        {"zeroEndsTheTaps", "500\n10\n1.2\n3\n50\n220\n240\n0\n", {}, 32, 8},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedRun run = runScript(makeTapopt, c.script);
        EXPECT_EQ(run.end.kind, Kind::KeysRanOut);
        expectFields(run, c.shown);
        EXPECT_EQ(run.screen().cursorRow(), c.cursorRow);
        EXPECT_EQ(run.screen().cursorColumn(), c.cursorCol);
    }
}

TEST(TapoptScript, BlackNoticeBlanksAfterTheHigherValueKey) {
    const ScriptedRun run = runScript(makeTapopt, "500\n10\n1.2\n3\n50\n220\n200\n<Esc>");
    // Character cells are 8 x 8 pixels, so this is the middle of row 40, column 66. The text there
    // reads as blank on any background, and only the pixel tells black from grey.
    EXPECT_EQ(run.screen().picture().at(8 * 65 + 4, 8 * 39 + 4), 0); // black, not grey
}

// Zero is refused for power, flux and the first tap, but it is a valid price. Both terms of the
// cost are then zero and the design is otherwise complete.
TEST(TapoptScript, ZeroPricesAreAcceptedAndCostNothing) {
    const ScriptedRun run = runScript(makeTapopt, "500\n10\n1.2\n3\n50\n220\n240\n0\n0\n0\n");
    EXPECT_EQ(run.at(44, 30, 7), "    0.0");
    EXPECT_EQ(designOf(run).cost, 0);
}

// A value is stored when Enter completes it. 700 was completed before the second F11 and stays,
// while the flux had only its first digit and keeps the 10 of the first design.
TEST(TapoptScript, NewDesignDuringEntryKeepsTheOldValues) {
    const ScriptedRun run = runScript(makeTapopt, k500WDesign + "<F11>\n700\n1<F11>2\n");
    EXPECT_EQ(run.screen().cursorRow(), 6);
    EXPECT_EQ(run.screen().cursorColumn(), 8);
    EXPECT_EQ(run.at(38, 66, 13), "  POTENCIA   ");
    EXPECT_EQ(designOf(run).loadPower, 700);
    EXPECT_EQ(designOf(run).fluxDensity, 10); // the B half typed was lost
}

// The first design has taps 220, 240 and 260, the second only two. A leftover third tap would add
// a section to the winding, so the result must equal that of a fresh 500 W run, 12.02.
TEST(TapoptScript, FewerTapsInANewDesignClearTheOldOnes) {
    const ScriptedRun run =
        runScript(makeTapopt, "500\n10\n1.2\n3\n50\n220\n240\n260\n0\n10\n2\n<F11>" + k500WDesign);
    EXPECT_EQ(designOf(run).tapVoltage[3], 0);
    EXPECT_EQ(run.at(38, 29, 7), "  12.02");
}

// The first pass already finds no lamination for 50 W. The key brings back the menu but does not
// clear the message on row 56.
TEST(TapoptScript, NoLaminationShowsTheOverflowNoticeThenTheMenu) {
    const std::string tiny = "50\n10\n1.2\n3\n50\n220\n240\n0\n10\n2\n";
    const ScriptedRun waiting = runScript(makeTapopt, tiny);
    EXPECT_EQ(waiting.at(56, 44, 30), "Pulse una tecla para continuar");
    EXPECT_EQ(waiting.at(38, 66, 13), "    ESTOY    "); // the wait notice stays
    const ScriptedRun menu = runScript(makeTapopt, tiny + "x");
    EXPECT_EQ(menu.at(29, 66, 13), " MOVER VALOR ");
    EXPECT_EQ(menu.at(56, 44, 30), "Pulse una tecla para continuar");
}

TEST(TapoptScript, NoLaminationDuringTheSearchLeavesTheHourglass) {
    // 1225 W at Di 1: the second pass finds no window for the winding.
    const std::string keys = "1225\n10\n4.2\n1\n50\n220\n240\n0\n10\n2\n";
    // Here the first pass succeeds and the failure comes inside the search, so the picture is
    // already on the screen. It is checked by pixel colour because the text grid does not show it,
    // and the red pixel must still be there after the key.
    const ScriptedRun run = runScript(makeTapopt, keys);
    EXPECT_EQ(run.at(50, 4, 30), "ESTE CALCULO TIENE UN PROBLEMA");
    EXPECT_EQ(run.screen().picture().at(265, 160), console::kGreen);
    EXPECT_EQ(run.screen().picture().at(100, 100), console::kRed);
    const ScriptedRun menu = runScript(makeTapopt, keys + "x");
    EXPECT_EQ(menu.at(29, 66, 13), " MOVER VALOR ");
    EXPECT_EQ(menu.screen().picture().at(100, 100), console::kRed);
}

// A core of this size has columns and no lamination, so there is no tongue width from which a
// stack height could give a section. F10 is therefore not offered, and the saved file carries 0 as
// its lamination number.
TEST(TapoptScript, ColumnCoreDesignEndToEnd) {
    TempDir dir;
    const ScriptedRun run =
        runScript(makeTapopt, "70000\n10\n1.2\n3\n50\n220\n380\n0\n10\n2\n<F10>\n5\n<F2>\nBIG\n\n",
                  dir.path());
    EXPECT_EQ(run.end.kind, Kind::Exited); // F10 was not active, F2 saved
    EXPECT_EQ(run.at(40, 23, 17), "NUCLEO a COLUMNAS");
    EXPECT_EQ(run.at(45, 66, 13), std::string(13, ' '));
    const auto saved = autoxf::readTapDesignFile(dir.read("BIG.ARF"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->core.laminationNumber, 0);
}

// The first design chose lamination 111, so its number and tongue width must be cleared when the
// new power leads to columns. The stack is then sqrt(189.75) = 13.8, and the F10 hint is erased
// from the menu.
TEST(TapoptScript, AColumnCoreAfterALaminationDesignHasNoLamination) {
    const ScriptedRun run = runScript(makeTapopt, k500WDesign + "<F4>\n100000\n");
    const auto& core = designOf(run).core;
    EXPECT_EQ(core.laminationNumber, 0);
    EXPECT_EQ(core.tongueWidth, 0);
    expectFields(run, {{40, 23, "NUCLEO a COLUMNAS"},
                       {38, 29, " 189.75"},
                       {42, 31, " 13.8"}, // the square root of the section
                       {45, 66, std::string(13, ' ')}});
}

// The number in use is skipped, so a sheet printed earlier is not overwritten. The text, the
// picture and the PDF share the next free number, here 0002.
TEST(TapoptScript, PrintWritesASheetAndAPictureUnderNewNames) {
    TempDir dir;
    dir.write("HOJA0001.TXT", "keep");
    const ScriptedRun run = runScript(makeTapopt, k500WDesign + "<F12>", dir.path());
    EXPECT_EQ(dir.read("HOJA0001.TXT"), "keep");
    const std::string sheet = dir.read("HOJA0002.TXT");
    EXPECT_NE(sheet.find("  SFe  sección del núcleo      12.02 cm2\n"), std::string::npos);
    EXPECT_NE(sheet.find("LAM.Nro"), std::string::npos);
    // A PNG file starts with one byte that is not text, followed by the letters PNG, hence the
    // offset of 1.
    EXPECT_EQ(dir.read("HOJA0002.PNG").substr(1, 3), "PNG");
    EXPECT_EQ(run.at(13, 66, 13), " IMPRESO EN: ");
    EXPECT_EQ(run.at(15, 66, 13), " HOJA0002.TXT");
    EXPECT_EQ(run.at(16, 66, 13), " HOJA0002.PNG");
    // The PDF depends on the machine running the test. Where it cannot be written, there must be
    // neither a file nor a line on the screen that names one.
    if (designer::canWritePdf()) {
        EXPECT_EQ(dir.read("HOJA0002.PDF").substr(0, 5), "%PDF-");
        EXPECT_EQ(run.at(17, 66, 13), " HOJA0002.PDF");
    } else {
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "HOJA0002.PDF"));
        EXPECT_EQ(run.at(17, 66, 13), std::string(13, ' '));
    }
    const ScriptedRun back = runScript(makeTapopt, k500WDesign + "<F12>x", dir.path());
    EXPECT_EQ(back.at(29, 66, 13), " MOVER VALOR ");
}

// Each round opens a value prompt with F4 and leaves it with F11 before any value is typed. If
// leaving a prompt nested another call, 5000 rounds would pile up on the stack, so this checks
// that control really returns.
TEST(TapoptScript, TenThousandFunctionKeysEndNormally) {
    std::string script = k500WDesign;
    for (int i = 0; i < 5000; ++i)
        script += "<F4><F11><Enter>";
    const ScriptedRun run = runScript(makeTapopt, script);
    EXPECT_EQ(run.end.kind, Kind::KeysRanOut);
    EXPECT_EQ(run.at(38, 66, 13), "  POTENCIA   ");
}

// F1 works in the middle of an entry, with a digit typed but not completed. The run ends by naming
// the program to start next, not with a plain exit.
TEST(TapoptScript, LeavingStartsTheLauncher) {
    const ScriptedRun run = runScript(makeTapopt, "5<F1><Enter>");
    EXPECT_EQ(run.end.kind, Kind::StartedProgram);
    EXPECT_EQ(run.end.program, "MENU.exe");
}

// When one step goes from below the band to above it, the search would swing between two sections
// for ever. It has to notice this, say so and return to the menu without waiting for a key.
TEST(TapoptScript, SearchThatCannotBalanceStopsWithANotice) {
    // A small core at 400 Hz: one step moves the ratio across the band.
    const ScriptedRun run = runScript(makeTapopt, "5\n12\n1.5\n2\n400\n10\n210\n0\n10\n2\n");
    EXPECT_EQ(run.end.kind, Kind::KeysRanOut);
    EXPECT_EQ(run.at(20, 66, 13), "  EQUILIBRIO ");
    EXPECT_EQ(run.at(23, 66, 13), "  (OSCILA)   ");
    EXPECT_EQ(run.at(29, 66, 13), " MOVER VALOR ");
}

} // namespace
