/*
 * Plays key scripts through the catalogue program and its loss calculator, then compares the text
 * cells and pixels left on the screen with fixed expectations. A test builds one string of keys,
 * passes it to run, and reads the final screen from the ScriptedRun it gets back, so a later state
 * is reached by replaying the whole sequence from the start. The row count tells the two screens
 * apart: 60 rows for the catalogue, 30 for the calculator. Calculator scripts begin with
 * kOpenCalculator, because the program starts at the catalogue prompt.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogueScreen.h"
#include "CorecatProgram.h"
#include "Lamination.h"
#include "NumberText.h"
#include "ScriptedRun.h"

using testing_support::runScript;
using testing_support::ScriptedRun;
using Kind = console::RunEnd::Kind;

namespace {

// The directory argument is there to fit the factory signature that runScript takes; this program
// is built from the console alone.
std::unique_ptr<console::Program> makeCorecat(console::Console& console,
                                              const std::filesystem::path&) {
    return std::make_unique<corecat::CorecatProgram>(console);
}

// Tests that compare two situations call this once for each, with the full key sequence, rather
// than going on from an earlier result.
ScriptedRun run(const std::string& script) {
    return runScript(makeCorecat, script);
}

// A function key acts when the entry under way ends: F2 then Enter opens the
// calculator from the catalogue prompt.
const std::string kOpenCalculator = "<F2><Enter>";
// The four lines answer the prompts for coefficient, induction, frequency and thickness. After the
// last one the result is shown and a single key is awaited, so tests append a bare <F3> or <Esc>
// here, whereas a function key pressed during an entry needs an <Enter> after it.
const std::string kLossAt10Kilogauss = kOpenCalculator + "1.5\n10\n50\n.35\n";

// Rows and columns count from 1. The length of the text decides how many cells are compared, so
// trailing blanks count: they show that nothing older was left behind the text.
struct Field {
    int row, col;
    std::string text;
};

// Uses EXPECT and a trace for each field, so one mismatch does not hide the others and the message
// names the place.
void expectFields(const ScriptedRun& r, const std::vector<Field>& fields) {
    for (const Field& f : fields) {
        SCOPED_TRACE(std::to_string(f.row) + "," + std::to_string(f.col) + " '" + f.text + "'");
        EXPECT_EQ(r.at(f.row, f.col, static_cast<int>(f.text.size())), f.text);
    }
}

std::string blanks(int n) {
    return std::string(n, ' ');
}

// The five dimension places in the order a, b, c, d, e.
constexpr Field kPlaces[] = {{21, 17, ""}, {9, 10, ""}, {16, 5, ""}, {30, 18, ""}, {14, 39, ""}};

// The texts must follow the order of kPlaces. Those used here are six cells wide, so a value
// shorter than the one before it must also have cleared the rest of its place.
void expectDimensions(const ScriptedRun& r, const std::array<std::string, 5>& texts) {
    for (std::size_t i = 0; i < 5; ++i)
        expectFields(r, {{kPlaces[i].row, kPlaces[i].col, texts[i]}});
}

// Blank places mean that no number has been looked up yet, which differs from kZeros, shown when a
// lookup fails before any has succeeded.
const std::array<std::string, 5> kEmptyPlaces = {blanks(6), blanks(6), blanks(6), blanks(6),
                                                 blanks(6)};
const std::array<std::string, 5> kZeros = {" 0    ", " 0    ", " 0    ", " 0    ", " 0    "};
// The values keep a blank in front and are padded behind to six cells, the same layout as the
// zeros.
const std::array<std::string, 5> k111 = {" 2.54 ", " 1.27 ", " 3.81 ", " 7.62 ", " 6.35 "};

int pixel(const ScriptedRun& r, int x, int y) {
    return r.screen().picture().at(x, y);
}
// The colour in the middle of a cell of the 60-row grid.
int cellColour(const ScriptedRun& r, int row, int col) {
    // Cells are 8 by 8 pixels and count from 1, while pixels count from 0. Row 10, column 55 is
    // therefore sampled at x = 8 * 54 + 4 = 436 and y = 8 * 9 + 4 = 76.
    return pixel(r, 8 * (col - 1) + 4, 8 * (row - 1) + 4);
}

TEST(CatalogueScreen, FixedTextsAtTheirPlaces) {
    const ScriptedRun r = run("");
    // With no keys at all the program draws its first screen and then waits for input, so what is
    // compared is the catalogue before any entry.
    EXPECT_EQ(r.end.kind, Kind::KeysRanOut);
    EXPECT_EQ(r.screen().rows(), 60);
    expectFields(r, {{3, 60, "NUCLEO Nro?    "},
                     {12, 55, " LAMIN.Nro. VENTANA  "},
                     {13, 55, "              mm2    "},
                     {16, 55, "   192        192    "},
                     {18, 55, "    75        270.75 "},
                     {22, 55, "   111        483.8  "},
                     {36, 55, "    60       1200    "},
                     {38, 55, "   150       3334.5  "},
                     {48, 55, "   850      10086    "},
                     {34, 6, "Medidas en Cm"},
                     {38, 6, blanks(15)},
                     {54, 3, " SALIR F1 "},
                     {54, 15, " CALCULO DE PERDIDAS :F2 "}});
    expectDimensions(r, kEmptyPlaces);
}

TEST(CatalogueScreen, WindowAreasFollowTheCatalogue) {
    const ScriptedRun r = run("");
    const auto table = designer::laminationTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].laminationNumber);
        // Entry i stands on row 16 + 2i, so the first is on row 16 and the fourth on row 22, with
        // an empty row after each.
        const std::string line = r.at(16 + 2 * static_cast<int>(i), 55, 21);
        EXPECT_EQ(line, corecat::windowAreaLine(table[i]));
        // Reading the numbers back from the screen checks the text independently of
        // windowAreaLine, which the comparison before it relies on. The first 6 of the 21 cells
        // hold the number and the rest the area; the area must match exactly, so the printed
        // digits have to be enough to give back the stored value.
        EXPECT_EQ(std::stoi(line.substr(0, 6)), table[i].laminationNumber);
        EXPECT_EQ(std::stof(line.substr(6)), table[i].windowArea);
        EXPECT_EQ(r.at(17 + 2 * static_cast<int>(i), 55, 21), blanks(21));
    }
}

TEST(CatalogueScreen, ViewportAndBlankBands) {
    const ScriptedRun r = run("");
    EXPECT_EQ(pixel(r, 0, 0), 1); // the border
    EXPECT_EQ(pixel(r, 630, 450), 1);
    EXPECT_EQ(pixel(r, 600, 420), 3); // the fill
    EXPECT_EQ(pixel(r, 635, 200), 0); // outside the viewport
    EXPECT_EQ(pixel(r, 300, 460), 0);
    // The table stands on a black band from row 10 to row 50, 21 columns wide.
    for (int row = 10; row <= 50; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cellColour(r, row, 55), 0);
        EXPECT_EQ(cellColour(r, row, 75), 0);
        // The band starts at column 55 and is 21 wide, so 75 is its last column and 76 the first
        // one that shows the fill again. Rows 9 and 51 are tested below for the same reason.
        EXPECT_EQ(cellColour(r, row, 76), 3);
    }
    EXPECT_EQ(cellColour(r, 9, 60), 3);
    EXPECT_EQ(cellColour(r, 51, 60), 3);
    // The key legend: bands of 10 and 25 columns on rows 53 to 55.
    for (int row = 53; row <= 55; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cellColour(r, row, 3), 0);
        EXPECT_EQ(cellColour(r, row, 12), 0);
        // The first band covers columns 3 to 12 and the second 15 to 39, so columns 13 and 40 show
        // that neither runs too far.
        EXPECT_EQ(cellColour(r, row, 13), 3);
        EXPECT_EQ(cellColour(r, row, 15), 0);
        EXPECT_EQ(cellColour(r, row, 39), 0);
        EXPECT_EQ(cellColour(r, row, 40), 3);
    }
    // The drawing is on the screen: the top of the E, its left side, the foot of the I.
    EXPECT_EQ(pixel(r, 150, 50), 15);
    EXPECT_EQ(pixel(r, 30, 100), 15);
    EXPECT_EQ(pixel(r, 150, 210), 15);
}

// A number that is found clears the prompt, while an unknown one stays visible and leaves the
// current dimensions as they were, zeros at the start. The next entry is written over the old
// digits without erasing them first: after 999, typing 5 replaces only the first digit and the
// prompt reads 599. An empty entry is looked up as 0, which is unknown too.
TEST(CatalogueScreen, DimensionsOfTheTypedNumber) {
    struct Case {
        const char* name;
        std::string script;
        std::array<std::string, 5> places;
        std::string lamination; // at row 38, column 6
        std::string prompt;     // 15 cells at row 3, column 60
    } cases[] = {
        {"found111", "111\n", k111, "LAMINACION 111 ", "NUCLEO Nro?    "},
        {"unknownAfter111ChangesNothing", "111\n999\n", k111, "LAMINACION 111 ", "NUCLEO Nro? 999"},
        {"unknownFirstShowsZeros", "999\n", kZeros, blanks(15), "NUCLEO Nro? 999"},
        {"sixtyInWholeNumbers",
         "60\n",
         {" 4    ", " 2    ", " 6    ", " 12   ", " 10   "},
         "LAMINACION 60  ",
         "NUCLEO Nro?    "},
        {"shorterValuesClearTheLonger",
         "111\n60\n",
         {" 4    ", " 2    ", " 6    ", " 12   ", " 10   "},
         "LAMINACION 60  ",
         "NUCLEO Nro?    "},
        {"seventyFive",
         "75\n",
         {" 1.9  ", " .95  ", " 2.85 ", " 5.7  ", " 4.8  "},
         "LAMINACION 75  ",
         "NUCLEO Nro?    "},
        {"negativeIsUnknown", "-1\n", kZeros, blanks(15), "NUCLEO Nro? -1 "},
        {"emptyEntryIsZero", "\n", kZeros, blanks(15), "NUCLEO Nro?    "},
        {"zeroIsUnknown", "0\n", kZeros, blanks(15), "NUCLEO Nro? 0  "},
        {"unknownAfterUnknownKeepsZeros", "999\n5\n", kZeros, blanks(15), "NUCLEO Nro? 599"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedRun r = run(c.script);
        EXPECT_EQ(r.end.kind, Kind::KeysRanOut);
        expectDimensions(r, c.places);
        expectFields(r, {{38, 6, c.lamination}, {3, 60, c.prompt}});
    }
}

TEST(CatalogueScreen, EveryLaminationOfTheTableIsFound) {
    for (const designer::LaminationRow& row : designer::laminationTable()) {
        SCOPED_TRACE(row.laminationNumber);
        const std::string number = std::to_string(row.laminationNumber);
        const ScriptedRun r = run(number + "\n");
        expectFields(r, {{38, 6, "LAMINACION " + number + " "}, {3, 60, "NUCLEO Nro?    "}});
        // The expected values come from the lookup itself, so this checks that a number typed at
        // the prompt reaches the right row and that its five values land in their places in order.
        const auto values = designer::findLaminationDimensions(row.laminationNumber)->values();
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(std::stof(r.at(kPlaces[i].row, kPlaces[i].col, 6)), values[i]) << i;
    }
}

// A refused entry differs from an unknown number: it is erased from the prompt and never looked
// up, so the places stay blank instead of showing zeros. The form matters as well as the value,
// since 111.0 and 1e2 are refused although both are whole.
TEST(CatalogueScreen, NumbersThatAreNotWhole16BitAreRefused) {
    // 65647 and -65425 would wrap to 111; 70000 to 4464.
    const char* refused[] = {"70000", "65647", "-65425", "32768", "1.5",
                             "111.0", "abc",   "1e2",    "11 1"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        const ScriptedRun erased = run(std::string(text) + "\n");
        EXPECT_EQ(erased.end.kind, Kind::KeysRanOut);
        expectFields(erased, {{3, 60, "NUCLEO Nro?    "}, {38, 6, blanks(15)}});
        expectDimensions(erased, kEmptyPlaces);
        // Asked again at the same place.
        const ScriptedRun again = run(std::string(text) + "\n111\n");
        expectDimensions(again, k111);
        expectFields(again, {{38, 6, "LAMINACION 111 "}});
    }
}

// The two ends of the range are still accepted and looked up, so they remain at the prompt as
// unknown numbers do and 111 keeps its dimensions. One step further, 32768 is refused.
TEST(CatalogueScreen, Limits16BitAreUnknownNumbers) {
    for (const char* text : {"32767", "-32768"}) {
        SCOPED_TRACE(text);
        const ScriptedRun r = run("111\n" + std::string(text) + "\n");
        expectDimensions(r, k111);
        expectFields(r, {{3, 60, "NUCLEO Nro? " + std::string(text)}});
    }
}

TEST(CatalogueScreen, DrawnAfreshAfterTheCalculator) {
    // The lookup of 111 comes first so that there is a lamination name and a set of dimensions
    // that the return from the calculator must wipe out.
    const std::string back = "111\n" + kLossAt10Kilogauss + "<Esc>";
    const ScriptedRun r = run(back);
    EXPECT_EQ(r.end.kind, Kind::KeysRanOut);
    EXPECT_EQ(r.screen().rows(), 60);
    expectFields(r, {{3, 60, "NUCLEO Nro?    "},
                     {12, 55, " LAMIN.Nro. VENTANA  "},
                     {38, 6, blanks(15)},
                     {54, 15, " CALCULO DE PERDIDAS :F2 "}});
    expectDimensions(r, kEmptyPlaces);
    EXPECT_EQ(pixel(r, 600, 420), 3);

    // The current dimensions start again at zero.
    const ScriptedRun unknown = run(back + "999\n");
    expectDimensions(unknown, kZeros);
    expectFields(unknown, {{38, 6, blanks(15)}});

    // F2 opens the calculator again; F3 belongs to the calculator only.
    const ScriptedRun again = run(back + kOpenCalculator);
    EXPECT_EQ(again.screen().rows(), 30);
    expectFields(again, {{10, 50, " COF.de STEIN.--------         "}});
    const ScriptedRun f3 = run(back + "<F3><Enter>111\n");
    EXPECT_EQ(f3.screen().rows(), 60);
    expectDimensions(f3, k111);
}

// Each case also names a text that was on the screen before F1, since leaving must not clear the
// screen or change its row count. After a result F1 acts at once; during an entry it waits for the
// Enter.
TEST(CorecatKeys, F1StartsTheLauncherFromEveryScreen) {
    struct Case {
        const char* name;
        std::string script;
        int rows;
        Field stillShown;
    } cases[] = {
        {"catalogueWithoutClearing", "111\n<F1><Enter>", 60, {38, 6, "LAMINACION 111"}},
        {"duringACalculatorEntry",
         kOpenCalculator + "1.5<F1><Enter>",
         30,
         {10, 50, " COF.de STEIN.--------    1.5"}},
        {"afterAResult", kLossAt10Kilogauss + "<F1>", 30, {22, 57, " 2.557665 WATT por Kgr"}},
        {"catalogueAfterTheCalculator",
         kLossAt10Kilogauss + "<Esc><F1><Enter>",
         60,
         {12, 55, " LAMIN.Nro. VENTANA  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedRun r = run(c.script);
        EXPECT_EQ(r.end.kind, Kind::StartedProgram);
        EXPECT_EQ(r.end.program, "MENU.exe");
        EXPECT_EQ(r.screen().rows(), c.rows);
        expectFields(r, {c.stillShown});
    }
}

TEST(LossCalculator, TheLossAt10KilogaussScreen) {
    const ScriptedRun r = run(kLossAt10Kilogauss);
    EXPECT_EQ(r.end.kind, Kind::KeysRanOut);
    // An ASSERT, because the expected grid below is built for 30 rows and comparing it with
    // another size would tell nothing useful.
    ASSERT_EQ(r.screen().rows(), 30);
    std::vector<std::string> golden(30, blanks(80));
    auto put = [&](int row, int col, const std::string& text) {
        // Replaces as many characters as it inserts, so each row stays 80 wide. The text must fit
        // between its column and the end of the row.
        golden[row - 1].replace(col - 1, text.size(), text);
    };
    put(5, 5, "     COEFICIENTES DE STEINMETZ     ");
    put(8, 5, "  Acero dulce 2% de silicio : 1.5  ");
    put(10, 5, "  Acero dulce 3% de silicio : 1.25 ");
    put(12, 5, "  Acero dulce 4% de silicio : 1    ");
    put(14, 5, "  Laminacion ordinaria      : 4.2  ");
    put(5, 50, " INTRODUZCA los SIG. DATOS ");
    put(10, 50, " COF.de STEIN.--------    1.5");
    put(12, 50, " INDUCCION en Kgauss--    10");
    put(14, 50, " FRECUENCIA en c/s----    50");
    put(16, 50, " ESPESOR de la CHAPA--    .35");
    put(22, 15, " LAS PERDIDAS DE LA CHAPA SON : ");
    put(22, 57, " 2.557665 WATT por Kgr");
    put(25, 5, " Otro calculo pulse F3   SALIR F1     ");
    std::string expected;
    for (const std::string& line : golden)
        expected += line + "\n";
    // Compares the whole screen, so stray text outside the listed places fails too.
    EXPECT_EQ(r.grid(), expected);
    // The cast holds because makeCorecat built this program. It reads the computed number itself,
    // apart from how the screen formats it.
    EXPECT_NEAR(static_cast<corecat::CorecatProgram&>(*r.program).lastLoss().total, 2.5577, 5e-5);
}

// With thickness 0 the loss falls from 2.557665 to 1.883915, so 0.67375 of it comes from the
// thickness. An induction of -0 is not taken as negative and prints as a plain 0.
TEST(LossCalculator, LossInFreeFormAfterTheText) {
    struct Case {
        const char* name;
        std::string values; // eta, B, f, t
        std::string shown;  // from row 22, column 57
    } cases[] = {
        {"at10Kilogauss", "1.5\n10\n50\n.35\n", " 2.557665 WATT por Kgr"},
        {"zeroInduction", "1.5\n0\n50\n.35\n", " 0 WATT por Kgr"},
        {"negativeZeroInduction", "1.5\n-0\n50\n.35\n", " 0 WATT por Kgr"},
        {"zeroThicknessIsHysteresisAlone", "1.5\n10\n50\n0\n", " 1.883915 WATT por Kgr"},
        {"ordinarySheet", "4.2\n12\n60\n.5\n", " 11.32524 WATT por Kgr"},
        {"emptyEntriesAreZero", "<Enter><Enter><Enter><Enter>", " 0 WATT por Kgr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedRun r = run(kOpenCalculator + c.values);
        EXPECT_EQ(r.end.kind, Kind::KeysRanOut);
        // The text fills columns 15 to 46 and ten blanks follow, which puts the value at column 57
        // whatever its length.
        expectFields(r, {{22, 15, " LAS PERDIDAS DE LA CHAPA SON : " + blanks(10) + c.shown},
                         {25, 5, " Otro calculo pulse F3   SALIR F1     "}});
    }
    // The exponent form is wider: the text goes on at the start of the next row.
    const ScriptedRun small = run(kOpenCalculator + "1\n1\n1\n0\n");
    // From column 57 there are 24 cells left on the row. This text needs 26, so its last two
    // letters wrap, while 2.557665 with its unit takes 22 and fits.
    expectFields(small, {{22, 57, " 6.309574E-04 WATT por K"}, {23, 1, "gr "}});
}

TEST(LossCalculator, NegativeInductionIsAskedAgain) {
    const std::string notice = " INDUCCION NEGATIVA: REPITA ";
    const ScriptedRun asked = run(kOpenCalculator + "1.5\n-10\n");
    EXPECT_EQ(asked.end.kind, Kind::KeysRanOut);
    // The entry begins at column 76, so five blanks reach the edge of the screen. Row 14 is still
    // empty because the frequency is not asked until an induction has been accepted.
    expectFields(asked, {{12, 50, " INDUCCION en Kgauss--    " + blanks(5)},
                         {13, 50, notice},
                         {14, 50, blanks(31)}});

    // Whatever was typed, the next entry starts clean and the notice goes once
    // the induction is accepted.
    const std::string negatives[] = {"-10", "-.5", "-10\n-2", "-" + std::string(40, '0') + "1"};
    for (const std::string& negative : negatives) {
        SCOPED_TRACE(negative);
        const ScriptedRun r = run(kOpenCalculator + "1.5\n" + negative + "\n10\n50\n.35\n");
        // The longest case has 42 characters and only five cells on its row, so it cannot fit
        // there. Checking row 13 over its full width covers both the notice and any digits that
        // ran onto that row.
        expectFields(r, {{12, 50, " INDUCCION en Kgauss--    10   "},
                         {13, 1, blanks(80)},
                         {22, 57, " 2.557665 WATT por Kgr"}});
    }
}

// F3 starts again at the first entry with the later prompts and the result wiped, while the table
// of coefficients stays. It works the same from the first entry itself, as the script with two F3
// in a row shows.
TEST(LossCalculator, F3StartsAnotherCalculation) {
    const ScriptedRun after = run(kLossAt10Kilogauss + "<F3>");
    EXPECT_EQ(after.screen().rows(), 30);
    expectFields(after, {{10, 50, " COF.de STEIN.--------    " + blanks(5)},
                         {12, 50, blanks(31)},
                         {22, 1, blanks(80)},
                         {25, 1, blanks(80)},
                         {5, 5, "     COEFICIENTES DE STEINMETZ     "}});

    // Nothing carries over from one calculation to the next.
    const ScriptedRun second = run(kLossAt10Kilogauss + "<F3>4.2\n12\n60\n.5\n");
    // The same figure as the ordinarySheet case gives in a fresh calculator, so nothing of the
    // first calculation entered into it.
    expectFields(second, {{22, 57, " 11.32524 WATT por Kgr"}});

    // During an entry F3 acts when the entry ends.
    const ScriptedRun during = run(kOpenCalculator + "1.5\n10<F3><Enter>");
    expectFields(during,
                 {{10, 50, " COF.de STEIN.--------    " + blanks(5)}, {12, 50, blanks(31)}});
    const ScriptedRun twice =
        run(kOpenCalculator + "1.5\n10<F3><Enter><F3><Enter>4.2\n12\n60\n.5\n");
    expectFields(twice, {{22, 57, " 11.32524 WATT por Kgr"}});
}

// The Enter after F2 simply ends the entry with 1.5 in it, and the remaining three answers lead to
// the usual result.
TEST(LossCalculator, F2IsNotACalculatorKey) {
    const ScriptedRun r = run(kOpenCalculator + "1.5<F2><Enter>10\n50\n.35\n");
    EXPECT_EQ(r.screen().rows(), 30);
    expectFields(r, {{22, 57, " 2.557665 WATT por Kgr"}});
}

// The key is used up by leaving the result: <Enter> does not also end an entry at the catalogue
// prompt, or the places would show zeros instead of blanks.
TEST(LossCalculator, AnyOtherKeyReturnsToTheCatalogue) {
    for (const char* key : {"<Esc>", "<Enter>", "<F2>", "<F4>", "<F12>", "<Tab>"}) {
        SCOPED_TRACE(key);
        const ScriptedRun r = run(kLossAt10Kilogauss + key);
        EXPECT_EQ(r.end.kind, Kind::KeysRanOut);
        EXPECT_EQ(r.screen().rows(), 60);
        expectFields(r, {{3, 60, "NUCLEO Nro?    "}, {12, 55, " LAMIN.Nro. VENTANA  "}});
        expectDimensions(r, kEmptyPlaces);
    }
    // A typed character is a key too; the Enter after it then ends the first entry.
    const ScriptedRun typed = run(kLossAt10Kilogauss + "x\n");
    EXPECT_EQ(typed.screen().rows(), 60);
    // Zeros show that the x was not passed on to the prompt: the entry was empty and looked up as
    // 0. With the x in it, the entry would have been refused and the places left blank.
    expectDimensions(typed, kZeros);
}

} // namespace
