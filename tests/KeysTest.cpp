/*
 * Drives a Console with scripted keys in place of a keyboard and looks at what it returns, shows
 * and ends with. Each run follows one path: keys() parses a script, a HeadlessDevice hands the
 * keys to the Console, and run() calls a function that reads numbers, texts or single keys.
 * Results come back through captured variables, the text on the screen and the RunEnd. A wait that
 * finds no key left ends the run as KeysRanOut, so a script must hold enough keys for a test that
 * expects its function to finish.
 */
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Console.h"
#include "HeadlessDevice.h"
#include "KeyScript.h"

namespace {

using console::Console;
using console::RunEnd;

// The script must be well formed: value() is taken without looking for an error.
std::vector<console::Key> keys(const std::string& script) {
    return frontend::parseKeyScript(script).value();
}

// The number is asked again inside readNumber itself, so the function given to run() passes
// through once and asked ends at 1, although two entries were typed.
TEST(ReadNumber, RefusedTextIsErasedAndAskedAgainAtTheSamePlace) {
    // The last one is longer than an entry holds: cut short it would read 11.
    const std::string refused[] = {"abc", "1,5",   "1e999",
                                   "nan", "12abc", std::string(62, '0') + "111"};
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        frontend::HeadlessDevice device(keys(text + "\n7\n"));
        Console console(device);
        double value = -1;
        int asked = 0;
        console.run([&] {
            console.screen().moveCursor(6, 8);
            value = console.readNumber("", false);
            ++asked;
        });
        EXPECT_EQ(value, 7);
        EXPECT_EQ(asked, 1);
        // Six columns are compared, so the blanks after the 7 show that the longer refused text,
        // such as "12abc", is gone.
        EXPECT_EQ(console.screen().textAt(6, 8, 6), "7     ");
    }
}

// An empty entry reads as 0. In the second, 15 loses its 5 to the Backspace and gains a 2, which
// gives 12. The mark and its blank take columns 66 and 67, so the number starts at 68.
TEST(ReadNumber, PromptMarkEmptyEntryAndBackspace) {
    frontend::HeadlessDevice device(keys("\n15<Backspace>2\n"));
    Console console(device);
    double first = -1, second = -1;
    console.run([&] {
        console.screen().moveCursor(16, 66);
        first = console.readNumber("", true);
        console.screen().moveCursor(16, 66);
        second = console.readNumber("", true);
    });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 12);
    EXPECT_EQ(console.screen().textAt(16, 66, 5), "? 12 ");
}

// The blank inside "TR 1" stays.
TEST(ReadText, OuterBlanksRemoved) {
    frontend::HeadlessDevice device(keys("  TR 1  \n"));
    Console console(device);
    std::string text;
    console.run([&] { text = console.readText(); });
    EXPECT_EQ(text, "TR 1");
}

TEST(ReadText, ATextLongerThanAnEntryHoldsIsAskedAgain) {
    frontend::HeadlessDevice device(keys(std::string(70, 'A') + "\nTR1\n"));
    Console console(device);
    std::string text;
    console.run([&] { text = console.readText(); });
    EXPECT_EQ(text, "TR1");
}

// The newline after <Enter> adds no key, because that line ends in a named key. The script
// therefore holds three entries, two refused and one accepted, and the handler runs twice.
TEST(ReadText, OnlyAnEntryLongerThanItHoldsCallsItsHandler) {
    // 64 characters fit; 65 do not, nor do 65 with the last rubbed out.
    frontend::HeadlessDevice device(keys(std::string(65, 'A') + "\n" + std::string(65, 'B') +
                                         "<Backspace><Enter>\n" + std::string(64, 'C') + "\n"));
    Console console(device);
    std::vector<int> shownAt; // the column of the cursor when the handler ran
    console.onEntryTooLong([&] {
        shownAt.push_back(console.screen().cursorColumn());
        console.screen().printAt(30, 1, "NOTICE");
    });
    std::string text;
    console.run([&] {
        console.screen().moveCursor(7, 10);
        text = console.readText();
    });
    EXPECT_EQ(text, std::string(64, 'C'));
    EXPECT_EQ(shownAt.size(), 2u);
    EXPECT_EQ(console.screen().textAt(30, 1, 6), "NOTICE");
    // Asked again where it was first asked: the accepted text starts there.
    EXPECT_EQ(console.screen().textAt(7, 10, 3), "CCC");
}

// Once F3 acts, control does not return into readNumber: the assignment never happens, value keeps
// its -1, and the run ends as Exited when the handler returns.
TEST(FunctionKeys, ActWhenTheEntryEndsAndTheValueIsLost) {
    frontend::HeadlessDevice device(keys("12<F3>34\n"));
    Console console(device);
    double value = -1;
    int handled = 0;
    console.onFunctionKey(3, [&] { ++handled; });
    const RunEnd end = console.run([&] { value = console.readNumber("", false); });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(end.kind, RunEnd::Kind::Exited);
}

