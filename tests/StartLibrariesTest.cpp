// What the programs start with: the C and C++ runtimes only. The window and
// the PDF writer are modules loaded when a window opens or a sheet is written,
// with the libraries behind them (SDL, cairo, X11 ...).
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "ScriptedRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

const std::string kBin = SUITE_BIN_DIR;

TEST(StartLibraries, EveryProgramNeedsTheCAndCppRuntimesOnly) {
    // A sanitizer build adds the sanitizers' runtimes.
    const std::set<std::string> allowed = {"linux-vdso.so.1", "libstdc++.so.6", "libm.so.6",
                                           "libgcc_s.so.1",   "libc.so.6",      "libasan.so.8",
                                           "libubsan.so.1"};
    for (const char* program :
         {"tapopt", "taplam", "xfopt", "xflam", "tapfiles", "corecat", "menu"}) {
        SCOPED_TRACE(program);
        const auto listed = runCommand("ldd " + shellQuote(kBin + "/" + program));
        ASSERT_EQ(listed.status, 0);
        std::istringstream lines(listed.out);
        int libraries = 0;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string library;
            words >> library;
            if (library.find("ld-linux") != std::string::npos)
                continue; // the loader itself
            EXPECT_TRUE(allowed.contains(library)) << line;
            ++libraries;
        }
        EXPECT_GE(libraries, 4) << listed.out;
    }
}

// The libraries whose start the loader reports in a scripted run of tapopt.
std::string librariesStarted(const TempDir& dir, const std::string& keys) {
    dir.write("run.keys", keys);
    return runCommand("cd " + shellQuote(dir.path().string()) + " && LD_DEBUG=libs " + kBin +
                      "/tapopt --keys run.keys 2>&1 >/dev/null </dev/null | grep 'calling init:'")
        .out;
}

TEST(StartLibraries, ThePdfWriterIsLoadedOnlyWhenASheetIsWritten) {
    if (!fs::exists(kBin + "/suite_pdf.so"))
        GTEST_SKIP() << "built without the PDF writer (cairo not found)";
    const std::string design = "500\n10\n1.2\n3\n50\n220\n240\n0\n10\n2\n";
    TempDir dir;
    const std::string designed = librariesStarted(dir, design);
    EXPECT_NE(designed.find("libstdc++"), std::string::npos) << "the loader said nothing";
    EXPECT_EQ(designed.find("libcairo"), std::string::npos) << designed;
    EXPECT_EQ(designed.find("/proc/self/fd/"), std::string::npos) << designed;
    // The module, through the descriptor it was checked on, and cairo with it.
    const std::string printed = librariesStarted(dir, design + "<F12>\n");
    EXPECT_NE(printed.find("calling init: /proc/self/fd/"), std::string::npos) << printed;
    EXPECT_NE(printed.find("libcairo"), std::string::npos) << printed;
    EXPECT_TRUE(fs::exists(dir.path() / "HOJA0001.PDF"));
}

} // namespace
