// A saved design opened again (--open FILE) in each designer: the same file
// when saved again, the value keys acting as on the design when saved, the
// screen of the computation that made it, its name from the index, and the
// files refused with one line and status 2.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "DesignOpening.h"
#include "OpenedDesign.h"
#include "ScriptedRun.h"
#include "TapScripts.h"
#include "XfProgram.h"

using testing_support::runCommand;
using testing_support::runScript;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

const std::string kBin = SUITE_BIN_DIR;

// The transformer tests' design: Ep 220 V, B 12, Ph 1.5, Di 3, 50 Hz, one
// secondary of 12 V 2 A, $Cu 2, $Fe 1.
const std::string k220VDesign = "220\n12\n1.5\n3\n50\n12\n0\n2\n2\n1\n";
std::unique_ptr<console::Program> makeXfopt(console::Console& c, const fs::path& dir) {
    return std::make_unique<xformer::XfProgram>(c, designer::kBalancedDesign, dir);
}
std::unique_ptr<console::Program> makeXflam(console::Console& c, const fs::path& dir) {
    return std::make_unique<xformer::XfProgram>(c, designer::kStandardLaminationDesign, dir);
}

// The opened design's program, run on the keys in `dir` (where it saves).
template <class Designer>
testing_support::ScriptedRun openAndRun(const designer::DesignVariant& variant,
                                        const fs::path& file, const std::string& keys,
                                        const fs::path& dir) {
    auto saved = designer::readSavedDesign<Designer>(variant, file.string());
    if (!saved)
        throw std::runtime_error(saved.error().message);
    return testing_support::runHoldingScript(
        [&](console::Console& c, const fs::path& d) -> std::unique_ptr<console::Program> {
            return std::make_unique<designer::FamilyProgram<Designer>>(c, variant, d, *saved);
        },
        keys, dir);
}

// Each designer's own example design, saved as NAME.
struct Example {
    const char* program;
    const designer::DesignVariant& variant;
    std::string entry;
    const char* extension;
};
const Example kExamples[] = {
    {"tapopt", designer::kBalancedDesign, k500WDesign, ".ARF"},
    {"taplam", designer::kStandardLaminationDesign, k200WDesign, ".ARF"},
    {"xfopt", designer::kBalancedDesign, k220VDesign, ".TRF"},
    {"xflam", designer::kStandardLaminationDesign, k220VDesign, ".TRF"},
};

// Runs the example's program on a fresh design or on an opened one.
testing_support::ScriptedRun runExample(const Example& e, const std::string& keys,
                                        const fs::path& dir, const fs::path* opened = nullptr) {
    const bool tap = std::string(e.extension) == ".ARF";
    if (opened)
        return tap ? openAndRun<autoxf::TapDesigner>(e.variant, *opened, keys, dir)
                   : openAndRun<xformer::XfDesigner>(e.variant, *opened, keys, dir);
    return testing_support::runHoldingScript(
        [&](console::Console& c, const fs::path& d) -> std::unique_ptr<console::Program> {
            if (tap)
                return std::make_unique<autoxf::TapProgram>(c, e.variant, d);
            return std::make_unique<xformer::XfProgram>(c, e.variant, d);
        },
        keys, dir);
}

TEST(OpenedDesign, ShowsTheScreenOfItsComputationAndSavesTheSameFileAgain) {
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.program);
        TempDir dir;
        const auto original = runExample(e, e.entry, dir.path());
        runExample(e, e.entry + "<F2>\nTR1\n", dir.path());
        const fs::path file = dir.path() / (std::string("TR1") + e.extension);
        const std::string saved = dir.read(file.filename());
        ASSERT_FALSE(saved.empty());

        const auto opened = runExample(e, "", dir.path(), &file);
        EXPECT_EQ(opened.end.kind, console::RunEnd::Kind::KeysRanOut);
        EXPECT_EQ(opened.grid(63), original.grid(63));
        EXPECT_EQ(opened.at(7, 67, 4), "TR1 ");
        // The value keys and the save are armed, as after the computation.
        EXPECT_EQ(opened.at(29, 66, 13), " MOVER VALOR ");

        runExample(e, "<F2>\nCOPY\n", dir.path(), &file);
        EXPECT_EQ(dir.read(std::string("COPY") + e.extension), saved);
    }
}

