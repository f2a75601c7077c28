// The terminal front end in a real terminal: tmux, driven with send-keys as
// a person at the keyboard would drive it, read back with capture-pane.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "ScriptedRun.h"
#include "TapScripts.h"

namespace {

using namespace std::chrono_literals;
using testing_support::eventually;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

const std::string kBin = SUITE_BIN_DIR;

// A tmux server of the test's own (its own socket and settings), with one
// window of the size given running `command`; ended when the object goes.
class Tmux {
  public:
    Tmux(const TempDir& dir, int columns, int rows, const std::string& command)
        : socket_((dir.path() / "tmux.socket").string()) {
        dir.write("tmux.conf", "set -g status off\nset -g remain-on-exit off\n"
                               "set -g default-terminal tmux-256color\n");
        // The program's colours and characters depend on the pane's settings only.
        run("-f " + shellQuote((dir.path() / "tmux.conf").string()) +
            " new-session -d -s suite -x " + std::to_string(columns) + " -y " +
            std::to_string(rows) + " " +
            shellQuote("unset COLORTERM; export LC_ALL=C.UTF-8; cd " +
                       shellQuote(dir.path().string()) + " && " + command));
    }
    ~Tmux() { run("kill-server"); }

    testing_support::CommandResult run(const std::string& arguments) const {
        // A UTF-8 locale, so that what the pane shows is read back as it is.
        return runCommand("LC_ALL=C.UTF-8 tmux -S " + shellQuote(socket_) + " " + arguments +
                          " 2>&1");
    }
    std::string pane() const { return run("capture-pane -p -N -t suite").out; }
    std::string format(const std::string& name) const {
        const std::string out =
            run("display-message -p -t suite " + shellQuote("#{" + name + "}")).out;
        return out.substr(0, out.find('\n'));
    }
    bool running() const { return run("has-session -t suite").status == 0; }
    // Types a key script: each line as text then Enter, unless it ends with a named key.
    void typeScript(const std::string& script) const {
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty())
                run("send-keys -t suite -l " + shellQuote(line));
            run("send-keys -t suite Enter");
        }
    }
    void keys(const std::string& names) const { run("send-keys -t suite " + names); }

  private:
    std::string socket_;
};

// The rows of the pane, as Latin-1 text `columns` wide, block and quadrant
// characters (drawings) as blanks, as the scripted screen dump has them.
std::vector<std::string> paneRows(const std::string& pane, int rows, int columns) {
    std::vector<std::string> out;
    std::istringstream lines(pane);
    std::string line;
    for (int r = 0; r < rows; ++r) {
        if (!std::getline(lines, line))
            line.clear();
        std::string latin1;
        for (char32_t c : console::decodeUtf8(line))
            latin1.push_back(c >= 0x2580 && c <= 0x259F ? ' '
                             : c < 0x100                ? static_cast<char>(c)
                                                        : '?');
        latin1.resize(static_cast<std::size_t>(columns), ' ');
        out.push_back(latin1);
    }
    return out;
}

// An 80 x `rows` pane as the scripted run's screen dump.
std::string asGridText(const std::string& pane, int rows) {
    std::string out;
    for (const std::string& row : paneRows(pane, rows, 80))
        out += console::latin1ToUtf8(row) + "\n";
    return out;
}

#define REQUIRE_TMUX()                                                                             \
    do {                                                                                           \
        if (!testing_support::toolInstalled("tmux"))                                               \
            GTEST_SKIP() << "tmux is not installed (apt-get install tmux)";                        \
    } while (0)

