/*
 * Checks the xfopt designer from its first entry to the saved file, by typing key scripts and
 * reading the grid, the cursor, the design held and the folder. Inputs are asked in a fixed order
 * and a refused one is asked again, so the cursor row tells how far a script got. Once the prices
 * are in, the program computes and then changes the section until iron and copper losses balance;
 * the menu of value keys follows. Those keys start from the design held, so their scripts come
 * after a full set of inputs. A save needs F2, a name and one more key to end the program.
 */
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Palette.h"
#include "XfDesignFile.h"
#include "XfScripts.h"

using testing_support::runScript;
using testing_support::ScriptedRun;
using testing_support::TempDir;
using Kind = console::RunEnd::Kind;
using xformer::secondaryRow;

namespace {

// As wide as a field of the key panel; a key that isn't offered leaves its field like this.
const std::string kBlank13(13, ' ');

TEST(XfoptScript, The220VDesignShowsEveryResultAtItsPlace) {
    const ScriptedRun run = runScript(makeXfopt, k220VDesign);
    EXPECT_EQ(run.end.kind, Kind::KeysRanOut);
    expectFields(run, {{6, 3, " Ep =   220VOLT "},
                       {8, 3, " B  = 12.0gauss "}, // the mask reaches the K of Kgauss
                       {10, 8, "  1.5"},
                       {12, 3, " Di =  3. A/mm2 "}, // "###.!": two blanks, 3 and the point
                       {12, 8, "  3."},
                       {6, 8, "   220"},
                       {14, 8, " 50 "},
                       {16, 8, " 12 "},
                       {30, 8, " 2 "},
                       {44, 8, " 2 "},
                       {46, 8, " 1 "},
                       {8, 31, "  1106.5"},
                       {10, 31, "    60.4"},
                       {8, 41, "   0.25"},
                       {10, 41, "   0.90"},
                       {8, 54, "    0.05"},
                       {10, 54, "    0.65"},
                       {28, 29, "   0.12"},
                       {30, 29, "    27.9"},
                       {32, 29, "   0.99"},
                       {34, 29, "   0.10"},
                       {36, 29, "    118"},
                       {38, 29, "   7.46"},
                       {40, 23, " LAM.Nro   77 "},
                       {42, 31, "  3.4"},
                       {44, 30, "    1.2"},
                       {46, 31, "   1.5"},
                       {46, 45, " Perd.C   1.53 W "}, // the mask covers the u of Perd.Cu
                       {30, 45, " Rpr   46.42 OHM "},
                       {32, 45, " Rs1 0.20520 OHM "},
                       {3, 66, " TRAFO Nro:  "},
                       {20, 66, " SALIR : F1  "},
                       {22, 66, " GUARDAR:F2  "},
                       {24, 66, " NUEVO  :F11 "},
                       {26, 66, " IMPRIM.:F12 "},
                       {29, 66, " MOVER VALOR "},
                       {31, 66, "   SFe:F3    "},
                       {33, 66, "   Ep: F4    "},
                       {35, 66, "   B:  F5    "},
                       {37, 66, "   Ph: F6    "},
                       {39, 66, "   Di: F7    "},
                       {41, 66, "   $Fe:F8    "},
                       {43, 66, "   $Cu:F9    "},
                       {45, 66, " APILADO:F10 "},
                       {13, 66, kBlank13}, // the entry keys are gone
                       {50, 3,
                        " Ep=tension primario / B=induccion de trabajo / Ph=perdidas en "
                        "hierro /Di=  "}});
    // The secondaries not given: their inputs, winding rows and resistances stay blank.
    for (int k = 2; k <= xformer::kSecondaries; ++k) {
        SCOPED_TRACE(k);
        // Secondary k has its voltage on row 14 + 2k, current on 28 + 2k, winding on 8 + 2k and
        // resistance on 30 + 2k. For k = 2 these are rows 18, 32, 12 and 34.
        EXPECT_EQ(run.at(14 + 2 * k, 8, 6), "      ");
        EXPECT_EQ(run.at(28 + 2 * k, 8, 7), "       ");
        EXPECT_EQ(run.at(8 + 2 * k, 28, 35), std::string(35, ' '));
        EXPECT_EQ(run.at(30 + 2 * k, 49, 9), std::string(9, ' '));
    }
    // Class 1 marks a design of this program; xflam gives class 2 for the same inputs.
    EXPECT_EQ(designOf(run).coreClass, 1);
}

TEST(XfoptScript, The120VDesignGoesToTheResultsWithItsFirstSection) {
    const ScriptedRun run = runScript(makeXfopt, k120VDesign);
    expectFields(run,
                 {{38, 29, "   7.78"}, {40, 23, " LAM.Nro   111 "}, {29, 66, " MOVER VALOR "}});
    // The loss ratio of 1.022 is close enough to 1 to be accepted at once, so this section is the
    // one the calculation started with.
    EXPECT_NEAR(designOf(run).coreSection, 7.777f, 5e-4);
    EXPECT_NEAR(designOf(run).lossRatio, 1.022f, 5e-4);
}

TEST(XfoptScript, TheColumnCoreShowsItsNameAndNoStackKey) {
    const ScriptedRun run = runScript(makeXfopt, k9660WDesign);
    expectFields(run, {{40, 23, "NUCLEO a COLUMNAS"},
                       {38, 29, " 161.89"},
                       {42, 31, " 12.7"}, // the square root of the section
                       {29, 66, " MOVER VALOR "},
                       {43, 66, "   $Cu:F9    "},
                       {45, 66, kBlank13}});
    // The same inputs give 108.11 cm2 in xflam, which doesn't balance; here the section has grown
    // to 161.89 to bring the ratio near 1.
    EXPECT_NEAR(designOf(run).lossRatio, 1.049f, 5e-4);
    // F10 is not armed: no prompt, the menu stays.
    const ScriptedRun f10 = runScript(makeXfopt, k9660WDesign + "<F10>\n5\n");
    EXPECT_EQ(f10.at(13, 66, 13), kBlank13);
    EXPECT_EQ(designOf(f10).coreSection, designOf(run).coreSection);
}

// One script with the fields and the cursor place it must lead to. EntryChecks runs the script
// from an empty screen, while the value prompt test puts it after k220VDesign.
struct EntryCase {
    const char* name;
    std::string script;
    std::vector<Field> shown;
    int cursorRow, cursorCol;
};

TEST(XfoptScript, EntryChecks) {
    // Answers the five entries before the secondaries, so what follows begins at Es1 on row 16.
    // From the second secondary on, a 0 ends the voltages, and then as many currents are asked as
    // voltages were given. A seventh voltage needs no 0 after it. A 0 for the first voltage or
    // current is refused.
    const std::string upToFr = "220\n12\n1.5\n3\n50\n";
    const EntryCase cases[] = {
        {"emptyPrimaryShowsTheNoticeAndAsksAgain",
         "\n",
         {{32, 66, "   DEBERA    "}, {40, 66, "  DISTINTO   "}, {44, 66, "    CERO     "}},
         6,
         8},
        {"acceptedPrimaryClearsTheNoticeArea",
         "\n220\n",
         {{32, 66, kBlank13}, {40, 66, kBlank13}, {44, 66, kBlank13}},
         8,
         8},
        {"refusedValueIsErased", "220\n-12\n", {{8, 3, " B  =    Kgauss "}}, 8, 8},
        {"zeroFrequency", "220\n12\n1.5\n3\n0\n", {{40, 66, "  DISTINTO   "}}, 14, 8},
        {"zeroFirstSecondary", upToFr + "0\n", {{40, 66, "  DISTINTO   "}}, 16, 8},
        {"zeroSecondSecondaryEndsTheVoltages", upToFr + "12\n0\n", {}, 30, 8},
        {"negativeSecondSecondaryIsRefused",
         upToFr + "12\n-5\n",
         {{40, 66, "  DISTINTO   "}, {18, 3, " Es2=      VOLT "}},
         18,
         8},
        {"thenAcceptedClearsTheNotice", upToFr + "12\n-5\n24\n", {{40, 66, kBlank13}}, 20, 8},
        {"zeroFirstCurrent", upToFr + "12\n0\n0\n", {{40, 66, "  DISTINTO   "}}, 30, 8},
        {"oneSecondaryAsksOneCurrent", upToFr + "12\n0\n2\n", {}, 44, 8},
        {"twoSecondariesAskTwoCurrents", upToFr + "12\n24\n0\n2\n", {}, 32, 8},
        {"negativeSecondCurrentIsRefused",
         upToFr + "12\n24\n0\n2\n-1\n",
         {{40, 66, "  DISTINTO   "}},
         32,
         8},
        {"thenAcceptedGoesToThePrices",
         upToFr + "12\n24\n0\n2\n-1\n1\n",
         {{40, 66, kBlank13}},
         44,
         8},
        {"sevenSecondariesAskSevenCurrents", upToFr + "1\n2\n3\n4\n5\n6\n7\n", {}, 30, 8},
        {"afterTheSeventhCurrentThePrices",
         upToFr + "1\n2\n3\n4\n5\n6\n7\n1\n1\n1\n1\n1\n1\n1\n",
         {},
         44,
         8},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedRun run = runScript(makeXfopt, c.script);
        EXPECT_EQ(run.end.kind, Kind::KeysRanOut);
        expectFields(run, c.shown);
        // The row names the entry being asked: 6 is Ep, 16 is Es1, 30 is Is1 and 44 the copper
        // price. A refused value must leave the cursor where it was.
        EXPECT_EQ(run.screen().cursorRow(), c.cursorRow);
        EXPECT_EQ(run.screen().cursorColumn(), c.cursorCol);
    }
}

TEST(XfoptScript, EntryScreenShowsItsKeysAndTheLabels) {
    const ScriptedRun run = runScript(makeXfopt, "");
    expectFields(run, {{3, 3, " ENTRADA DATOS  "},
                       {3, 34, " SALIDA DE DATOS "},
                       {6, 30, " ESPIRAS    DIAMETRO     SECCION "},
                       {13, 66, "  SALIR: F1  "},
                       {17, 66, "  PANTALLA   "},
                       {19, 66, "  NUEVA:F11  "},
                       {28, 45, "  RESISTENCIAS   "},
                       {52, 3,
                        " densidad de corriente en los bobinados /Es=tension secundario "
                        "/Is=corr.sec "}});
    EXPECT_EQ(run.screen().cursorRow(), 6);
    EXPECT_EQ(run.screen().cursorColumn(), 8);
}

TEST(XfoptScript, ZeroPricesAreAcceptedAndCostNothing) {
    // The last two zeros are the prices. Unlike the voltages and the first current they may be 0,
    // and the program goes on to the menu.
    const ScriptedRun run = runScript(makeXfopt, "220\n12\n1.5\n3\n50\n12\n0\n2\n0\n0\n");
    EXPECT_EQ(run.at(44, 30, 7), "    0.0");
    EXPECT_EQ(designOf(run).cost, 0);
    EXPECT_EQ(run.at(29, 66, 13), " MOVER VALOR ");
}

TEST(XfoptScript, ANewDesignWithFewerSecondariesHoldsZeroForTheOthers) {
    const std::string threeSecondaries = "220\n12\n1.5\n3\n50\n12\n24\n6\n0\n2\n1\n1\n2\n1\n";
    const ScriptedRun fresh = runScript(makeXfopt, k220VDesign);
    const ScriptedRun run = runScript(makeXfopt, threeSecondaries + "<F11>" + k220VDesign);
    // The first design filled these two places, 24 and 6 V with 1 A each. Left as they were, they
    // would add windings to the second design.
    for (int k = 2; k <= 3; ++k) {
        EXPECT_EQ(designOf(run).secondaryVoltage[k], 0);
        EXPECT_EQ(designOf(run).secondaryCurrent[k], 0);
    }
    EXPECT_EQ(xformer::xfDesignFileText(designOf(run)), xformer::xfDesignFileText(designOf(fresh)));
    EXPECT_EQ(run.grid(), fresh.grid());
}

TEST(XfoptScript, NewDesignWhileTypingActsWhenTheEntryEnds) {
    // F11 comes between the 5 and the 0 of the frequency; it is held until Enter and only then
    // clears the screen and goes back to Ep.
    const ScriptedRun run = runScript(makeXfopt, "220\n12\n1.5\n3\n5<F11>0\n");
    EXPECT_EQ(run.screen().cursorRow(), 6);
    EXPECT_EQ(run.screen().cursorColumn(), 8);
    expectFields(run, {{6, 3, " Ep =      VOLT "}, {14, 3, " Fr =        Hz "}});
    EXPECT_EQ(run.at(19, 66, 13), "  NUEVA:F11  ");
    // The values typed before stay until typed again.
    const ScriptedRun again = runScript(makeXfopt, "220\n12\n1.5\n3\n5<F11>0\n110\n");
    // Only Ep was typed again. B and Di still hold the earlier 12 and 3, though their fields on
    // screen are blank and B is asked next.
    EXPECT_EQ(designOf(again).primaryVoltage, 110);
    EXPECT_EQ(designOf(again).fluxDensity, 12);
    EXPECT_EQ(designOf(again).currentDensity, 3);
    EXPECT_EQ(again.screen().cursorRow(), 8);
}

TEST(XfoptScript, SavedAsT1WritesTheDesignFileAndItsIndexEntry) {
    TempDir dir;
    const ScriptedRun run = runScript(makeXfopt, k220VDesign + "<F2>\nT1\n\n", dir.path());
    EXPECT_EQ(run.end.kind, Kind::Exited);
    EXPECT_EQ(dir.read("T1.TRF"), kSaved220VDesign);
    EXPECT_EQ(dir.read("NOMBRE.NOM"), "T1      .TRF \r\n");
    EXPECT_EQ(run.at(7, 67, 2), "T1");
}

TEST(XfoptScript, SavingTheSameNameTwiceAddsTheEntryAgainAndRewritesTheFile) {
    TempDir dir;
    runScript(makeXfopt, k220VDesign + "<F2>\nT1\n\n", dir.path());
    // The script stops at the name prompt, so this run saves nothing and shows what the index held
    // before.
    const ScriptedRun second = runScript(makeXfopt, k120VDesign + "<F2>", dir.path());
    EXPECT_EQ(second.at(14, 66, 12), "T1      .TRF"); // the last name saved, before asking
    EXPECT_EQ(second.screen().cursorRow(), 7);
    EXPECT_EQ(second.screen().cursorColumn(), 67);
    runScript(makeXfopt, k120VDesign + "<F2>\nT1\n\n", dir.path());
    // The index gains a line at every save, while the design file is replaced.
    EXPECT_EQ(dir.read("NOMBRE.NOM"), "T1      .TRF \r\nT1      .TRF \r\n");
    const std::string firstItems = " 120  12  1.5  3  60  12 ";
    EXPECT_EQ(dir.read("T1.TRF").substr(0, firstItems.size()), firstItems);
    // The {} is the end iterator, so this counts the entries of the folder: the design file and
    // the index, and no file left over from the rewriting.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(XfoptScript, ASaveSaysWhereTheDesignWentAndWhetherItReplacedOne) {
    for (const auto program : {makeXfopt, makeXflam}) {
        TempDir dir;
        runScript(program, k220VDesign + "<F2>\nT1\n\n", dir.path());
        const std::string first = dir.read("T1.TRF");
        // The name is typed in lower case and must reach the T1.TRF already there instead of
        // making a second file. The script has no key after the name, so the run ends with the
        // message still on screen.
        const ScriptedRun run = runScript(program, k220VDesign + "<F2>\nt1\n", dir.path());
        EXPECT_EQ(run.end.kind, Kind::KeysRanOut);
        EXPECT_EQ(run.at(32, 66, 13), " GUARDADO EN ");
        EXPECT_EQ(run.at(34, 66, 13), " T1.TRF      ");
        EXPECT_EQ(run.at(36, 66, 13), " REEMPLAZADO ");
        EXPECT_EQ(run.at(39, 66, 13), " PULSE TECLA ");
        EXPECT_EQ(run.at(44, 66, 13), " F11: NUEVO  ");
        // The same design was saved again, so the replaced file must read as before.
        EXPECT_EQ(dir.read("T1.TRF"), first);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    }
    TempDir fresh;
    const ScriptedRun run = runScript(makeXfopt, k220VDesign + "<F2>\nT1\n", fresh.path());
    EXPECT_EQ(run.at(34, 66, 13), " T1.TRF      ");
    // Nothing was replaced in a new folder, so this line of the message stays blank.
    EXPECT_EQ(run.at(36, 66, 13), kBlank13);
    EXPECT_EQ(fresh.read("T1.TRF"), kSaved220VDesign);
}

TEST(XfoptScript, TheLastNameOfTheIndexIsShownBeforeTheNameIsAsked) {
    TempDir dir;
    // The empty line at the end is passed over: T2 is the last entry that holds a name. Twelve
    // characters are shown, the name of 8 and .TRF.
    dir.write("NOMBRE.NOM", "TRANSFOR.TRFR1           \r\nT2      .TRF \r\n\r\n");
    const ScriptedRun run = runScript(makeXfopt, k220VDesign + "<F2>", dir.path());
    EXPECT_EQ(run.at(14, 66, 12), "T2      .TRF");
    TempDir empty;
    const ScriptedRun none = runScript(makeXfopt, k220VDesign + "<F2>", empty.path());
    EXPECT_EQ(none.at(14, 66, 12), std::string(12, ' '));
}

TEST(XfoptScript, ALongNameSavesUnderItsEightThreeFileName) {
    TempDir dir;
    runScript(makeXfopt, k220VDesign + "<F2>\nTRANSFORMADOR1\n\n", dir.path());
    EXPECT_EQ(dir.read("TRANSFOR.TRF"), kSaved220VDesign);
    // The extension covers characters 9 to 12 of the name, MADO, and R1 stays behind it, so the
    // index still tells this name from others that share the file.
    EXPECT_EQ(dir.read("NOMBRE.NOM"), "TRANSFOR.TRFR1" + std::string(11, ' ') + "\r\n");
}

TEST(XfoptScript, AnEmptyNameShowsTheNoticeAndIsAskedAgain) {
    TempDir dir;
    const ScriptedRun run = runScript(makeXfopt, k220VDesign + "<F2>\n\n", dir.path());
    EXPECT_EQ(run.end.kind, Kind::KeysRanOut);
    EXPECT_EQ(run.at(40, 66, 13), "  DISTINTO   ");
    EXPECT_EQ(run.screen().cursorRow(), 7);
    EXPECT_EQ(run.screen().cursorColumn(), 67);
    // Asking for the name must not create the design file or the index; both wait for an accepted
    // name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
    runScript(makeXfopt, k220VDesign + "<F2>\n\nT1\n\n", dir.path());
    EXPECT_EQ(dir.read("T1.TRF"), kSaved220VDesign);
}

// Each value key stores its value and computes again from its own step,
// then balances: the design equals the one the calculation gives.
TEST(XfoptScript, EachValueKeyRestartsWhereItShould) {
    using designer::DesignStep;
    using xformer::XfDesign;
    // The step tells what a key leaves alone. F3, F4 and F10 start at the winding and so keep the
    // section held or just stored, F5 to F7 take the section from the power again, and F8 and F9
    // touch the cost. Starting from a later step than the program does would leave old values in
    // the expected design.
    struct Case {
        const char* keys;
        void (*store)(XfDesign&);
        DesignStep from;
    } cases[] = {
        {"<F3>\n9\n", [](XfDesign& d) { d.coreSection = 9; }, DesignStep::Winding},
        {"<F4>\n110\n", [](XfDesign& d) { d.primaryVoltage = 110; }, DesignStep::Winding},
        {"<F5>\n10\n1.2\n",
         [](XfDesign& d) {
             d.fluxDensity = 10;
             d.ironLossFactor = 1.2f;
         },
         DesignStep::CoreSection},
        {"<F6>\n2\n", [](XfDesign& d) { d.ironLossFactor = 2; }, DesignStep::CoreSection},
        {"<F7>\n2.5\n", [](XfDesign& d) { d.currentDensity = 2.5f; }, DesignStep::CoreSection},
        {"<F8>\n3\n", [](XfDesign& d) { d.ironPrice = 3; }, DesignStep::Cost},
        {"<F9>\n12\n", [](XfDesign& d) { d.copperPrice = 12; }, DesignStep::Cost},
        {"<F10>\n4\n",
         [](XfDesign& d) {
             d.core.stackHeight = 4;
             // The stack key sets the section as well: 4 cm on the 2.2 cm tongue of lamination 77
             // gives 8.8 cm2, from which the balancing starts.
             d.coreSection = static_cast<float>(4.0 * static_cast<double>(d.core.tongueWidth));
         },
         DesignStep::Winding},
    };
    // The starting point has to be the balanced design, since that is what the program holds when
    // the value key is pressed.
    const XfDesign balanced = designOf(runScript(makeXfopt, k220VDesign));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        XfDesign expected = balanced;
        c.store(expected);
        // Found without a namespace through the types of its arguments. The value must be stored
        // before this call, and balancing must come after it, since it works on computed losses.
        computeFrom(expected, c.from, designer::kBalancedDesign);
        xformer::balanceLosses(expected, designer::kBalancedDesign, [] {});
        const ScriptedRun after = runScript(makeXfopt, k220VDesign + c.keys);
        EXPECT_EQ(after.at(29, 66, 13), " MOVER VALOR ");
        // Comparing the file texts covers the saved values at once, to the digits the file keeps.
        EXPECT_EQ(xformer::xfDesignFileText(designOf(after)), xformer::xfDesignFileText(expected));
    }
}

