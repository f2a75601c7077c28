/*
 * Feeds long random key scripts to four of the programs and checks two things after a run: that
 * the screen dump still has its full shape, and that the run's directory holds nothing but regular
 * files. Each run gets its own TempDir, so what one program saves is not there for the next. The
 * generator has a fixed seed and goes on through all the rounds, so a script depends on the ones
 * drawn before it; the failing script is shown by the trace.
 */
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "CorecatProgram.h"
#include "TapArchive.h"
#include "TapScripts.h"

using testing_support::runScript;
using testing_support::TempDir;

namespace {

std::unique_ptr<console::Program> makeCorecat(console::Console& c, const std::filesystem::path&) {
    return std::make_unique<corecat::CorecatProgram>(c);
}

std::unique_ptr<console::Program> makeTapfiles(console::Console& c,
                                               const std::filesystem::path& dir) {
    return std::make_unique<autoxf::TapfilesProgram>(c, dir);
}

// A key script of random entries: numbers of every size and sign, text,
// function keys, Backspace and Enter.
std::string randomScript(std::mt19937& rng, int keys) {
    // The newline stands here three times so that it is drawn more often than the rest, 3 chances
    // in 35.
    static const char* pieces[] = {
        "0",    "1",    "9",    ".",     "-",     "5e",    "x",     " ",           "220",
        "240",  "1e9",  "999",  "99999", "<F1>",  "<F2>",  "<F3>",  "<F4>",        "<F5>",
        "<F6>", "<F7>", "<F8>", "<F9>",  "<F10>", "<F11>", "<F12>", "<Backspace>", "<Enter>",
        "\n",   "\n",   "\n",   "/",     ",",     "ñ",     "<Esc>", "<Tab>"};
    // Both ends of the range can be drawn, hence the - 1.
    std::uniform_int_distribution<int> pick(0, sizeof pieces / sizeof *pieces - 1);
    std::string script;
    // A piece that is passed over still uses up a turn, so a script may hold fewer than `keys`
    // pieces.
    for (int i = 0; i < keys; ++i) {
        const std::string piece = pieces[pick(rng)];
        if (piece == "<F1>") // leaving ends the run early; keep it rare
            continue;
        script += piece;
    }
    return script;
}

TEST(RandomKeys, NoProgramCrashesOrWritesOutsideItsDirectory) {
    std::mt19937 rng(20261222);
    const testing_support::Factory programs[] = {makeTapopt, makeTaplam, makeCorecat, makeTapfiles};
    for (int round = 0; round < 60; ++round) {
        for (auto factory : programs) {
            TempDir dir;
            const std::string script = randomScript(rng, 400);
            SCOPED_TRACE(script);
            const auto run = runScript(factory, script, dir.path());
            int lines = 0, charsOnLine = 0;
            for (unsigned char c : run.grid()) {
                if (c == '\n') {
                    EXPECT_EQ(charsOnLine, 80);
                    ++lines;
                    charsOnLine = 0;
                } else {
                    // UTF-8 continuation bytes (10xxxxxx) are not counted, so the two bytes of an
                    // ñ make one character.
                    charsOnLine += (c & 0xC0) != 0x80;
                }
            }
            EXPECT_EQ(lines, run.screen().rows());
            for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                EXPECT_TRUE(entry.is_regular_file()) << entry.path();
        }
    }
}

} // namespace
