/*
 * Turns key scripts into Key values, reads an input up to a bound of bytes, and runs the tapopt
 * program on scripts that are too long. The parser tests work on text in memory, the reading test
 * goes through a real file, and the last test goes through the shell, so that exit status, output
 * and error text are checked together. Within the tables, SCOPED_TRACE tells which case a failure
 * belongs to.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "BoundedInput.h"
#include "KeyScript.h"
#include "ScriptedRun.h"

using console::Key;
using console::KeyKind;
using frontend::parseKeyScript;

namespace {

// A script that does not parse marks the test as failed with the parser's message and gives no
// keys. ADD_FAILURE lets the caller go on to its next case, and it may stand in a function that
// returns a value, which the ASSERT macros may not.
std::vector<Key> keysOf(const char* script) {
    auto parsed = parseKeyScript(script);
    if (!parsed) {
        ADD_FAILURE() << parsed.error().message;
        return {};
    }
    return *parsed;
}

const Key kEnter = Key::of(KeyKind::Enter);

// The end of a line adds an Enter unless the line ends in a named key: "<F2>\n" is one key, while
// "1<F3>2\n" ends in typed text and gives four. The end of the script closes its last line in the
// same way, so "7" gives two keys.
TEST(KeyScript, Cases) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<Key> expected;
    } cases[] = {
        {"lineThenEnter", "12\n", {Key::typed('1'), Key::typed('2'), kEnter}},
        {"lastLineWithoutNewline", "7", {Key::typed('7'), kEnter}},
        {"emptyLineIsEnter", "\n\n", {kEnter, kEnter}},
        {"namedKeyEndsTheLine", "<F2>\n", {Key::fn(2)}},
        {"namedKeyInside", "1<F3>2\n", {Key::typed('1'), Key::fn(3), Key::typed('2'), kEnter}},
        {"commentSkipped", "# a comment\n5\n", {Key::typed('5'), kEnter}},
        {"doubleLessThan", "<<\n", {Key::typed('<'), kEnter}},
        {"anyCase",
         "<f12><enter><ESC><Backspace><tab><PrintScreen>\n",
         {Key::fn(12), kEnter, Key::of(KeyKind::Escape), Key::of(KeyKind::Backspace),
          Key::of(KeyKind::Tab), Key::of(KeyKind::PrintScreen)}},
        {"crLfLines", "1\r\n", {Key::typed('1'), kEnter}},
        {"utf8Typed", "ñ\n", {Key::typed(U'ñ'), kEnter}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keysOf(c.script), c.expected);
    }
}

TEST(KeyScript, ErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"1\n<F13>\n", "line 2: unknown named key <F13>"},
        {"<F0>", "line 1: unknown named key <F0>"},
        {"<Foo>", "line 1: unknown named key <Foo>"},
        {"ok\n\nx<F1\n", "line 3: '<' without a closing '>' (type '<<' for '<')"},
        {"<>", "line 1: unknown named key <>"},
        {"a\tb", "line 1: control character in the text of a line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto parsed = parseKeyScript(c.script);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error().message, c.message);
    }
}

TEST(KeyScript, AnInputIsReadWholeUpToItsBound) {
    testing_support::TempDir dir;
    const std::string file = (dir.path() / "f.keys").string();
    const struct {
        const char* name;
        const char* content; // nullptr: no file
        std::size_t bound;
        std::string expected; // the content, or the message
        bool read;
    } cases[] = {
        {"empty", "", 4, "", true},
        {"upToTheBound", "1234", 4, "1234", true},
        {"oneByteOver", "12345", 4,
         "the key script '" + file + "' is longer than 4 bytes: not read", false},
        {"boundInMiB", "12345", 1 << 20, "12345", true},
        {"noFile", nullptr, 4, "cannot read the key script '" + file + "'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the noFile case would find the file written by the case before it.
        std::filesystem::remove(file);
        if (c.content)
            dir.write("f.keys", c.content);
        const auto got = frontend::readInputUpTo(file, "key script", c.bound);
        // A mismatch must stop the test here, since the next check takes either the content or the
        // error according to c.read.
        ASSERT_EQ(got.has_value(), c.read);
        EXPECT_EQ(c.read ? *got : got.error().message, c.expected);
    }
    const auto directory = frontend::readInputUpTo(dir.path().string(), "key script", 4);
    ASSERT_FALSE(directory);
    EXPECT_EQ(directory.error().message,
              "cannot read the key script '" + dir.path().string() + "'");
    // Without end: refused once the bound is passed.
    const auto endless = frontend::readInputUpTo("/dev/zero", "batch", 1 << 20);
    ASSERT_FALSE(endless);
    EXPECT_EQ(endless.error().message, "the batch '/dev/zero' is longer than 1 MiB: not read");
}

// A script too long to be one, or one without end, is refused before a key is
// typed, having read little more than the bound: the run cannot be made to
// hold any amount of memory.
TEST(KeyScript, AProgramRefusesAScriptLongerThan64MiB) {
    testing_support::TempDir dir;
    const std::string big = "big.keys";
    // resize_file needs a file that exists, so an empty one is made first.
    dir.write(big, "");
    // Sparse: 64 MiB of NULs and one more byte, without writing them.
    std::filesystem::resize_file(dir.path() / big, (std::uintmax_t{64} << 20) + 1);
    // The error text goes beside the temporary directory, not into it, so the test removes it by
    // hand at the end.
    const std::string err = dir.path().string() + ".err";
#ifdef __SANITIZE_ADDRESS__
    const std::string memoryBound; // the sanitizer reserves more than any bound
#else
    // So that a program reading without end fails here instead of taking the machine.
    const std::string memoryBound = "ulimit -v 2000000; ";
#endif
    for (const std::string& script : {big, std::string("/dev/zero")}) {
        SCOPED_TRACE(script);
        // The cd makes big.keys and s.txt relative to the temporary directory, while /dev/zero is
        // absolute and unaffected. Standard error goes to its own file so that r.out holds
        // standard output alone.
        const auto r = testing_support::runCommand(
            "cd '" + dir.path().string() + "' && " + memoryBound + SUITE_BIN_DIR +
            "/tapopt --keys " + script + " --screen s.txt </dev/null 2>'" + err + "'");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        std::ifstream errFile(err);
        const std::string errText((std::istreambuf_iterator<char>(errFile)), {});
        EXPECT_EQ(errText, "tapopt: the key script '" + script +
                               "' is longer than 64 MiB: not read\nTry 'tapopt --help'.\n");
        // The refusal has to come before the file named by --screen is created.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "s.txt"));
    }
    std::filesystem::remove(err);
}

} // namespace