TEST(XfoptScript, ANewSectionOf20IsSearchedDownTo7700) {
    const ScriptedRun run = runScript(makeXfopt, k220VDesign + "<F3>\n20\n");
    // A typed section is where the search starts, not where it must end. Coming down from 20 it
    // stops at 7.70 with a ratio of 0.967, while the same inputs typed afresh end at 7.46: the
    // result depends on the side it is reached from.
    EXPECT_EQ(run.at(38, 29, 7), "   7.70");
    EXPECT_NEAR(designOf(run).coreSection, 7.700f, 5e-4);
    EXPECT_NEAR(designOf(run).lossRatio, 0.967f, 5e-4);
}

TEST(XfoptScript, APriceChangesOnlyTheCostAndItsField) {
    struct Case {
        const char* keys;
        int priceRow;
        const char* price;
        const char* cost;
    } cases[] = {
        {"<F8>\n3\n", 46, " 3 ", "    3.2"},   // 3 x 0.9907 + 2 x 0.1026
        {"<F9>\n12\n", 44, " 12 ", "    2.2"}, // 1 x 0.9907 + 12 x 0.1026
    };
    const ScriptedRun before = runScript(makeXfopt, k220VDesign);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const ScriptedRun after = runScript(makeXfopt, k220VDesign + c.keys);
        expectFields(after, {{c.priceRow, 8, c.price}, {44, 30, c.cost}});
        // The price field and the seven columns of the cost may differ. A change elsewhere would
        // mean that the key had started the winding or the balancing again.
        expectSameGridBut(before, after, {{c.priceRow, 8, 14}, {44, 30, 36}});
    }
}

