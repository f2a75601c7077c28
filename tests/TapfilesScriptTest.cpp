/*
 * Drives the archive program for saved autotransformer designs with scripted keys and checks the
 * screen and the files it leaves. A designer program first saves designs into a temporary
 * directory; the archive program is then started there, shows, lists, draws, lays out or deletes
 * them, and the test reads text at fixed rows and columns, pixels of the picture, or the
 * directory. Each run is a new process state, so only files carry over between runs and a script
 * repeats the keys that lead to the state it wants. An empty script line is a bare key press.
 * Behaviour shared with other archives is checked by helpers that take kTapfiles.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ArchiveScripts.h"
#include "GridExpectations.h"
#include "TapArchive.h"
#include "TapDesignFile.h"
#include "TapScripts.h"

using testing_support::runScript;
using testing_support::ScriptedRun;
using testing_support::TempDir;
using Kind = console::RunEnd::Kind;
namespace fs = std::filesystem;

namespace {

// Has the same signature as the designer factories, so the shared helpers can start either kind of
// program.
std::unique_ptr<console::Program> makeTapfiles(console::Console& c, const fs::path& dir) {
    return std::make_unique<autoxf::TapfilesProgram>(c, dir);
}

// 200 W on the standard lamination 75 (class 2); the 500 W design of tapopt
// lands on lamination 111 (class 1).
const std::string k200WOnLamination75 = "200\n10\n1.2\n3\n50\n220\n240\n0\n10\n2\n";
// 500 W with eight taps from 100 to 240 V.
const std::string k500WEightTaps =
    "500\n10\n1.2\n3\n50\n100\n120\n140\n160\n180\n200\n220\n240\n10\n2\n";

// Describes this archive to the shared helpers: who saves, who reads, the inputs, the file
// extension, the index and the file its new version is written to, and a field that proves the 500
// W design is on screen.
const ArchiveOfFamily kTapfiles = {makeTapopt,   makeTapfiles,  k500WDesign,    ".ARF",
                                   "AUTOTR.NOM", "AUTOTR1.NOM", {6, 8, "  500"}};

// Starts the program afresh on the given directory. Screen, held design and armed keys are lost
// between calls.
ScriptedRun tapfiles(const TempDir& dir, const std::string& script) {
    return runScript(makeTapfiles, script, dir.path());
}

const autoxf::TapfilesProgram& archiveOf(const ScriptedRun& run) {
    // The cast is unchecked, so the run must come from makeTapfiles. The reference points into the
    // run and must not outlive it.
    return static_cast<const autoxf::TapfilesProgram&>(*run.program);
}

// Compares the graphics pixel by pixel. The text grid is compared separately, so a test that wants
// an unchanged screen needs both.
bool samePicture(const ScriptedRun& a, const ScriptedRun& b) {
    const auto& pa = a.screen().picture();
    const auto& pb = b.screen().picture();
    return std::equal(pa.data(),
                      pa.data() + console::Framebuffer::kWidth * console::Framebuffer::kHeight,
                      pb.data());
}

void writeFile(const fs::path& path, const std::string& content) {
    // Binary mode keeps the carriage returns and line feeds exactly as given. An existing file is
    // overwritten.
    std::ofstream(path, std::ios::binary) << content;
}

TEST(TapfilesScript, ASavedDesignShowsEveryValueTheResultsScreenShowed) {
    TempDir dir;
    // This run does not save; it only supplies the results screen to compare with.
    const ScriptedRun results = runScript(makeTapopt, k500WDesign, dir.path());
    saveDesign(dir, makeTapopt, k500WDesign, "TR1");
    const ScriptedRun shown = tapfiles(dir, "<F2>\nTR1\n");
    EXPECT_EQ(shown.end.kind, Kind::KeysRanOut);
    // The same sheet, value for value, at the same places: only the designer's
    // key legend (left panel) and the right column differ.
    std::vector<Cells> differing;
    for (int row = 1; row <= 60; ++row)
        differing.push_back({row, 66, 80});
    for (int row = 38; row <= 46; ++row)
        differing.push_back({row, 4, 17});
    expectSameGridBut(results, shown, differing);
    expectFields(shown, {{7, 67, "TR1"}, {12, 68, " CLASE A "}, {40, 33, " 111 "}});
    // The file is only read: the index, the design and the scratch file.
    EXPECT_EQ(dir.read("archivo.del"), "TR1     .ARF  \r\n");
}

TEST(TapfilesScript, TheClassTextStaysAfterThePrintLayoutAndTheDrawing) {
    struct Case {
        testing_support::Factory designer;
        std::string inputs;
        const char* classText;
    } cases[] = {{makeTapopt, k500WDesign, " CLASE A "},
                 {makeTaplam, k200WOnLamination75, " CLASE E "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classText);
        TempDir dir;
        saveDesign(dir, c.designer, c.inputs, "D");
        expectFields(tapfiles(dir, "<F2>\nD\n"), {{12, 68, c.classText}});
        // The first key after F7 leaves the instructions and shows the layout, where the class
        // stands at row 3. Two more keys bring back the sheet, which must show the class at row 12
        // again.
        expectFields(tapfiles(dir, "<F2>\nD\n\n<F7>\n\n"), {{3, 29, c.classText}});
        expectFields(tapfiles(dir, "<F2>\nD\n\n<F7>\n\n\n\n"),
                     {{12, 68, c.classText}, {7, 67, "D "}});
        // Closing the drawing with F7 also redraws the sheet, which is another way the class text
        // could get lost.
        expectFields(tapfiles(dir, "<F2>\nD\n<F6>\n<F7>\n"), {{12, 68, c.classText}});
    }
}

TEST(TapfilesScript, DeletingBThenX) {
    expectDeletingBThenX(kTapfiles);
}

TEST(TapfilesScript, DeletedDesignsAreFoundInBorrados) {
    // The two designs differ in load power, so the field at row 6 tells which of them was found.
    expectDeletedDesignsFoundInBorrados({makeTapopt,
                                         makeTapfiles,
                                         k500WDesign,
                                         k200WDesign,
                                         ".ARF",
                                         "AUTOTR.NOM",
                                         {6, 8, "  500"},
                                         {6, 8, "  200"}});
}

TEST(TapfilesScript, NamesAreFoundExactlyAndANameNotFoundIsAskedAgain) {
    TempDir dir;
    saveDesign(dir, makeTapopt, k500WDesign, "trafo");
    const ScriptedRun notFound = tapfiles(dir, "<F2>\nTRAFO\n");
    expectFields(notFound, kNotFound);
    // The record is still empty, so no file was read for a name that differs only in case.
    EXPECT_EQ(archiveOf(notFound).design().loadPower, 0);
    // After the key the panel is grey again and the name is asked anew.
    const ScriptedRun again = tapfiles(dir, "<F2>\nTRAFO\n\n");
    EXPECT_FALSE(noticeShown(again));
    // The name box is blank again, so a second name does not mix with the rest of the first.
    EXPECT_EQ(again.at(7, 66, 13), std::string(13, ' '));
    EXPECT_EQ(again.screen().picture().at(600, 150), 7);
    const ScriptedRun found = tapfiles(dir, "<F2>\nTRAFO\n\ntrafo\n");
    EXPECT_FALSE(noticeShown(found));
    expectFields(found, {{6, 8, "  500"}, {7, 67, "trafo"}});
    // An empty name is asked again without a word.
    const ScriptedRun empty = tapfiles(dir, "<F2>\n\n\ntrafo\n");
    expectFields(empty, {{6, 8, "  500"}});
}

TEST(TapfilesScript, LongNamesAreFoundAndDeletedByTheirEntries) {
    TempDir dir;
    // Both names are longer than the eight characters a design file name takes, so the files are
    // TRANSFOR.ARF and AUTOTRAN.ARF. A file name is not always enough to find a design: TRANSFOR
    // finds its entry, AUTOTRAN does not.
    saveDesign(dir, makeTapopt, k500WDesign, "TRANSFORMA");
    saveDesign(dir, makeTaplam, k200WOnLamination75, "AUTOTRANSFORMA");
    struct Case {
        const char* typed;
        bool found;
    } cases[] = {{"TRANSFORMA", true},
                 {"TRANSFOR", true},
                 {"AUTOTRANSFORMA", true},
                 {"AUTOTRAN", false},
                 {"AUTOTRANSFOR", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(noticeShown(tapfiles(dir, std::string("<F2>\n") + c.typed + "\n")), !c.found);
    }
    // No entry answers to this name, so the file stays although it is called exactly that. The
    // deletion goes by the index and not by the directory.
    tapfiles(dir, "<F3>\nAUTOTRAN\n");
    EXPECT_TRUE(fs::exists(dir.path() / "AUTOTRAN.ARF"));
    tapfiles(dir, "<F3>\nTRANSFOR\n");
    EXPECT_FALSE(fs::exists(dir.path() / "TRANSFOR.ARF"));
    tapfiles(dir, "<F3>\nAUTOTRANSFORMA\n");
    EXPECT_FALSE(fs::exists(dir.path() / "AUTOTRAN.ARF"));
    // A removed entry leaves an empty line. After both deletions a single line end remains, not
    // two.
    EXPECT_EQ(dir.read("AUTOTR.NOM"), "\r\n");
}

std::string listedName(int n) {
    // Two digits are built by hand so that 7 becomes N07; n must stay below 100. With the blanks
    // the text is 15 wide, the width of a listed row, and its first three characters are the name
    // to save under.
    std::string name = "N" + std::to_string(n / 10) + std::to_string(n % 10);
    return name + "     .ARF   ";
}

// The 11 rows expected in the list. Rows past the count must be blank, so a short page also proves
// that the page before it was erased: page(23, 1) is N23 and ten blank rows.
std::vector<std::string> page(int first, int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < 11; ++i)
        rows.push_back(i < count ? listedName(first + i) : std::string(15, ' '));
    return rows;
}

TEST(TapfilesScript, ListingBy11) {
    TempDir dir;
    // 23 designs make two full pages and one of a single name, which covers both the wait between
    // pages and the end without one.
    for (int n = 1; n <= 23; ++n)
        saveDesign(dir, makeTapopt, k500WDesign, listedName(n).substr(0, 3));
    const ScriptedRun first = tapfiles(dir, "<F4>\n");
    EXPECT_EQ(listed(first), page(1, 11));
    expectFields(first, {{26, 66, " Pulse tecla "}, {27, 66, " para seguir "}});
    const ScriptedRun second = tapfiles(dir, "<F4>\n\n");
    EXPECT_EQ(listed(second), page(12, 11));
    const ScriptedRun last = tapfiles(dir, "<F4>\n\n\n");
    EXPECT_EQ(listed(last), page(23, 1));
    // The last page does not wait, so the prompt must be gone while the name is still listed.
    EXPECT_EQ(last.at(26, 66, 13), std::string(13, ' '));
    // The listing has ended: the idle keys act again.
    expectFields(tapfiles(dir, "<F4>\n\n\n<F2>\nN05\n"), {{7, 67, "N05"}, {6, 8, "  500"}});
    // F2 at a page wait leaves the listing for the search.
    const ScriptedRun search = tapfiles(dir, "<F4>\n<F2>\nN17\n");
    expectFields(search, {{7, 67, "N17"}, {6, 8, "  500"}, {12, 68, " CLASE A "}});

    TempDir eleven;
    for (int n = 1; n <= 11; ++n)
        saveDesign(eleven, makeTapopt, k500WDesign, listedName(n).substr(0, 3));
    // With exactly 11 designs the full page waits although nothing follows. The next key then
    // leaves an empty list and no prompt.
    EXPECT_EQ(listed(tapfiles(eleven, "<F4>\n")), page(1, 11));
    const ScriptedRun cleared = tapfiles(eleven, "<F4>\n\n");
    EXPECT_EQ(listed(cleared), page(0, 0));
    EXPECT_EQ(cleared.at(26, 66, 13), std::string(13, ' '));
}

TEST(TapfilesScript, TheDrawingOfTheLaminationsWithTheArchivesDimensions) {
    // One design on each of two laminations. The dimensions are looked up from the lamination
    // number in the file, except the stack height, which is the design's own: 4.734 is drawn as
    // 4.7.
    struct Case {
        testing_support::Factory designer;
        std::string inputs;
        std::vector<Field> dimensions;
    } cases[] = {
        {makeTapopt,
         k500WDesign,
         {{21, 17, " 2.54 "},
          {9, 10, " 1.43 "},
          {16, 5, " 3.81 "},
          {30, 18, " 7.62 "},
          {14, 39, " 6.35 "},
          {25, 38, " 4.7"}}},
        {makeTaplam,
         k200WOnLamination75,
         {{21, 17, " 1.9 "},
          {9, 10, " .95 "},
          {16, 5, " 2.8 "},
          {30, 18, " 5.7 "},
          {14, 39, " 4.8 "}}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        saveDesign(dir, c.designer, c.inputs, "L");
        const ScriptedRun run = tapfiles(dir, "<F2>\nL\n<F6>\n");
        expectFields(run, c.dimensions);
        expectFields(run, {{34, 6, "Medidas en Cm"}, {38, 6, "pulse F7 para sacar este cuadro"}});
        // The drawing covers the left of the sheet only.
        EXPECT_EQ(run.at(46, 66, 13), " SALIR  : F1 ");
        // A pixel inside the drawing has the drawing's colour, so the picture was painted and not
        // just its labels.
        EXPECT_EQ(run.screen().picture().at(340, 310), 3);
        // Only F1 and F7 act while it is shown.
        EXPECT_EQ(tapfiles(dir, "<F2>\nL\n<F6>\n<F4>\n<F5>\n").grid(), run.grid());
        EXPECT_EQ(tapfiles(dir, "<F2>\nL\n<F6>\n<F1>\n").end.kind, Kind::StartedProgram);
    }
}

// The drawing's viewport ends with the drawing: F1 then clears the whole
// screen, not only the drawing, before the launcher starts.
TEST(TapfilesScript, NothingRunsInTheDrawingsViewportAfterIt) {
    TempDir dir;
    saveDesign(dir, makeTapopt, k500WDesign, "TR1");
    const ScriptedRun left = tapfiles(dir, "<F2>\nTR1\n<F6>\n<F1>\n");
    EXPECT_EQ(left.end.kind, Kind::StartedProgram);
    // Leaving from the drawing must end with the same screen as leaving at once. Text left outside
    // the drawing would show up here.
    EXPECT_EQ(left.grid(), tapfiles(dir, "<F1>\n").grid());
    const auto& picture = left.screen().picture();
    // The text grid does not cover the graphics, so the pixels are checked for black on their own.
    EXPECT_TRUE(
        std::all_of(picture.data(),
                    picture.data() + console::Framebuffer::kWidth * console::Framebuffer::kHeight,
                    [](std::uint8_t c) { return c == 0; }));
    EXPECT_FALSE(left.screen().viewport());
}

TEST(TapfilesScript, F6OnlyOnceADesignHasBeenShownAndOnceAfterIt) {
    TempDir dir;
    saveDesign(dir, makeTapopt, k500WDesign, "TR1");
    // An empty script gives the start screen, the reference for a key that must do nothing. Text
    // and pixels are both compared.
    const ScriptedRun fresh = tapfiles(dir, "");
    const ScriptedRun early = tapfiles(dir, "<F6>\n");
    EXPECT_EQ(early.grid(), fresh.grid());
    EXPECT_TRUE(samePicture(early, fresh));

    const ScriptedRun closed = tapfiles(dir, "<F2>\nTR1\n<F6>\n<F7>\n");
    expectFields(closed, {{7, 67, "TR1"}, {6, 8, "  500"}, {40, 33, " 111 "}});
    // The grey of the panel is back where the drawing had been, so F7 restores the background as
    // well as the text.
    EXPECT_EQ(closed.screen().picture().at(100, 300), 7);
    const ScriptedRun twice = tapfiles(dir, "<F2>\nTR1\n<F6>\n<F7>\n<F6>\n");
    // F6 works once for each design shown. The second press finds it used up and changes nothing.
    EXPECT_EQ(twice.grid(), closed.grid());
    // F6 stays armed through the other commands until it is used.
    const ScriptedRun later = tapfiles(dir, "<F2>\nTR1\n\n<F4>\n<F5>\n<F6>\n");
    expectFields(later, {{21, 17, " 2.54 "}});
}

// A design saved by tapopt, changed to stand on another core.
void saveChanged(const TempDir& dir, const std::string& name,
                 const std::function<void(autoxf::TapDesign&)>& change) {
    saveDesign(dir, makeTapopt, k500WDesign, name);
    auto d = autoxf::readTapDesignFile(dir.read(name + ".ARF"));
    // A failed assertion leaves only this function, which is why it returns void. The calling test
    // goes on with the unchanged file.
    ASSERT_TRUE(d);
    change(*d);
    dir.write(name + ".ARF", autoxf::tapDesignFileText(*d));
}

TEST(TapfilesScript, AColumnCoreOf1000mm2) {
    TempDir dir;
    saveChanged(dir, "COL", [](autoxf::TapDesign& d) {
        // Lamination number 0 is what marks a column core; the sheet and the drawing both choose
        // their form by it.
        d.core.laminationNumber = 0;
        d.copperArea = 1000;
        // 12.25 is exact in binary and so a true tie at one decimal. It appears as 12.2, the even
        // digit, and not as 12.3.
        d.coreSection = 12.25f;
    });
    const ScriptedRun sheet = tapfiles(dir, "<F2>\nCOL\n");
    expectFields(sheet, {{40, 23, "NUCLEO a COLUMNAS"}, {36, 29, "   1000"}});
    const ScriptedRun run = tapfiles(dir, "<F2>\nCOL\n<F6>\n");
    expectFields(run, {{29, 17, " 22"},
                       {29, 20, "mm"},
                       {20, 14, "100"},
                       {20, 17, "mm"},
                       {42, 3, "Superficie del nucleo en Cm2: 12.2"},
                       {45, 3, "Pulse F7 para sacar cuadro"}});
    // The drawing stands alone: the sheet is gone around it.
    EXPECT_EQ(run.at(46, 66, 13), std::string(13, ' '));
    const auto& picture = run.screen().picture();
    EXPECT_EQ(picture.at(65, 55), 1); // a bolt hole, filled
    EXPECT_EQ(picture.at(185, 265), 1);
    EXPECT_EQ(picture.at(100, 300), 3);
    expectFields(tapfiles(dir, "<F2>\nCOL\n<F6>\n<F7>\n"), {{40, 23, "NUCLEO a COLUMNAS"}});
}

TEST(TapfilesScript, FormsOfTheLaminationTheResistancesAndTheStack) {
    TempDir dir;
    saveChanged(dir, "R", [](autoxf::TapDesign& d) {
        d.core.laminationNumber = 192;
        d.core.stackHeight = 3.25f;
        // The three values cover both number forms: 1.5 gets two decimals in a field starting one
        // column further left, while 0.12345 and exactly 1 get five decimals.
        d.resistance[1] = 1.5f;
        d.resistance[2] = 0.12345f;
        d.resistance[3] = 1;
    });
    const ScriptedRun run = tapfiles(dir, "<F2>\nR\n");
    expectFields(run, {{40, 33, " 192 "},
                       {30, 49, "    1.50"},
                       {32, 50, "0.12345"},
                       {34, 50, "1.00000"},
                       {42, 31, "  3.2"}});
    // The drawing takes the same stack height and turns 3.25 into 3.2 as the sheet does.
    expectFields(tapfiles(dir, "<F2>\nR\n<F6>\n"), {{25, 38, " 3.2"}, {21, 17, " 1.6 "}});
}

TEST(TapfilesScript, FewerTapsLeaveTheOlderDesignsValuesUntilAFreshScreen) {
    TempDir dir;
    saveDesign(dir, makeTapopt, k500WEightTaps, "T8");
    saveDesign(dir, makeTapopt, k500WDesign, "T2");
    // Tap k has its voltage at row 14 + 2k and its turns at row 6 + 2k. The two-tap design writes
    // 240 at row 18, while row 20 keeps the 140 and row 30 the 240 of the eight-tap design, and
    // row 22 keeps its 28.7 turns.
    const ScriptedRun both = tapfiles(dir, "<F2>\nT8\n\n<F2>\nT2\n");
    expectFields(both,
                 {{18, 8, " 240 "}, {20, 8, " 140 "}, {30, 8, " 240 "}, {22, 31, "    28.7"}});
    const ScriptedRun fresh = tapfiles(dir, "<F2>\nT8\n\n<F5>\n<F2>\nT2\n");
    // After F5 the unused taps show their labels with blank values, so the second design itself
    // writes nothing there.
    EXPECT_EQ(fresh.at(20, 3, 16), " Ee3=      VOLT ");
    EXPECT_EQ(fresh.at(30, 3, 16), " Ee8=      VOLT ");
    EXPECT_EQ(fresh.at(22, 23, 40), " Ee8                                    ");
    EXPECT_EQ(fresh.at(34, 45, 17), " Rp3         OHM ");
}

TEST(TapfilesScript, ThePrintLayoutBeforeAnyDesign) {
    TempDir dir;
    const ScriptedRun instructions = tapfiles(dir, "<F7>\n");
    expectFields(instructions, {{20, 20, " LUEGO QUE SE ARME LA PANTALLA PULSE : Print Screen "},
                                {30, 20, " Para volver a la pantalla original pulse una tecla"},
                                {60, 3, " Pulse una tecla para seguir"}});
    // The empty record has lamination number 0 and is therefore shown as a column core, with zeros
    // for its values.
    const ScriptedRun layout = tapfiles(dir, "<F7>\n\n");
    expectFields(layout, {{3, 39, " TRAFO :"},
                          {6, 8, " W  =    0Watts "},
                          {6, 35, " ESPIRAS    DIAMETRO     SECCION "},
                          {40, 28, "NUCLEO a COLUMNAS"},
                          {30, 50, " Rp1"},
                          {30, 55, "0.00000"},
                          {32, 55, "0.00000"},
                          {46, 50, " Perd.C   0.00 W "}});
    EXPECT_EQ(layout.at(3, 29, 9), std::string(9, ' '));
    EXPECT_EQ(layout.at(3, 47, 20), std::string(20, ' '));
    // The first two resistances are printed even when they are 0; from the third on a zero is left
    // blank.
    EXPECT_EQ(layout.at(34, 55, 7), std::string(7, ' '));
    // No panels, no headings, no name box, no legends.
    EXPECT_EQ(layout.screen().picture().at(100, 100), 0);
    EXPECT_EQ(layout.at(3, 3, 16), std::string(16, ' '));
    EXPECT_EQ(layout.at(3, 66, 15), std::string(15, ' '));
    EXPECT_EQ(layout.at(46, 66, 13), std::string(13, ' '));
    EXPECT_EQ(layout.at(50, 3, 20), std::string(20, ' '));

    // The layout needs two keys to close. The sheet that returns is again that of the empty
    // record, with the resistance five columns further left than in the layout.
    const ScriptedRun back = tapfiles(dir, "<F7>\n\n\n\n");
    expectFields(back,
                 {{40, 23, "NUCLEO a COLUMNAS"}, {30, 50, "0.00000"}, {46, 66, " SALIR  : F1 "}});
    // There is no class yet, so its place stays blank and shows no class text.
    EXPECT_EQ(back.at(12, 68, 9), std::string(9, ' '));
}

TEST(TapfilesScript, PrintScreenInTheLayoutCopiesItAndCountsAsTheFirstKey) {
    TempDir dir;
    saveDesign(dir, makeTapopt, k500WDesign, "TR1");
    // The script ends right after the copy, and the layout is still there. The copy thus counts as
    // one key and a second is still needed.
    const ScriptedRun copied = tapfiles(dir, "<F2>\nTR1\n\n<F7>\n\n<PrintScreen>\n");
    EXPECT_TRUE(fs::exists(dir.path() / "PANT0001.PNG"));
    expectFields(copied, {{3, 39, " TRAFO :TR1     .ARF"}, {46, 50, " Perd.C   2.57 W "}});
    // One key fewer than without the copy, because PrintScreen has taken the place of the first.
    const ScriptedRun back = tapfiles(dir, "<F2>\nTR1\n\n<F7>\n\n<PrintScreen>\n\n");
    expectFields(back, {{46, 66, " SALIR  : F1 "}, {7, 67, "TR1"}, {12, 68, " CLASE A "}});
    // The two runs above made one copy each in the same directory, numbered 1 and 2. A third file
    // would mean that a key other than PrintScreen had copied the screen.
    EXPECT_FALSE(fs::exists(dir.path() / "PANT0003.PNG"));
    // Any other key does the same, without a copy.
    const ScriptedRun keyed = tapfiles(dir, "<F2>\nTR1\n\n<F7>\n\n\n\n");
    EXPECT_EQ(keyed.grid(), back.grid());
    EXPECT_FALSE(fs::exists(dir.path() / "PANT0003.PNG"));
}

TEST(TapfilesScript, MissingIndexOrDesignFile) {
    expectMissingIndexOrDesignFile(kTapfiles);
}

TEST(TapfilesScript, ADamagedDesignFileShowsWhatItHeldThenSaysSo) {
    TempDir dir;
    saveDesign(dir, makeTapopt, k500WDesign, "TR1");
    const std::string whole = dir.read("TR1.ARF");
    // The second case puts in inf, which common number parsers accept but this reader must refuse.
    // The flag is true only for the file that still holds its lamination number; the other two
    // break off before it.
    expectDamagedFilesShown(
        kTapfiles, dir,
        {
            // Inputs and the first five turns only.
            {"cut short", whole.substr(0, whole.find("  0  0  0 \r\n .3")), false},
            {"not a number", std::string(whole).replace(whole.find(".2115449"), 8, "inf"), false},
            {"without the last resistance", whole.substr(0, whole.rfind("  0  1 \r\n")), true},
        },
        {{6, 8, "  500"}, {8, 31, "   823.3"}}, {21, 17, " 2.54 "});
    // Cut after the turns: no diameter, no result is shown.
    dir.write("TR1.ARF", whole.substr(0, whole.find(" .3  .95")));
    const ScriptedRun cut = tapfiles(dir, "<F2>\nTR1\n");
    // Values the file did not give stay blank and are not shown as zeros.
    EXPECT_EQ(cut.at(8, 41, 7), std::string(7, ' '));
    EXPECT_EQ(cut.at(28, 29, 7), std::string(7, ' '));
    // A lamination number that was not read is not the same as 0. The label stands without a
    // number, and the sheet must not claim a column core.
    EXPECT_EQ(cut.at(40, 23, 17), " LAM.Nro         ");
    // Nothing was written but the scratch file.
    EXPECT_EQ(dir.read("AUTOTR.NOM"), "TR1     .ARF  \r\n");
}

TEST(TapfilesScript, IndexLinesOfEveryEndingBinaryBytesAndWideEntries) {
    // The shared helper checks that unusual lines in the index are kept when it is rewritten.
    expectIndexLinesOfEveryEndingKept(kTapfiles);
}

TEST(TapfilesScript, ADeletionThatCannotReplaceTheIndexChangesNothing) {
    // Each case puts something in the way of the new index before B is deleted. The design file
    // may go only once the index has been replaced; otherwise an entry would be left without its
    // file.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        bool deletes;
    } cases[] = {
        {"a file left by a killed run is replaced",
         [](const fs::path& d) { writeFile(d / "AUTOTR1.NOM", "old\r\n"); }, true},
        {"a link in its place",
         [](const fs::path& d) { fs::create_symlink(d / "SECRET", d / "AUTOTR1.NOM"); }, false},
        {"a directory in its place",
         [](const fs::path& d) { fs::create_directory(d / "AUTOTR1.NOM"); }, false},
        {"a directory in the place of the index",
         [](const fs::path& d) {
             // The true index is moved aside first, so its content can still be compared at the
             // end.
             fs::rename(d / "AUTOTR.NOM", d / "SAVED.NOM");
             fs::create_directory(d / "AUTOTR.NOM");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        for (const char* name : {"A", "B"})
            saveDesign(dir, makeTapopt, k500WDesign, name);
        // The target of the link case. Writing through the link would change this text.
        dir.write("SECRET", "private\n");
        c.plant(dir.path());
        const ScriptedRun run = tapfiles(dir, "<F3>\nB\n");
        EXPECT_EQ(fs::exists(dir.path() / "B.ARF"), !c.deletes);
        EXPECT_EQ(dir.read("SECRET"), "private\n");
        if (c.deletes) {
            // B's entry has become an empty line, and A's is copied unchanged.
            EXPECT_EQ(dir.read("AUTOTR.NOM"), "A       .ARF\r\n\r\n");
            // The new index has taken the place of the old one, so its working name must be gone.
            EXPECT_FALSE(fs::exists(dir.path() / "AUTOTR1.NOM"));
            EXPECT_FALSE(noticeShown(run));
        } else {
            expectFields(run, kDeleteFailed);
            const fs::path index =
                dir.path() /
                (fs::is_directory(dir.path() / "AUTOTR.NOM") ? "SAVED.NOM" : "AUTOTR.NOM");
            // A deletion that failed leaves both entries byte for byte, wherever the index now
            // lies.
            EXPECT_EQ(dir.read(index.filename().string()), "A       .ARF\r\nB       .ARF\r\n");
        }
    }
}

TEST(TapfilesScript, ADeletionRemovesOnlyFilesTheEntryNamesInTheWorkingDirectory) {
    TempDir dir;
    saveDesign(dir, makeTapopt, k500WDesign, "B");
    fs::create_directory(dir.path() / "sub");
    dir.write("sub/B.ARF", "keep");
    dir.write("B*.ARF", "keep");
    // Three entries hold a path, a wildcard and the parent directory; the last is an ordinary
    // design. Files that the first two could reach exist, so a wrong deletion would be seen.
    dir.write("AUTOTR.NOM", "sub/B   .ARF\r\nB*      .ARF\r\n..      .ARF\r\nB       .ARF\r\n");
    for (const char* typed : {"sub/B", "B*", ".."})
        tapfiles(dir, std::string("<F3>\n") + typed + "\n");
    EXPECT_EQ(dir.read("sub/B.ARF"), "keep");
    EXPECT_EQ(dir.read("B*.ARF"), "keep");
    // B* as a pattern would also match this file. It must be taken literally and remove nothing.
    EXPECT_TRUE(fs::exists(dir.path() / "B.ARF"));
    // The three odd entries are gone from the index although their files were kept, and they leave
    // one empty line in all, not three.
    EXPECT_EQ(dir.read("AUTOTR.NOM"), "\r\nB       .ARF\r\n");
    // Nor is such an entry's file read for the sheet.
    dir.write("AUTOTR.NOM", "sub/B   .ARF\r\n");
    // sub/B.ARF exists and has an entry, yet the search answers as for an unknown name.
    expectFields(tapfiles(dir, "<F2>\nsub/B\n"), kNotFound);
}

TEST(TapfilesScript, LeavesForTheLauncher) {
    TempDir dir;
    const ScriptedRun run = tapfiles(dir, "<F1>\n");
    EXPECT_EQ(run.end.kind, Kind::StartedProgram);
    // The program does not return to the caller but names the launcher as the next program to
    // start.
    EXPECT_EQ(run.end.program, "MENU.exe");
    // F8 to F12 do nothing.
    EXPECT_EQ(tapfiles(dir, "<F8>\n<F9>\n<F10>\n<F11>\n<F12>\n").grid(), tapfiles(dir, "").grid());
}

} // namespace