TEST(OpenedDesign, ValueKeysActAsOnTheDesignWhenSaved) {
    // For each designer every value key, then F11 with the example again and
    // F12's sheet (the files it saves after them compared whole).
    const std::string keys[] = {"<F3>\n20\n",  "<F4>\n600\n", "<F5>\n11\n1.3\n", "<F6>\n1.4\n",
                                "<F7>\n3.5\n", "<F8>\n3\n",   "<F9>\n12\n",      "<F10>\n4\n"};
    for (const Example& e : kExamples) {
        TempDir dir;
        runExample(e, e.entry + "<F2>\nTR1\n", dir.path());
        const fs::path file = dir.path() / (std::string("TR1") + e.extension);
        const std::string next = std::string("NEXT") + e.extension;
        for (const std::string& key : keys) {
            SCOPED_TRACE(std::string(e.program) + " " + key);
            TempDir a, b;
            runExample(e, e.entry + key + "<F2>\nNEXT\n", a.path());
            runExample(e, key + "<F2>\nNEXT\n", b.path(), &file);
            ASSERT_FALSE(a.read(next).empty());
            EXPECT_EQ(b.read(next), a.read(next));
        }
        SCOPED_TRACE(std::string(e.program) + " F11, F12 and F1");
        TempDir a, b;
        runExample(e, e.entry + "<F11>\n" + e.entry + "<F2>\nNEXT\n", a.path());
        runExample(e, "<F11>\n" + e.entry + "<F2>\nNEXT\n", b.path(), &file);
        EXPECT_EQ(b.read(next), a.read(next));
        // The sheet names the design and its file as after the original save.
        TempDir c, d;
        runExample(e, e.entry + "<F2>\nTR1\n<F12>\n", c.path());
        const auto left = runExample(e, "<F12>\n<F1>", d.path(), &file);
        const auto undated = [](std::string sheet) {
            const auto at = sheet.find("Fecha");
            return sheet.erase(at, sheet.find('\n', at) - at);
        };
        ASSERT_FALSE(c.read("HOJA0001.TXT").empty());
        EXPECT_EQ(undated(d.read("HOJA0001.TXT")), undated(c.read("HOJA0001.TXT")));
        EXPECT_EQ(left.end.kind, console::RunEnd::Kind::StartedProgram);
        EXPECT_EQ(left.end.program, "MENU.exe");
    }
}

// Files of the designers changed a byte at a time: none crashes the reading;
// one that is taken gives back every value as it was read, and one that is
// refused says so in one line.
TEST(OpenedDesign, ChangedBytesAreRefusedOrGiveBackTheValuesAsRead) {
    std::mt19937 draw(24);
    const std::string bytes = "0123456789 .-E\r\nx,";
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.program);
        TempDir dir;
        runExample(e, e.entry + "<F2>\nTR1\n", dir.path());
        const std::string name = std::string("TR1") + e.extension;
        const std::string saved = dir.read(name);
        const bool tap = std::string(e.extension) == ".ARF";
        int taken = 0;
        for (int i = 0; i < 400; ++i) {
            std::string changed = saved;
            changed[draw() % changed.size()] = bytes[draw() % bytes.size()];
            dir.write(name, changed);
            const std::string file = (dir.path() / name).string();
            std::string again, asRead;
            std::optional<console::Error> refused;
            if (tap) {
                const auto d = designer::readSavedDesign<autoxf::TapDesigner>(e.variant, file);
                if (d) {
                    again = autoxf::tapDesignFileText(*d);
                    asRead = autoxf::tapDesignFileText(*autoxf::readTapDesignFile(changed));
                } else
                    refused = d.error();
            } else {
                const auto d = designer::readSavedDesign<xformer::XfDesigner>(e.variant, file);
                if (d) {
                    again = xformer::xfDesignFileText(*d);
                    asRead = xformer::xfDesignFileText(*xformer::readXfDesignFile(changed));
                } else
                    refused = d.error();
            }
            if (refused) {
                EXPECT_EQ(refused->message.find('\n'), std::string::npos);
                EXPECT_EQ(refused->message.rfind("cannot open ", 0), 0u);
                continue;
            }
            ++taken;
            EXPECT_EQ(again, asRead) << changed;
        }
        EXPECT_GT(taken, 0);
    }
}

