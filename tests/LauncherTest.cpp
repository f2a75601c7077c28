/*
 * Plays key scripts into the launcher on a headless device and checks how each run ended and what
 * stood on the screen. The set of programs present is handed in as a predicate, so these runs do
 * not depend on the disk. The last test instead runs the built menu program through a shell and
 * reads its printed result.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Console.h"
#include "HeadlessDevice.h"
#include "KeyScript.h"
#include "LauncherProgram.h"
#include "ScriptedRun.h"

namespace {

using console::RunEnd;
using testing_support::runCommand;
using testing_support::TempDir;

// How the run ended, with the screen text as it stood at that moment.
struct LauncherRun {
    RunEnd end;
    std::string grid;
    // Rows count from 1. Each takes 81 places in the grid, 80 characters and a separator, so row 4
    // starts at 3 * 81 = 243.
    std::string row(int r) const { return grid.substr(static_cast<std::size_t>(r - 1) * 81, 80); }
};

// A script that does not parse makes value() throw, so a typing mistake in a test fails it instead
// of running with no keys.
LauncherRun runLauncher(const std::string& script, const std::set<std::string>& present) {
    frontend::HeadlessDevice device(frontend::parseKeyScript(script).value());
    console::Console console(device);
    launcher::LauncherProgram program(
        console, [&](std::string_view name) { return present.count(std::string(name)) > 0; });
    const RunEnd end = console.run([&] { program.start(); });
    return {end, console.screen().gridText()};
}

const std::set<std::string> kAll = {"tapopt",   "taplam",  "xfopt",  "xflam",
                                    "tapfiles", "xffiles", "corecat"};

TEST(Launcher, ListsTheSevenProgramsWithTheirKeys) {
    // With no keys the menu is drawn and the run ends at its first wait. The five programs left
    // out of the set must be marked NO DISPONIBLE.
    const auto run = runLauncher("", {"tapopt", "corecat"});
    EXPECT_EQ(run.end.kind, RunEnd::Kind::KeysRanOut);
    EXPECT_EQ(run.row(4).substr(14, 52), "  CALCULO DE TRANSFORMADORES Y AUTOTRANSFORMADORES  ");
    const char* lines[] = {
        " 1   TAPOPT    Autotransformador, perdidas equilibradas                       ",
        " 2   TAPLAM    Autotransformador, laminacion normalizada     NO DISPONIBLE    ",
        " 3   XFOPT     Transformador, perdidas equilibradas          NO DISPONIBLE    ",
        " 4   XFLAM     Transformador, laminacion normalizada         NO DISPONIBLE    ",
        " 5   TAPFILES  Archivo de autotransformadores guardados      NO DISPONIBLE    ",
        " 6   XFFILES   Archivo de transformadores guardados          NO DISPONIBLE    ",
        " 7   CORECAT   Laminaciones y perdidas en el hierro                           ",
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i + 1);
        // The entries stand five rows apart, from row 13 to row 43; columns 3 to 78 are compared.
        EXPECT_EQ(run.row(13 + 5 * i).substr(2, 76), std::string(lines[i]).substr(0, 76));
    }
    EXPECT_NE(run.row(52).find("PULSE EL NUMERO (1 A 7)"), std::string::npos);
    EXPECT_NE(run.row(52).find("SALIR :F1  o  ESC"), std::string::npos);
}

TEST(Launcher, ANumberKeyStartsThatProgram) {
    // In menu order, since the index plus one is the key pressed.
    const char* names[] = {"tapopt", "taplam", "xfopt", "xflam", "tapfiles", "xffiles", "corecat"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(names[i]);
        // Keys other than the seven numbers, F1 and Esc do nothing.
        const auto run = runLauncher("x0 8<Tab><F2><Enter>" + std::to_string(i + 1), kAll);
        EXPECT_EQ(run.end.kind, RunEnd::Kind::StartedProgram);
        EXPECT_EQ(run.end.program, names[i]);
    }
}

TEST(Launcher, AProgramNotThereIsNotStarted) {
    // Key 5 is TAPFILES, which is not in the set: the message appears and the menu goes on waiting
    // for keys.
    auto run = runLauncher("5", {"tapopt"});
    EXPECT_EQ(run.end.kind, RunEnd::Kind::KeysRanOut);
    EXPECT_NE(run.row(56).find(" TAPFILES NO ESTA EN EL DIRECTORIO DEL MENU "), std::string::npos);
    run = runLauncher("5<Esc>", {"tapopt"});
    EXPECT_EQ(run.end.kind, RunEnd::Kind::Exited);
    // The refusal must not block the next key, so 1 still starts TAPOPT.
    run = runLauncher("51", {"tapopt"});
    EXPECT_EQ(run.end.program, "tapopt");
}

TEST(Launcher, F1OrEscEndsWithoutStartingAnything) {
    for (const char* script : {"<F1>", "<Esc>"}) {
        SCOPED_TRACE(script);
        EXPECT_EQ(runLauncher(script, kAll).end.kind, RunEnd::Kind::Exited);
    }
}

TEST(Launcher, ScriptedRunSaysWhichProgramItWouldStart) {
    // The launcher looks beside itself, where the build puts the programs.
    TempDir dir;
    // The shell first moves to an empty directory, so the programs cannot be found through the
    // working directory.
    auto r = runCommand("cd '" + dir.path().string() +
                        "' && printf '1' | " SUITE_BIN_DIR "/menu --keys -");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "end: run tapopt\n");
    r = runCommand("cd '" + dir.path().string() +
                   "' && printf '<Esc>' | " SUITE_BIN_DIR "/menu --keys -");
    EXPECT_EQ(r.out, "end: exit\n");
}

} // namespace