TEST(TerminalInTmux, ShowsTheTextsOfTheScriptedScreenAtTheSamePlaces) {
    REQUIRE_TMUX();
    TempDir scripted;
    scripted.write("example.keys", k500WDesign);
    runCommand("cd " + shellQuote(scripted.path().string()) + " && " + kBin +
               "/tapopt --keys example.keys --screen screen.txt");
    const std::string expected = scripted.read("screen.txt");
    ASSERT_EQ(expected.size(), 60u * 81u);

    TempDir dir;
    Tmux tmux(dir, 80, 60, kBin + "/tapopt --display terminal");
    ASSERT_TRUE(eventually([&] { return tmux.pane().find("ENTRADA DATOS") != std::string::npos; }))
        << tmux.pane();
    tmux.typeScript(k500WDesign);
    std::string shown;
    eventually([&] { return (shown = asGridText(tmux.pane(), 60)) == expected; });
    EXPECT_EQ(shown, expected);

    // Colours come from the picture: the panels' light grey, the texts' white on black.
    const std::string coloured = tmux.run("capture-pane -p -e -t suite").out;
    for (const char* sgr : {"\x1b[48;5;248m", "\x1b[38;5;231m", "\x1b[48;5;16m"})
        EXPECT_NE(coloured.find(sgr), std::string::npos) << sgr + 1;

    // F1 starts the launcher in the same terminal; Esc there ends it all.
    tmux.keys("F1");
    EXPECT_TRUE(eventually([&] {
        return tmux.pane().find("MENU DE PROGRAMAS") != std::string::npos;
    })) << tmux.pane();
    tmux.keys("Escape");
    EXPECT_TRUE(eventually([&] { return !tmux.running(); }));
}

TEST(TerminalInTmux, OpensASavedDesignOnTheScreenOfItsComputation) {
    REQUIRE_TMUX();
    TempDir dir;
    dir.write("save.keys", k500WDesign + "<F2>\nTR1\n");
    runCommand("cd " + shellQuote(dir.path().string()) + " && " + kBin +
               "/tapopt --keys save.keys && " + kBin +
               "/tapopt --open TR1.ARF --keys /dev/null --screen screen.txt");
    const std::string expected = dir.read("screen.txt");
    ASSERT_EQ(expected.size(), 60u * 81u);

    Tmux tmux(dir, 80, 60, kBin + "/tapopt --display terminal --open tr1.arf");
    std::string shown;
    eventually([&] { return (shown = asGridText(tmux.pane(), 60)) == expected; });
    EXPECT_EQ(shown, expected);
    // Saved again under another name: the same file.
    tmux.keys("F2");
    tmux.typeScript("TR2\n");
    EXPECT_TRUE(eventually([&] { return !dir.read("TR2.ARF").empty(); })) << tmux.pane();
    EXPECT_EQ(dir.read("TR2.ARF"), dir.read("TR1.ARF"));
    tmux.keys("Escape");
    EXPECT_TRUE(eventually([&] { return !tmux.running(); }));
}

TEST(TerminalInTmux, KeysTypedAheadReachTheProgramStarted) {
    REQUIRE_TMUX();
    TempDir dir;
    Tmux tmux(dir, 80, 60, kBin + "/menu --display terminal");
    ASSERT_TRUE(eventually([&] {
        return tmux.pane().find("MENU DE PROGRAMAS") != std::string::npos;
    })) << tmux.pane();
    // In one burst: the choice of tapopt, then its power, typed before it shows.
    tmux.keys("1 5 0 0 Enter");
    EXPECT_TRUE(eventually([&] {
        return tmux.pane().find(" W  =500  Watts") != std::string::npos;
    })) << tmux.pane();
}