TEST(OpenedDesign, TheWorkedExampleChangedByItsValueKeys) {
    TempDir dir;
    runScript(makeTapopt, k500WDesign + "<F2>\nTR1\n", dir.path());
    const fs::path file = dir.path() / "TR1.ARF";
    // $Fe 3: COSTO = 3 x 2.071135 + 10 x .1255327, nothing else changes.
    TempDir a;
    openAndRun<autoxf::TapDesigner>(designer::kBalancedDesign, file, "<F8>\n3\n<F2>\nTR2\n",
                                    a.path());
    EXPECT_EQ(a.read("TR2.ARF"),
              " 500  10  1.2  3  50  220  240  0  0  0  0  0  0 \r\n"
              " 10  3 \r\n"
              " 823.2866  74.84423  0  0  0  0  0  0 \r\n"
              " .3  .95  .05  .05  .05  .05  .05  .05 \r\n"
              " .05  .7  .05  .05  .05  .05  .05  .05 \r\n"
              " .2115449  47.87884  2.071135  .1255327  141.6427  12.02497  4.734242  7.468731  "
              "2.485362  2.574839 \r\n"
              " 111  29.92002  .284747  0  0  0  0  0  0  1 \r\n");
    // SFe 20: the search moves down from 20 and stops at 12.49997 cm2.
    TempDir b;
    openAndRun<autoxf::TapDesigner>(designer::kBalancedDesign, file, "<F3>\n20\n<F2>\nTR3\n",
                                    b.path());
    EXPECT_NE(b.read("TR3.ARF").find(" 12.49997 "), std::string::npos) << b.read("TR3.ARF");
}

TEST(OpenedDesign, TheNameBoxShowsTheNameTheIndexHolds) {
    const struct {
        const char* entry;
        const char* name;
    } entries[] = {
        {"TR1     .ARF  ", "TR1"},
        {"MY TR   .ARF    ", "MY TR"},
        {"TRANSFOR.ARF           ", "TRANSFOR"},
        {"TRANSFOR.ARFR1           ", "TRANSFORR1"},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        EXPECT_EQ(designer::designNameOfEntry(e.entry), e.name);
    }
    TempDir dir;
    runScript(makeTapopt, k500WDesign + "<F2>\nMY TR\n", dir.path());
    const fs::path file = dir.path() / "MYTR.ARF";
    auto shown = openAndRun<autoxf::TapDesigner>(designer::kBalancedDesign, file, "", dir.path());
    EXPECT_EQ(shown.at(7, 67, 6), "MY TR ");
    // A copy the index does not list shows the file's stem.
    fs::copy_file(file, dir.path() / "COPY9.ARF");
    shown = openAndRun<autoxf::TapDesigner>(designer::kBalancedDesign, dir.path() / "copy9.arf", "",
                                            dir.path());
    EXPECT_EQ(shown.at(7, 67, 6), "COPY9 ");
}

// Every file of the directory with its content.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        files[entry.path().filename().string()] = all.str();
    }
    return files;
}

// The command run in `dir` as a user other than root when run as root (root
// reads every file), with standard error in its output.
testing_support::CommandResult runAsOtherUser(const fs::path& dir, const std::string& command) {
    std::string run = "cd '" + dir.string() + "' && " + command + " 2>&1";
    if (::geteuid() == 0) {
        const struct passwd* nobody = ::getpwnam("nobody");
        if (!nobody)
            return {-1, ""};
        run = "setpriv --reuid=" + std::to_string(nobody->pw_uid) +
              " --regid=" + std::to_string(nobody->pw_gid) + " --clear-groups sh -c \"" + run +
              "\"";
    }
    return runCommand(run);
}