TEST(XfoptScript, TheSamePrimaryAgainShowsTheSameDesign) {
    const ScriptedRun before = runScript(makeXfopt, k220VDesign);
    // F4 keeps the section, which is already balanced for 220 V, so the search has nothing to
    // change and the file text is the same.
    const ScriptedRun after = runScript(makeXfopt, k220VDesign + "<F4>\n220\n");
    EXPECT_EQ(after.grid(), before.grid());
    EXPECT_EQ(xformer::xfDesignFileText(designOf(after)), kSaved220VDesign);
}

TEST(XfoptScript, ValuePromptsAndTheirNotices) {
    // The value to compare with at the end of each case: a prompt that is open or has refused its
    // value must leave the design as it was.
    const float balancedSection = designOf(runScript(makeXfopt, k220VDesign)).coreSection;
    const EntryCase cases[] = {
        {"sectionPrompt", "<F3>", {{13, 66, " ENTRE NUEVO "}, {14, 66, "  VALOR SFe  "}}, 16, 68},
        {"zeroSectionIsRefused",
         "<F3>\n0\n",
         {{14, 66, "  VALOR SFe  "}, {40, 66, "  DISTINTO   "}},
         16,
         68},
        {"primaryPrompt", "<F4>", {{14, 66, "  VALOR Ep   "}}, 16, 68},
        {"fluxThenIronLoss", "<F5>\n10\n", {{14, 66, "  VALOR Ph   "}}, 16, 68},
        {"aRefusedFluxIsAskedAgainUnderTheIronLossLine",
         "<F5>\n0\n1.2\n",
         {{14, 66, "  VALOR Ph   "}, {40, 66, "  DISTINTO   "}},
         16,
         68},
        {"stackPrompt", "<F10>", {{14, 66, "  VALOR Api  "}}, 16, 68},
        {"negativeStackIsRefused", "<F10>\n-2\n", {{40, 66, "  DISTINTO   "}}, 16, 68},
        {"ironPricePrompt", "<F8>", {{14, 66, "  VALOR $Fe  "}}, 16, 68},
        {"copperPricePrompt", "<F9>", {{14, 66, "  VALOR $Cu  "}}, 16, 68},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedRun run = runScript(makeXfopt, k220VDesign + c.script);
        EXPECT_EQ(run.end.kind, Kind::KeysRanOut);
        expectFields(run, c.shown);
        // The mark fills columns 66 and 67, which is why the cursor waits at 68.
        EXPECT_EQ(run.at(16, 66, 2), "? "); // the value is typed after the prompt mark
        EXPECT_EQ(run.screen().cursorRow(), c.cursorRow);
        EXPECT_EQ(run.screen().cursorColumn(), c.cursorCol);
        EXPECT_EQ(designOf(run).coreSection, balancedSection);
    }
}