TEST(FunctionKeys, AKeyIsNotActedOnWhileItsHandlerRunsUntilArmedAgain) {
    frontend::HeadlessDevice device(keys("<F5><F5><Enter><F5><F5>"));
    Console console(device);
    int handled = 0;
    // The first F5 enters the handler, the second is ignored by readNumber and Enter ends that
    // entry. After arm(5) the third F5 enters the handler anew, with handled at 2, so this time
    // nothing arms the key again.
    console.onFunctionKey(5, [&] {
        ++handled;
        if (handled == 1) {
            console.readNumber("", false); // F5 typed here is ignored; Enter ends it
            console.arm(5);
        }
        console.waitKey();
    });
    const RunEnd end = console.run([&] { console.waitKey(); });
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(end.kind, RunEnd::Kind::Exited); // the unarmed fourth F5 ended the last wait
}

TEST(FunctionKeys, UnarmedKeysEndAWaitAsAnyKey) {
    frontend::HeadlessDevice device(keys("<F7>"));
    Console console(device);
    console::Key got;
    console.run([&] { got = console.waitKey(); });
    EXPECT_EQ(got, console::Key::fn(7));
}

// The same function serves as the start of the run and as the handler of F11, so every press
// begins it again. If a handler were called on top of the entry it interrupts, the stack would
// grow by some frames at each press and the recorded frame addresses would differ.
TEST(FunctionKeys, TenThousandPressesKeepStackAndMemoryFlat) {
    std::string script;
    for (int i = 0; i < 10000; ++i)
        script += "1<F11><Enter>";
    frontend::HeadlessDevice device(keys(script));
    Console console(device);
    std::vector<const void*> frames;
    // Room for the start and 10000 presses is taken beforehand, so that growth of this vector does
    // not count as memory in use between the two samples.
    frames.reserve(10001);
    std::size_t inUseAt1000 = 0, inUseAt10000 = 0;
    console::Console::Handler entry = [&] {
        // Setting the handler again from within itself also lets the next F11 act, without a call
        // to arm().
        console.onFunctionKey(11, entry);
        frames.push_back(__builtin_frame_address(0));
        const std::size_t inUse = mallinfo2().uordblks;
        if (frames.size() == 1000)
            inUseAt1000 = inUse;
        if (frames.size() == 10000)
            inUseAt10000 = inUse;
        console.screen().moveCursor(6, 8);
        console.readNumber("", false);
    };
    const RunEnd end = console.run(entry);
    EXPECT_EQ(end.kind, RunEnd::Kind::KeysRanOut);
    ASSERT_EQ(frames.size(), 10001u); // the start and every press
    // Frame 0 belongs to the start of the run, which may lie at another depth than a handler, so
    // the presses are compared with the first press.
    for (std::size_t i = 2; i < frames.size(); ++i)
        ASSERT_EQ(frames[i], frames[1]) << "press " << i;
    // The samples are 9000 presses apart, so a leak of even one byte a press would pass the 4096
    // allowed.
    EXPECT_LT(inUseAt10000, inUseAt1000 + 4096);
}

// The three runs share one Console, which must be usable again after a run has ended. With no keys
// in the device, waitKey ends the last one at once.
TEST(Console, RunProgramAndEndProgramEndTheRun) {
    frontend::HeadlessDevice device({});
    Console console(device);
    RunEnd end = console.run([&] { console.runProgram("MENU.exe"); });
    EXPECT_EQ(end.kind, RunEnd::Kind::StartedProgram);
    EXPECT_EQ(end.program, "MENU.exe");
    end = console.run([&] { console.endProgram(); });
    EXPECT_EQ(end.kind, RunEnd::Kind::Exited);
    end = console.run([&] { console.waitKey(); });
    EXPECT_EQ(end.kind, RunEnd::Kind::KeysRanOut);
}

TEST(Console, AFunctionKeyOutsideF1ToF12StopsTheProgramSayingWhere) {
    // Checked in every build, Release included.
    frontend::HeadlessDevice device({});
    Console console(device);
    const struct {
        const char* name;
        std::function<void()> misuse;
        const char* said;
    } cases[] = {
        {"handler for F13", [&] { console.onFunctionKey(13, [] {}); },
         R"(Console\.cpp:[0-9]+: check failed: key >= 1 && key <= 12)"},
        {"arm F0", [&] { console.arm(0); }, R"(Console\.cpp:[0-9]+: check failed: key >= 1)"},
        {"disarm F13", [&] { console.disarm(13); },
         R"(Console\.cpp:[0-9]+: check failed: key >= 1)"},
        {"key F0", [] { console::Key::fn(0); },
         R"(Keys\.h:[0-9]+: check failed: n >= 1 && n <= 12)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The misuse runs in a child process, so the test survives it. The pattern may match a
        // part of the error output, which is why the arm and disarm cases can give just the start
        // of the condition.
        EXPECT_DEATH(c.misuse(), c.said);
    }
}

} // namespace
