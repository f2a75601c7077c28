/*
 * Drives the transformer archive program with typed key scripts and checks the character grid it
 * leaves and the files in its folder. Most tests save designs by running a designer program in a
 * temporary folder, then start the archive there with a script such as <F2>, a name and Enter.
 * State passes from run to run through that folder: the index NOMBRE.NOM, the .TRF files and the
 * BORRADOS folder. Saving must therefore come before a lookup or a deletion. Expected fields are
 * given as row, column and text, where blanks count.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArchiveScripts.h"
#include "GridExpectations.h"
#include "XfArchive.h"
#include "XfScripts.h"

using testing_support::runScript;
using testing_support::ScriptedRun;
using testing_support::TempDir;
using Kind = console::RunEnd::Kind;
namespace fs = std::filesystem;

namespace {

// Has the shape runScript needs to build the program itself; dir must be the folder the designs
// were saved in, or the archive finds no index.
std::unique_ptr<console::Program> makeXffiles(console::Console& c, const fs::path& dir) {
    return std::make_unique<xformer::XffilesProgram>(c, dir);
}

// The last field is the primary voltage k220VDesign puts at row 6, column 8, so the design and
// this field must change together.
const ArchiveOfFamily kXffiles = {makeXfopt,    makeXffiles,   k220VDesign,     ".TRF",
                                  "NOMBRE.NOM", "NOMBRE1.NOM", {6, 8, "   220"}};

ScriptedRun xffiles(const fs::path& dir, const std::string& script) {
    return runScript(makeXffiles, script, dir);
}

// The cast is unchecked, so run must come from xffiles(). The design belongs to the program held
// by run: keep run alive as long as the reference is used.
const xformer::XfDesign& archivedDesign(const ScriptedRun& run) {
    return static_cast<const xformer::XffilesProgram&>(*run.program).design();
}

// The designer runs twice on the same inputs, once to leave its results on screen and once to save
// them. The archive then has to rebuild from the file alone the sheet the first run shows.
TEST(XffilesScript, TheSheetIsTheResultsScreenOfTheDesignerCellByCell) {
    struct Case {
        const char* what;
        testing_support::Factory designer;
        std::string inputs;
        // Checked besides the grid comparison, so that two equally wrong sheets don't pass.
        // Secondary k has its voltage on row 14 + 2k and its current on row 28 + 2k: the seventh
        // stands on rows 28 and 42, which is where 48 and 1 are expected.
        std::vector<Field> fields;
    } cases[] = {
        {"xfopt on lamination 77",
         makeXfopt,
         k220VDesign,
         {{12, 68, " CLASE A "}, {40, 33, " 77 "}, {6, 8, "   220"}}},
        {"xfopt balanced on its first pass",
         makeXfopt,
         k120VDesign,
         {{12, 68, " CLASE A "}, {6, 8, "   120"}}},
        {"xfopt with seven secondaries",
         makeXfopt,
         "220\n12\n1.5\n3\n50\n5\n6\n9\n12\n15\n24\n48\n1\n1\n1\n1\n1\n1\n1\n2\n1\n",
         {{28, 8, " 48 "}, {42, 8, " 1 "}}},
        {"xfopt on a core of columns",
         makeXfopt,
         k9660WDesign,
         {{12, 68, " CLASE A "}, {40, 23, "NUCLEO a COLUMNAS"}, {16, 8, " 230 "}, {30, 8, " 40 "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const ScriptedRun results = runScript(c.designer, c.inputs, dir.path());
        saveDesign(dir, c.designer, c.inputs, "T1");
        const ScriptedRun shown = xffiles(dir.path(), "<F2>\nT1\n");
        EXPECT_EQ(shown.end.kind, Kind::KeysRanOut);
        EXPECT_FALSE(noticeShown(shown));
        // Only the right panel differs: the designer's keys, the archive's.
        std::vector<Cells> rightPanel;
        for (int row = 1; row <= 60; ++row)
            rightPanel.push_back({row, 66, 80});
        expectSameGridBut(results, shown, rightPanel);
        expectFields(shown, c.fields);
        expectFields(shown, {{7, 67, "T1"}, {46, 66, " SALIR  : F1 "}, {40, 66, " VER    : F2 "}});
    }
}

TEST(XffilesScript, NamesAreFoundByTheirEntriesExactlyAndTheirFilesInAnyCase) {
    TempDir dir;
    for (const char* name : {"ABCDEFGH", "TRANSFORMA", "TRANSFORMADOR1", "trafo"})
        saveDesign(dir, makeXfopt, k220VDesign, name);
    // An entry is the name with .TRF laid over places 9 to 12, and is 11 characters longer than
    // the typed name. TRANSFORMADOR1 loses MADO, keeps R1 and fills 14 + 11 = 25 places. It shares
    // the file TRANSFOR.TRF with TRANSFORMA, and the later save rewrites that file with the same
    // design.
    EXPECT_EQ(dir.read("NOMBRE.NOM"), "ABCDEFGH.TRF" + std::string(7, ' ') + "\r\nTRANSFOR.TRF" +
                                          std::string(9, ' ') + "\r\nTRANSFOR.TRFR1" +
                                          std::string(11, ' ') + "\r\ntrafo   .TRF" +
                                          std::string(4, ' ') + "\r\n");
    // The file of trafo as another system may have left it.
    fs::rename(dir.path() / "trafo.TRF", dir.path() / "TRAFO.trf");
    // A typed name is compared as an entry, with its case but without trailing blanks. TRANSFOR
    // therefore meets the entry of TRANSFORMA, while TRANSFORMADOR gives TRANSFOR.TRFR, which
    // equals neither that one nor TRANSFOR.TRFR1. The file is then opened whatever its case: trafo
    // reaches TRAFO.trf, though TRAFO has no entry.
    struct Case {
        const char* typed;
        bool found;
    } cases[] = {{"ABCDEFGH", true},        {"abcdefgh", false},      {"TRANSFORMA", true},
                 {"TRANSFOR", true},        {"TRANSFORMADOR1", true}, {"TRANSFORMADOR", false},
                 {"TRANSFORMADOR2", false}, {"trafo", true},          {"TRAFO", false},
                 {"Trafo", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const ScriptedRun run = xffiles(dir.path(), std::string("<F2>\n") + c.typed + "\n");
        EXPECT_EQ(noticeShown(run), !c.found);
        if (c.found)
            expectFields(run, {{6, 8, "   220"}, {8, 31, "  1106.5"}, {7, 67, c.typed}});
        else
            expectFields(run, kNotFound);
    }
    // The scratch file holds the entry of the last name looked up.
    EXPECT_EQ(dir.read("archivo.del"), "Trafo   .TRF    \r\n");
}

// Gives three characters for n from 0 to 99, as 7 gives N07; the five blanks the listing test adds
// before .TRF count on that length.
std::string listedName(int n) {
    return "N" + std::to_string(n / 10) + std::to_string(n % 10);
}

// The index as an older system names it: the same file whatever the case.
TEST(XffilesScript, AnIndexNamedInLowerCaseIsReadAndKeepsItsName) {
    TempDir dir;
    for (const char* name : {"A", "B"})
        saveDesign(dir, makeXfopt, k220VDesign, name);
    fs::rename(dir.path() / "NOMBRE.NOM", dir.path() / "nombre.nom");
    expectFields(xffiles(dir.path(), "<F2>\nB\n"), {{6, 8, "   220"}, {7, 67, "B "}});
    xffiles(dir.path(), "<F3>\nB\n");
    // The kept entry is followed by an empty line, and the removed one goes to the index inside
    // BORRADOS.
    EXPECT_EQ(dir.read("nombre.nom"), "A       .TRF\r\n\r\n");
    EXPECT_FALSE(fs::exists(dir.path() / "NOMBRE.NOM"));
    EXPECT_EQ(dir.read("BORRADOS/NOMBRE.NOM"), "B       .TRF\r\n");
}

TEST(XffilesScript, ListingBy11) {
    TempDir dir;
    for (int n = 1; n <= 12; ++n)
        saveDesign(dir, makeXfopt, k120VDesign, listedName(n));
    // A page has 11 lines of 15 characters: a name of 3, 5 blanks, .TRF and 3 more blanks. The
    // second page holds N12 alone, and its other ten lines must be blank, or names of the first
    // page would still be showing.
    std::vector<std::string> first, second(11, std::string(15, ' '));
    for (int n = 1; n <= 11; ++n)
        first.push_back(listedName(n) + "     .TRF   ");
    second[0] = "N12     .TRF   ";
    const ScriptedRun page1 = xffiles(dir.path(), "<F4>\n");
    EXPECT_EQ(listed(page1), first);
    expectFields(page1, {{26, 66, " Pulse tecla "}, {27, 66, " para seguir "}});
    const ScriptedRun page2 = xffiles(dir.path(), "<F4>\n\n");
    EXPECT_EQ(listed(page2), second);
    EXPECT_EQ(page2.at(26, 66, 13), std::string(13, ' '));
    // F2 at the page wait looks a name up.
    expectFields(xffiles(dir.path(), "<F4>\n<F2>\nN07\n"), {{7, 67, "N07"}, {6, 8, "   120"}});
}

TEST(XffilesScript, DeletingBThenXKeepsBAside) {
    expectDeletingBThenX(kXffiles);
}

TEST(XffilesScript, DeletedDesignsAreFoundInBorrados) {
    // The two designs differ at row 6, column 8, 220 against 120, so that field tells which of
    // them was brought back.
    expectDeletedDesignsFoundInBorrados({makeXfopt,
                                         makeXffiles,
                                         k220VDesign,
                                         k120VDesign,
                                         ".TRF",
                                         "NOMBRE.NOM",
                                         {6, 8, "   220"},
                                         {6, 8, "   120"}});
}

TEST(XffilesScript, TheFolderOfDeletedDesignsIsNeverReachedThroughALink) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below can't capture; the folder reaches them as
        // their argument.
        void (*plant)(const fs::path& dir);
        bool deletes;
        const char* keptAs;
    } cases[] = {
        {"a link in its place",
         [](const fs::path& d) {
             fs::create_directory(d / "ELSEWHERE");
             fs::create_directory_symlink(d / "ELSEWHERE", d / "BORRADOS");
         },
         false, nullptr},
        {"a file in its place", [](const fs::path& d) { std::ofstream(d / "BORRADOS") << "keep"; },
         false, nullptr},
        {"a folder in the place of its index",
         [](const fs::path& d) { fs::create_directories(d / "BORRADOS" / "NOMBRE.NOM"); }, false,
         nullptr},
        {"a link in the place of its index",
         [](const fs::path& d) {
             fs::create_directory(d / "BORRADOS");
             std::ofstream(d / "ELSEWHERE.NOM") << "keep";
             fs::create_symlink(d / "ELSEWHERE.NOM", d / "BORRADOS" / "NOMBRE.NOM");
         },
         false, nullptr},
        {"a design of the name in another case already there",
         [](const fs::path& d) {
             fs::create_directory(d / "BORRADOS");
             std::ofstream(d / "BORRADOS" / "b.trf") << "keep";
         },
         true, "B1.TRF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        for (const char* name : {"A", "B"})
            saveDesign(dir, makeXfopt, k220VDesign, name);
        // Read before plant and the deletion, to have the contents a refused deletion must leave
        // untouched.
        const std::string index = dir.read("NOMBRE.NOM"), designB = dir.read("B.TRF");
        c.plant(dir.path());
        const ScriptedRun run = xffiles(dir.path(), "<F3>\nB\n");
        if (c.deletes) {
            EXPECT_FALSE(noticeShown(run));
            EXPECT_EQ(dir.read("NOMBRE.NOM"), "A       .TRF\r\n\r\n");
            EXPECT_EQ(dir.read(std::string("BORRADOS/") + c.keptAs), designB);
            EXPECT_EQ(dir.read("BORRADOS/b.trf"), "keep");
            // B.TRF would clash with b.trf when case is ignored, so the design is set aside as B1
            // and its entry carries the new name: 2 + 11 = 13 characters.
            EXPECT_EQ(dir.read("BORRADOS/NOMBRE.NOM"), "B1      .TRF \r\n");
        } else {
            expectFields(run, kDeleteFailed);
            EXPECT_EQ(dir.read("NOMBRE.NOM"), index);
            EXPECT_EQ(dir.read("B.TRF"), designB);
            EXPECT_FALSE(fs::exists(dir.path() / "ELSEWHERE" / "B.TRF"));
            EXPECT_FALSE(fs::exists(dir.path() / "NOMBRE1.NOM"));
            // One case makes this file; there the link must not have led the archive to write into
            // its target.
            if (fs::exists(dir.path() / "ELSEWHERE.NOM")) {
                EXPECT_EQ(dir.read("ELSEWHERE.NOM"), "keep");
            }
        }
    }
}

TEST(XffilesScript, MissingIndexOrDesignFile) {
    expectMissingIndexOrDesignFile(kXffiles);
}

TEST(XffilesScript, ADamagedDesignFileShowsWhatItHeldThenSaysSo) {
    TempDir dir;
    saveDesign(dir, makeXfopt, k220VDesign, "TR1");
    const std::string whole = dir.read("TR1.TRF");
    // The cuts below look for pieces of this exact text. With another text find could return npos,
    // and then replace would throw and substr would keep the whole file, so the test stops here.
    ASSERT_EQ(whole, kSaved220VDesign);
    expectDamagedFilesShown(
        kXffiles, dir,
        {
            // The inputs and the turns only.
            {"cut short", whole.substr(0, whole.find(" .25 ")), false},
            {"not a number", std::string(whole).replace(whole.find(".25 "), 3, "x.y"), false},
            {"without its last resistances", whole.substr(0, whole.rfind("  0  0  1 \r\n")), true},
        },
        {{6, 8, "   220"}, {30, 8, " 2 "}, {8, 31, "  1106.5"}}, {21, 17, " 2.2 "});
    // Cut after the currents: no turns, no result is shown.
    dir.write("TR1.TRF", whole.substr(0, whole.find(" 1106.512")));
    const ScriptedRun cut = xffiles(dir.path(), "<F2>\nTR1\n");
    // The primary turns, 1106.5 on a whole file, stand in these eight places; the lamination label
    // below likewise stays without its number.
    EXPECT_EQ(cut.at(8, 31, 8), std::string(8, ' '));
    EXPECT_EQ(cut.at(28, 29, 7), std::string(7, ' '));
    EXPECT_EQ(cut.at(40, 23, 17), " LAM.Nro         ");
    // Nothing was written but the scratch file.
    EXPECT_EQ(dir.read("NOMBRE.NOM"), "TR1     .TRF  \r\n");
}

TEST(XffilesScript, TheDimensionsOfTheLaminationOrTheCoreOfColumns) {
    struct Case {
        const char* what;
        std::string inputs;
        // Lamination 77 is drawn with its tongue of 2.2 and stack of 3.4 cm, the column core with
        // its section, 161.89 cm2 shown as 161.9.
        std::vector<Field> drawing;
    } cases[] = {
        {"lamination 77",
         k220VDesign,
         {{21, 17, " 2.2 "},
          {9, 10, " 1.2 "},
          {16, 5, " 3.4 "},
          {30, 18, " 6.8 "},
          {14, 39, " 5.8 "},
          {25, 38, " 3.4"},
          {34, 6, "Medidas en Cm"},
          {38, 6, "pulse F7 para sacar este cuadro"}}},
        // SCu 1950.599 mm2: w = 30.69 and h = 139.6 mm through "###".
        {"a core of columns",
         k9660WDesign,
         {{29, 17, " 31"},
          {29, 20, "mm"},
          {20, 14, "140"},
          {20, 17, "mm"},
          {42, 3, "Superficie del nucleo en Cm2:161.9"},
          {45, 3, "Pulse F7 para sacar cuadro"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        saveDesign(dir, makeXfopt, c.inputs, "D");
        expectFields(xffiles(dir.path(), "<F2>\nD\n<F6>\n"), c.drawing);
        // F7 closes it and gives the sheet back; F6 is spent until the next design.
        const ScriptedRun closed = xffiles(dir.path(), "<F2>\nD\n<F6>\n<F7>\n");
        expectFields(closed, {{7, 67, "D "}, {6, 8, "   220"}, {12, 68, " CLASE A "}});
        EXPECT_EQ(xffiles(dir.path(), "<F2>\nD\n<F6>\n<F7>\n<F6>\n").grid(), closed.grid());
    }
}

TEST(XffilesScript, ThePrintLayoutOfATransformer) {
    TempDir dir;
    // Saved by xflam, whose designs have core class 2 and show CLASE E; those of xfopt have class
    // 1 and show CLASE A.
    saveDesign(dir, makeXflam, k220VDesign, "T1");
    const ScriptedRun layout = xffiles(dir.path(), "<F2>\nT1\n\n<F7>\n\n");
    expectFields(layout, {{3, 39, " TRAFO :T1      .TRF"},
                          {3, 29, " CLASE E "},
                          {6, 8, " Ep =   220VOLT "},
                          {30, 8, " Is1= 2     AMP "},
                          {8, 28, " Prio"},
                          {6, 35, " ESPIRAS    DIAMETRO     SECCION "},
                          {30, 50, " Rpr"}});
    EXPECT_EQ(layout.at(46, 66, 13), std::string(13, ' '));
    EXPECT_EQ(layout.screen().picture().at(100, 100), 0);
    // Two more Enter keys than the run above take the layout away and bring back the sheet with
    // its key panel.
    const ScriptedRun back = xffiles(dir.path(), "<F2>\nT1\n\n<F7>\n\n\n\n");
    expectFields(back, {{46, 66, " SALIR  : F1 "}, {7, 67, "T1"}, {12, 68, " CLASE E "}});
}

TEST(XffilesScript, IndexLinesOfEveryEndingAndForeignLinesKeptWhole) {
    expectIndexLinesOfEveryEndingKept(kXffiles);
}

TEST(XffilesScript, FreshScreenAndLeaving) {
    TempDir dir;
    saveDesign(dir, makeXfopt, k220VDesign, "T1");
    const ScriptedRun fresh = xffiles(dir.path(), "<F2>\nT1\n\n<F5>\n");
    EXPECT_EQ(fresh.grid(), xffiles(dir.path(), "").grid());
    // The design stays held through a fresh screen.
    EXPECT_EQ(archivedDesign(fresh).primaryVoltage, 220);
    const ScriptedRun left = xffiles(dir.path(), "<F1>\n");
    EXPECT_EQ(left.end.kind, Kind::StartedProgram);
    EXPECT_EQ(left.end.program, "MENU.exe");
    // With no design held these keys change nothing, so the grid equals that of a run without
    // keys.
    EXPECT_EQ(xffiles(dir.path(), "<F8>\n<F9>\n<F10>\n<F11>\n<F12>\n").grid(),
              xffiles(dir.path(), "").grid());
}

} // namespace
