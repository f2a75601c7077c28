#include <variant>

#include <gtest/gtest.h>

#include "KeyScript.h"

using console::Key;
using console::KeyKind;
using frontend::KeyScriptError;
using frontend::parseKeyScript;

namespace {

std::vector<Key> keysOf(const char* script) {
    auto parsed = parseKeyScript(script);
    if (auto* error = std::get_if<KeyScriptError>(&parsed))
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return std::get<std::vector<Key>>(parsed);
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
        int line;
    } cases[] = {{"1\n<F13>\n", 2},   {"<F0>", 1}, {"<Foo>", 1},
                 {"ok\n\nx<F1\n", 3}, {"<>", 1},   {"a\tb", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto parsed = parseKeyScript(c.script);
        ASSERT_TRUE(std::holds_alternative<KeyScriptError>(parsed));
        EXPECT_EQ(std::get<KeyScriptError>(parsed).line, c.line);
    }
}

} // namespace