TEST(TerminalInTmux, TooSmallTerminalSaysSoAndGoesOnWhenResized) {
    REQUIRE_TMUX();
    TempDir dir;
    Tmux tmux(dir, 80, 24, kBin + "/tapopt --display terminal");
    ASSERT_TRUE(eventually([&] {
        return tmux.pane().find("La pantalla necesita 80 x 60 caracteres (columnas x filas) y hay "
                                "80 x 24.") != std::string::npos;
    })) << tmux.pane();
    EXPECT_NE(tmux.pane().find("El terminal es demasiado pequeño."), std::string::npos);

    // Keys typed while the picture cannot be seen are not taken.
    tmux.keys("7");
    tmux.run("resize-window -t suite -x 100 -y 62");
    ASSERT_TRUE(eventually([&] { return tmux.pane().find("ENTRADA DATOS") != std::string::npos; }))
        << tmux.pane();
    // A larger terminal shows the grid in its middle: one row and ten columns in.
    TempDir scripted;
    runCommand("cd " + shellQuote(scripted.path().string()) + " && " + kBin +
               "/tapopt --keys /dev/null --screen screen.txt");
    const std::string entryScreen = scripted.read("screen.txt");
    const std::vector<std::string> shown = paneRows(tmux.pane(), 62, 100);
    EXPECT_EQ(shown[0], std::string(100, ' '));
    EXPECT_EQ(shown[61], std::string(100, ' '));
    for (int r = 1; r <= 60; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(shown[r].substr(0, 10) + shown[r].substr(90), std::string(20, ' '));
        EXPECT_EQ(shown[r].substr(10, 80),
                  entryScreen.substr(static_cast<std::size_t>(r - 1) * 81, 80));
    }
    tmux.typeScript("5");
    EXPECT_TRUE(eventually([&] {
        return tmux.pane().find(" W  =5    Watts") != std::string::npos;
    })) << tmux.pane();

    // Narrower again: the notice, wrapped to the width, names the size there is now.
    tmux.run("resize-window -t suite -x 70 -y 62");
    EXPECT_TRUE(eventually([&] {
        const std::string pane = tmux.pane();
        return pane.find("80 x 60") != std::string::npos &&
               pane.find("70 x 62.") != std::string::npos;
    })) << tmux.pane();
}

// Where tmux shows the pane's cursor: "1 COLUMN ROW" (0-based) when it is
// visible, "0" when it is hidden.
std::string cursorOf(const Tmux& tmux) {
    if (tmux.format("cursor_flag") != "1")
        return "0";
    return "1 " + tmux.format("cursor_x") + " " + tmux.format("cursor_y");
}

TEST(TerminalInTmux, TheCursorStandsWhereTypingGoesAndIsHiddenAtAKeyWait) {
    REQUIRE_TMUX();
    TempDir dir;
    Tmux tmux(dir, 80, 60, kBin + "/tapopt --display terminal");
    ASSERT_TRUE(eventually([&] { return tmux.pane().find("ENTRADA DATOS") != std::string::npos; }))
        << tmux.pane();
    std::string cursor;
    // W is read at (6, 8): the cursor stands there, then after what is typed.
    EXPECT_TRUE(eventually([&] { return (cursor = cursorOf(tmux)) == "1 7 5"; })) << cursor;
    tmux.keys("-l 500");
    EXPECT_TRUE(eventually([&] { return (cursor = cursorOf(tmux)) == "1 10 5"; })) << cursor;
    tmux.keys("Enter");
    EXPECT_TRUE(eventually([&] { return (cursor = cursorOf(tmux)) == "1 7 7"; })) << cursor; // B
    // The rest of the design: the results and their keys wait for a key.
    tmux.typeScript(k500WDesign.substr(k500WDesign.find('\n') + 1));
    ASSERT_TRUE(eventually([&] { return tmux.pane().find("MOVER VALOR") != std::string::npos; }))
        << tmux.pane();
    EXPECT_TRUE(eventually([&] { return (cursor = cursorOf(tmux)) == "0"; })) << cursor;
    // F2 reads the name at (7, 67).
    tmux.keys("F2");
    EXPECT_TRUE(eventually([&] { return (cursor = cursorOf(tmux)) == "1 66 6"; })) << cursor;
    tmux.keys("-l TR");
    EXPECT_TRUE(eventually([&] { return (cursor = cursorOf(tmux)) == "1 68 6"; })) << cursor;
    // Saved, the program waits for the key that ends it.
    tmux.keys("-l 1");
    tmux.keys("Enter");
    ASSERT_TRUE(eventually([&] { return tmux.pane().find("GUARDADO EN") != std::string::npos; }))
        << tmux.pane();
    EXPECT_TRUE(eventually([&] { return (cursor = cursorOf(tmux)) == "0"; })) << cursor;
}