TEST(XfoptScript, AFailedFluxOrIronLossAsksBothAgain) {
    // B and Ph are taken as a pair. In the first case 0 is refused, 1.2 is still read as Ph, and
    // then both are asked anew, so 10 and 1.4 are stored and the 1.2 is dropped. The same happens
    // when Ph is the one refused: the good 10 gives way to 11.
    struct Case {
        const char* keys;
        float flux, ironLoss;
    } cases[] = {
        {"<F5>\n0\n1.2\n10\n1.4\n", 10, 1.4f}, // B refused
        {"<F5>\n10\n0\n11\n1.4\n", 11, 1.4f},  // Ph refused
        {"<F5>\n-1\n-1\n10\n1.2\n", 10, 1.2f}, // both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const ScriptedRun run = runScript(makeXfopt, k220VDesign + c.keys);
        EXPECT_EQ(run.at(29, 66, 13), " MOVER VALOR ");
        EXPECT_EQ(designOf(run).fluxDensity, c.flux);
        EXPECT_EQ(designOf(run).ironLossFactor, c.ironLoss);
    }
    // After the refusal and the new B, the Ph prompt is drawn again for Ph.
    const ScriptedRun askingPh = runScript(makeXfopt, k220VDesign + "<F5>\n0\n1.2\n10\n");
    EXPECT_EQ(askingPh.at(14, 66, 13), "  VALOR Ph   ");
    EXPECT_EQ(askingPh.at(16, 66, 13), "? " + std::string(11, ' '));
    EXPECT_EQ(askingPh.screen().cursorRow(), 16);
    EXPECT_EQ(askingPh.screen().cursorColumn(), 68);
    // The new B of 10 was accepted but is not in the design yet; it is stored together with Ph, so
    // the old 12 still stands.
    EXPECT_EQ(designOf(askingPh).fluxDensity, 12);
}

