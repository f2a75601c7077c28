#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TerminalKeys.h"

namespace console {
// How a failed expectation shows a key.
void PrintTo(const Key& key, std::ostream* out) {
    switch (key.kind) {
    case KeyKind::Character:
        *out << "U+" << std::hex << static_cast<unsigned>(key.character) << std::dec;
        break;
    case KeyKind::Function:
        *out << "F" << key.function;
        break;
    case KeyKind::Enter:
        *out << "Enter";
        break;
    case KeyKind::Backspace:
        *out << "Backspace";
        break;
    case KeyKind::Escape:
        *out << "Escape";
        break;
    case KeyKind::Tab:
        *out << "Tab";
        break;
    case KeyKind::PrintScreen:
        *out << "PrintScreen";
        break;
    }
}
} // namespace console

namespace {

using console::Key;
using console::KeyKind;
using frontend::decodeTerminalKeys;

const Key kEnter = Key::of(KeyKind::Enter);
const Key kBackspace = Key::of(KeyKind::Backspace);
const Key kEscape = Key::of(KeyKind::Escape);
const Key kTab = Key::of(KeyKind::Tab);
const Key kPrint = Key::of(KeyKind::PrintScreen);
Key fn(int n) {
    return Key::fn(n);
}
Key ch(char32_t c) {
    return Key::typed(c);
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<Key> keys;
};

// Complete input: every byte is used.
const Case kCases[] = {
    // Typed text and the editing keys.
    {"digits and point", "12.5-", {ch('1'), ch('2'), ch('.'), ch('5'), ch('-')}},
    {"letters and blank", "Tr 1", {ch('T'), ch('r'), ch(' '), ch('1')}},
    {"enter as CR", "\r", {kEnter}},
    {"enter as LF", "\n", {kEnter}},
    {"CR LF is two", "\r\n", {kEnter, kEnter}},
    {"backspace as DEL", "\x7f", {kBackspace}},
    {"backspace as BS", "\x08", {kBackspace}},
    {"tab", "\t", {kTab}},
    {"ctrl+P is print screen", "\x10", {kPrint}},
    {"other control characters give nothing", "\x01\x04\x1a\x00", {}},

    // UTF-8, and Latin-1 bytes that are not UTF-8.
    {"two-byte UTF-8", "\xc3\xb1", {ch(U'\u00f1')}},
    {"three-byte UTF-8", "\xe2\x82\xac", {ch(U'\u20ac')}},
    {"four-byte UTF-8", "\xf0\x9f\x98\x80", {ch(U'\U0001F600')}},
    {"latin-1 byte alone",
     "\xf1"
     "a",
     {ch(U'\u00f1'), ch('a')}},
    {"overlong UTF-8 is latin-1", "\xe0\x80\xaf", {ch(0xe0), ch(0xaf)}},
    {"surrogate is latin-1", "\xed\xa0\x80", {ch(0xed), ch(0xa0)}},
    {"past U+10FFFF is latin-1", "\xf4\x90\x80\x80", {ch(0xf4)}},
    {"C1 bytes give nothing", "\x85\x9b", {}},

    // xterm (and tmux, screen): F1 to F4 as SS3, F5 to F12 as CSI n ~.
    {"xterm F1", "\x1bOP", {fn(1)}},
    {"xterm F2", "\x1bOQ", {fn(2)}},
    {"xterm F3", "\x1bOR", {fn(3)}},
    {"xterm F4", "\x1bOS", {fn(4)}},
    {"F5", "\x1b[15~", {fn(5)}},
    {"F6", "\x1b[17~", {fn(6)}},
    {"F7", "\x1b[18~", {fn(7)}},
    {"F8", "\x1b[19~", {fn(8)}},
    {"F9", "\x1b[20~", {fn(9)}},
    {"F10", "\x1b[21~", {fn(10)}},
    {"F11", "\x1b[23~", {fn(11)}},
    {"F12", "\x1b[24~", {fn(12)}},
    {"xterm shift+F1", "\x1b[1;2P", {fn(1)}},
    {"xterm ctrl+F4", "\x1b[1;5S", {fn(4)}},
    {"xterm shift+F5", "\x1b[15;2~", {fn(5)}},
    {"old xterm SS3 with modifier", "\x1bO2Q", {fn(2)}},

    // VT220 and rxvt: F1 to F4 as CSI 11 ~ to 14 ~.
    {"rxvt F1", "\x1b[11~", {fn(1)}},
    {"rxvt F2", "\x1b[12~", {fn(2)}},
    {"rxvt F3", "\x1b[13~", {fn(3)}},
    {"rxvt F4", "\x1b[14~", {fn(4)}},
    {"rxvt ctrl+F12", "\x1b[24^", {fn(12)}},

    // Linux console: F1 to F5 as CSI [ A to E.
    {"linux F1", "\x1b[[A", {fn(1)}},
    {"linux F3", "\x1b[[C", {fn(3)}},
    {"linux F5", "\x1b[[E", {fn(5)}},
    {"linux unknown", "\x1b[[Z", {}},

    // Keypad in application mode.
    {"keypad enter", "\x1bOM", {kEnter}},
    {"keypad digits", "\x1bOp\x1bOy", {ch('0'), ch('9')}},
    {"keypad point and minus", "\x1bOn\x1bOm", {ch('.'), ch('-')}},

    // Sequences the programs do not use give nothing.
    {"arrows", "\x1b[A\x1b[B\x1bOC\x1bOD", {}},
    {"home, end, delete, page", "\x1b[H\x1b[F\x1b[3~\x1b[5~", {}},
    {"unknown tilde number", "\x1b[99~", {}},
    {"shift+tab", "\x1b[Z", {}},
    {"focus report", "\x1b[I", {}},

    // Escape.
    {"escape alone", "\x1b", {kEscape}},
    {"escape twice", "\x1b\x1b", {kEscape, kEscape}},
    {"alt+letter is the letter", "\x1bx", {ch('x')}},
    {"alt+digit is the digit",
     "\x1b"
     "1",
     {ch('1')}},
    {"alt+n with tilde is the letter", "\x1b\xc3\xb1", {ch(U'\u00f1')}},
    {"escape before enter", "\x1b\r", {kEscape, kEnter}},
    {"escape before a function key", "\x1b\x1bOP", {kEscape, fn(1)}},
    {"cut sequence is dropped", "\x1b[1", {}},
    {"sequence broken by a control character", "\x1b[1\r5", {kEnter, ch('5')}},

    // Mixed, as a typist fills a field and changes a value.
    {"entry then F3 then value",
     "500\r\x1bOR2000\r",
     {ch('5'), ch('0'), ch('0'), kEnter, fn(3), ch('2'), ch('0'), ch('0'), ch('0'), kEnter}},
    {"typing with a correction",
     "1,\x7f.5\r",
     {ch('1'), ch(','), kBackspace, ch('.'), ch('5'), kEnter}},
};

TEST(TerminalKeys, DecodesCompleteInput) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto decoded = decodeTerminalKeys(c.bytes, true);
        EXPECT_EQ(decoded.keys, c.keys);
        EXPECT_EQ(decoded.used, c.bytes.size());
    }
}