TEST(OpenedDesign, RefusedFilesGiveOneLineAndStatusTwoAndTouchNothing) {
    TempDir dir;
    runScript(makeTapopt, k500WDesign + "<F2>\nTR1\n", dir.path());
    runScript(makeTaplam, k200WDesign + "<F2>\nLAM1\n", dir.path());
    runScript(makeXfopt, k220VDesign + "<F2>\nT1\n", dir.path());
    const std::string tr1 = dir.read("TR1.ARF");
    auto damaged = [&](std::size_t at, std::string_view with) {
        std::string text = tr1;
        return text.replace(at, 1, with);
    };
    dir.write("CUT.ARF", tr1.substr(0, tr1.find("29.92") + 3)); // cut inside Rp1
    dir.write("WORD.ARF", damaged(tr1.find("1.2"), "x"));
    dir.write("LAM.ARF", damaged(tr1.find(" 111 ") + 1, "7")); // 711: no such lamination
    dir.write("TAPS.ARF", damaged(tr1.find("240"), "1"));      // Ee2 140 under Ee1
    dir.write("CLASS.ARF", damaged(tr1.rfind('1'), "3"));
    fs::create_symlink("TR1.ARF", dir.path() / "LINK.ARF");
    fs::create_directory(dir.path() / "DIR.ARF");
    dir.write("SECRET.ARF", tr1);
    fs::permissions(dir.path() / "SECRET.ARF", fs::perms::none);

    const struct {
        const char* command;
        const char* line;
    } cases[] = {
        {"taplam --open TR1.ARF",
         "taplam: cannot open TR1.ARF: a design made by tapopt; open it with tapopt"},
        {"tapopt --open lam1.arf",
         "tapopt: cannot open lam1.arf: a design made by taplam; open it with taplam"},
        {"tapopt --open T1.TRF",
         "tapopt: cannot open T1.TRF: a .TRF design made by xfopt; open it with xfopt"},
        {"xflam --open TR1.ARF",
         "xflam: cannot open TR1.ARF: a .ARF design made by tapopt; open it with tapopt"},
        {"tapopt --open NONE.ARF", "tapopt: cannot open NONE.ARF: no such file"},
        {"tapopt --open LINK.ARF",
         "tapopt: cannot open LINK.ARF: it is a link (links are not followed)"},
        {"tapopt --open DIR.ARF", "tapopt: cannot open DIR.ARF: not a regular file"},
        {"tapopt --open CUT.ARF", "tapopt: cannot open CUT.ARF: damaged after item 50 of 59 "
                                  "(item 51 is missing or not a number)"},
        {"tapopt --open WORD.ARF", "tapopt: cannot open WORD.ARF: damaged after item 2 of 59 "
                                   "(item 3 is missing or not a number)"},
        {"tapopt --open LAM.ARF", "tapopt: cannot open LAM.ARF: damaged after item 49 of 59 "
                                  "(item 50 (LAM.Nro) is not a lamination of the catalogue)"},
        {"tapopt --open TAPS.ARF",
         "tapopt: cannot open TAPS.ARF: damaged after item 6 of 59 (item 7 (Ee2) is not a "
         "value the data entry takes)"},
        {"tapopt --open CLASS.ARF",
         "tapopt: cannot open CLASS.ARF: damaged after item 58 of 59 (the class item is not a "
         "class of a designer)"},
        {"tapopt --open SECRET.ARF --keys /dev/null",
         "tapopt: cannot open SECRET.ARF: unreadable (Permission denied)"},
    };
    // Run as another user, the programs must be where that user may run them:
    // a build under a home of mode 700 (as /root) is not.
    TempDir programs;
    std::string bin = kBin;
    if (::geteuid() == 0) {
        for (const char* program : {"tapopt", "taplam", "xflam"})
            fs::copy_file(fs::path(kBin) / program, programs.path() / program);
        bin = programs.path().string();
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const auto before = filesIn(dir.path());
        const auto r = runAsOtherUser(dir.path(), bin + "/" + c.command);
        if (r.status == -1)
            GTEST_SKIP() << "no user other than root to run as";
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, std::string(c.line) + "\n");
        EXPECT_EQ(filesIn(dir.path()), before);
    }
}

TEST(OpenedDesign, OpensAPathAndRunsTheKeyScriptAfterIt) {
    TempDir dir;
    fs::create_directory(dir.path() / "kept");
    runScript(makeXflam, k220VDesign + "<F2>\nT1\n", dir.path() / "kept");
    dir.write("save.keys", "<F8>\n3\n<F2>\nT2\n");
    const auto r = runCommand("cd '" + dir.path().string() + "' && " + kBin +
                              "/xflam --open kept/t1.trf --keys save.keys --screen s.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "end: keys\n");
    // Saved in the working directory, the price changed, the class kept.
    const std::string t2 = dir.read("T2.TRF");
    EXPECT_NE(t2.find(" 2  3 \r\n"), std::string::npos) << t2;
    EXPECT_EQ(t2.substr(t2.size() - 6), "  2 \r\n");
    // --open goes with the front ends, not with a batch.
    const auto batch = runCommand(kBin + "/xflam --open kept/T1.TRF --batch - </dev/null 2>&1");
    EXPECT_EQ(batch.status, 2);
}

TEST(OpenedDesign, RandomDesignsOpenAsTheyWereSaved) {
    // A modest count here; the README gives the larger run.
    for (const char* program : {"tapopt", "taplam", "xfopt", "xflam"}) {
        SCOPED_TRACE(program);
        const auto r = runCommand(kBin + "/reopen-check " + program + " 6 7");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(" 0 differ;"), std::string::npos) << r.out;
    }
}

} // namespace