TEST(XfoptScript, NoLaminationOnTheFirstPassLeavesTheWaitNoticeAndOffersNoStackKey) {
    // The failure comes before a results screen was drawn, so the wait notice stays beside the
    // message. In xflam the values computed so far are printed instead.
    const ScriptedRun waiting = runScript(makeXfopt, kThickWireDesign);
    EXPECT_EQ(waiting.end.kind, Kind::KeysRanOut);
    expectFields(waiting, {{36, 66, " UN MOMENTO! "},
                           {38, 66, "    ESTOY    "},
                           {40, 66, "  AJUSTANDO  "},
                           {50, 4, "ESTE CALCULO TIENE UN PROBLEMA"},
                           {56, 44, "Pulse una tecla para continuar"}});
    const ScriptedRun menu = runScript(makeXfopt, kThickWireDesign + "x");
    expectFields(menu, {{29, 66, " MOVER VALOR "},
                        {45, 66, kBlank13},
                        {56, 44, "Pulse una tecla para continuar"}, // the notice stays
                        {38, 29, "       "}});                      // no results screen
    // With no lamination found there is no tongue to multiply the height by, so F10 must not open
    // its prompt.
    const ScriptedRun f10 = runScript(makeXfopt, kThickWireDesign + "x<F10>\n2\n");
    EXPECT_EQ(f10.at(14, 66, 13), kBlank13);
}