TEST(TerminalKeys, FunctionKeysCutByAReadWaitForTheirRest) {
    // Every proper prefix of a sequence is left for the next read; the keys
    // before it are given at once.
    const std::string sequences[] = {"\x1bOP",  "\x1b[15~", "\x1b[1;2P",
                                     "\x1b[[A", "\x1bO2Q",  "\xe2\x82\xac"};
    for (const std::string& sequence : sequences) {
        for (std::size_t cut = 1; cut < sequence.size(); ++cut) {
            const std::string bytes = std::string(1, '7').append(sequence, 0, cut);
            SCOPED_TRACE(testing::PrintToString(bytes));
            const auto decoded = decodeTerminalKeys(bytes, false);
            EXPECT_EQ(decoded.keys, std::vector<Key>{ch('7')});
            EXPECT_EQ(decoded.used, 1u);
        }
        const auto whole = decodeTerminalKeys(sequence, false);
        EXPECT_EQ(whole.used, sequence.size());
        EXPECT_EQ(whole.keys.size(), 1u);
    }
}

TEST(TerminalKeys, ResolvedWhenNoMoreComes) {
    // A lone ESC waits while more may come, and is the Escape key once not.
    EXPECT_EQ(decodeTerminalKeys("\x1b", false).used, 0u);
    EXPECT_EQ(decodeTerminalKeys("\x1b", true).keys, std::vector<Key>{kEscape});
    // A cut UTF-8 character is its first byte as Latin-1 once nothing more comes.
    EXPECT_EQ(decodeTerminalKeys("\xc3", false).used, 0u);
    EXPECT_EQ(decodeTerminalKeys("\xc3", true).keys, std::vector<Key>{ch(0xc3)});
    // Bytes that can no longer begin a character are not waited for.
    const auto cut = decodeTerminalKeys("\xed\xa0", false);
    EXPECT_EQ(cut.keys, (std::vector<Key>{ch(0xed), ch(0xa0)}));
    EXPECT_EQ(cut.used, 2u);
}

TEST(TerminalKeys, SplitAnywhereGivesTheSameKeys) {
    // Bytes read in two pieces, at any place, decode as when read at once.
    const std::string input = "70000\r\x1b[15~1.2\x1bOP\xc3\xb1\x1b[[B\x10\x7f\r";
    const auto whole = decodeTerminalKeys(input, true).keys;
    for (std::size_t split = 0; split <= input.size(); ++split) {
        SCOPED_TRACE(split);
        std::string pending = input.substr(0, split);
        auto first = decodeTerminalKeys(pending, false);
        pending.erase(0, first.used);
        pending += input.substr(split);
        const auto second = decodeTerminalKeys(pending, true);
        std::vector<Key> keys = first.keys;
        keys.insert(keys.end(), second.keys.begin(), second.keys.end());
        EXPECT_EQ(keys, whole);
    }
}

} // namespace