TEST(TerminalInTmux, ARefusedValueRingsTheBell) {
    REQUIRE_TMUX();
    TempDir dir;
    Tmux tmux(dir, 80, 60, kBin + "/tapopt --display terminal");
    ASSERT_TRUE(eventually([&] { return tmux.pane().find("ENTRADA DATOS") != std::string::npos; }))
        << tmux.pane();
    // Everything the program writes to the terminal from here on.
    tmux.run("pipe-pane -o -t suite " +
             shellQuote("cat >> " + shellQuote((dir.path() / "written.bin").string())));
    auto bells = [&] {
        const std::string written = dir.read("written.bin");
        return std::count(written.begin(), written.end(), '\a');
    };
    const struct {
        const char* name;
        const char* typed;
        long bellsAfter;
        const char* cursorAfter; // the field asked next: the entry has been read
    } steps[] = {
        {"an accepted value", "500", 0, "1 7 7"},
        {"text that is no number", "abc", 1, "1 7 7"},
        {"a value the field refuses (B must be above 0)", "0", 2, "1 7 7"},
        {"accepted again", "10", 2, "1 7 9"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        tmux.keys("-l " + std::string(step.typed));
        tmux.keys("Enter");
        std::string cursor;
        EXPECT_TRUE(eventually([&] {
            cursor = cursorOf(tmux);
            return cursor == step.cursorAfter && bells() == step.bellsAfter;
        })) << cursor
            << ", bells: " << bells();
    }
}

// How the program was ended, and the terminal settings and modes after it.
struct Ending {
    const char* name;
    const char* tmuxKeys; // keys typed, or
    int signal;           // a signal sent to the program
};

TEST(TerminalInTmux, TheTerminalIsRestoredHoweverTheProgramEnds) {
    REQUIRE_TMUX();
    const Ending endings[] = {
        {"F1 without a launcher", "F1 Enter", 0}, // F1 acts once the entry under way ends
        {"Ctrl+C", "C-c", 0},
        {"SIGTERM", nullptr, SIGTERM},
        {"SIGHUP", nullptr, SIGHUP},
        {"a crash: SIGSEGV", nullptr, SIGSEGV},
        {"an abort: SIGABRT", nullptr, SIGABRT},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        TempDir dir;
        // A copy of the program alone in its directory, so F1 finds no launcher;
        // the shell around it notes the settings before and after, and the
        // program's number so that a signal can be sent to it.
        runCommand("cp " + kBin + "/tapopt " + shellQuote(dir.path().string()));
        Tmux tmux(
            dir, 80, 60,
            "trap 'true' INT; stty -g > before.txt; PATH=/usr/bin:/bin sh -c 'echo $$ > pid.txt; "
            "exec ./tapopt --display terminal'; stty -g > after.txt; sleep 60");
        if (!eventually([&] { return tmux.pane().find("ENTRADA DATOS") != std::string::npos; })) {
            ADD_FAILURE() << "the program did not show its screen:\n" << tmux.pane();
            continue;
        }
        EXPECT_EQ(tmux.format("alternate_on"), "1");
        if (ending.tmuxKeys) {
            tmux.keys(ending.tmuxKeys);
        } else {
            const int pid = std::stoi(dir.read("pid.txt"));
            ::kill(pid, ending.signal);
        }
        if (!eventually([&] { return !dir.read("after.txt").empty(); })) {
            ADD_FAILURE() << "the program did not end:\n" << tmux.pane();
            continue;
        }
        EXPECT_EQ(dir.read("after.txt"), dir.read("before.txt"));
        EXPECT_EQ(tmux.format("alternate_on"), "0");
        EXPECT_EQ(tmux.format("cursor_flag"), "1");
    }
}

} // namespace