TEST(XfoptScript, NoLaminationDuringTheSearchLeavesTheHourglass) {
    // From 20 cm2 the search goes down until the winding no longer fits lamination 77.
    const std::string keys = kThickWireDesign + "x<F3>\n20\n";
    const ScriptedRun run = runScript(makeXfopt, keys);
    EXPECT_EQ(run.at(50, 4, 30), "ESTE CALCULO TIENE UN PROBLEMA");
    // These two points belong to the hourglass, which the search leaves on screen when it fails.
    EXPECT_EQ(run.screen().picture().at(265, 160), console::kGreen);
    EXPECT_EQ(run.screen().picture().at(100, 100), console::kRed);
    const ScriptedRun menu = runScript(makeXfopt, keys + "x");
    // F10 is offered here, unlike after a failure on the first pass, because an earlier pass of
    // the search did find a lamination, and the design still holds its number, 77.
    expectFields(menu, {{29, 66, " MOVER VALOR "}, {45, 66, " APILADO:F10 "}});
    EXPECT_EQ(menu.screen().picture().at(100, 100), console::kRed);
    EXPECT_EQ(designOf(menu).core.laminationNumber, 77);
}

TEST(XfoptScript, LeavingStartsTheLauncher) {
    // F1 is tried during an entry, where it acts once Enter ends the typing, and at the menu,
    // where it acts by itself.
    for (const std::string& keys : {std::string("22<F1><Enter>"), k220VDesign + "<F1>"}) {
        const ScriptedRun run = runScript(makeXfopt, keys);
        EXPECT_EQ(run.end.kind, Kind::StartedProgram);
        std::string program = run.end.program;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold.
        for (char& ch : program)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(program, "menu.exe"); // found whatever the case of its name
    }
}

} // namespace
