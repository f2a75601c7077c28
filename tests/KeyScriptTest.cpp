#include <gtest/gtest.h>

#include "KeyScript.h"

using console::Key;
using console::KeyKind;
using frontend::parseKeyScript;

namespace {

std::vector<Key> keysOf(const char* script) {
    auto parsed = parseKeyScript(script);
    if (!parsed) {
        ADD_FAILURE() << parsed.error().message;
        return {};
    }
    return *parsed;
}

const Key kEnter = Key::of(KeyKind::Enter);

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

} // namespace
