#include "TerminalKeys.h"

#include <optional>

#include "Utf8.h"

namespace frontend {
namespace {

using console::Key;
using console::KeyKind;

constexpr unsigned char kEsc = 0x1B;

// The function keys of "ESC [ n ~" (xterm, VT220, Linux console, rxvt; 11
// to 14 are rxvt's and old xterm's F1 to F4), by n.
constexpr struct {
    int code;
    int key;
} kTildeKeys[] = {{11, 1}, {12, 2}, {13, 3}, {14, 4},  {15, 5},  {17, 6},
                  {18, 7}, {19, 8}, {20, 9}, {21, 10}, {23, 11}, {24, 12}};

std::optional<Key> tildeKey(int n) {
    for (const auto& entry : kTildeKeys)
        if (entry.code == n)
            return Key::fn(entry.key);
    return std::nullopt;
}

// The keypad in application mode, "ESC O c", besides its digits p to y.
constexpr struct {
    unsigned char code;
    char32_t typed;
} kKeypadKeys[] = {{'j', U'*'}, {'k', U'+'}, {'l', U','}, {'m', U'-'}, {'n', U'.'}, {'o', U'/'}};

// The key of "ESC O c": F1 to F4 (P to S), the keypad's Enter and characters.
std::optional<Key> ss3Key(unsigned char c) {
    if (c >= 'P' && c <= 'S')
        return Key::fn(c - 'P' + 1);
    if (c == 'M')
        return Key::of(KeyKind::Enter);
    if (c >= 'p' && c <= 'y')
        return Key::typed(U'0' + (c - 'p'));
    for (const auto& entry : kKeypadKeys)
        if (entry.code == c)
            return Key::typed(entry.typed);
    return std::nullopt;
}

// One step of decoding: the key found (if any) and the bytes it took; zero
// bytes taken means the input is cut inside a sequence.
struct Step {
    std::optional<Key> key;
    std::size_t length = 0;
};

// "ESC [ ..." from `at` (the ESC). A control sequence is parameter bytes,
// intermediate bytes and a final byte; the Linux console adds "ESC [ [ A..E".
Step controlSequence(std::string_view s, std::size_t at) {
    std::size_t i = at + 2;
    if (i < s.size() && s[i] == '[') {
        if (i + 1 >= s.size())
            return {};
        const unsigned char c = s[i + 1];
        if (c >= 'A' && c <= 'E')
            return {Key::fn(c - 'A' + 1), 4};
        return {std::nullopt, 4};
    }
    int first = -1; // the first parameter, when it is a number
    bool inFirst = true;
    for (; i < s.size(); ++i) {
        const unsigned char c = s[i];
        if (c >= 0x30 && c <= 0x3F) {
            if (c == ';')
                inFirst = false;
            else if (inFirst && c >= '0' && c <= '9')
                first = (first < 0 ? 0 : first * 10) + (c - '0');
            if (first > 9999)
                first = 9999;
            continue;
        }
        if (c >= 0x20 && c <= 0x2F)
            continue; // intermediate bytes
        const std::size_t length = i + 1 - at;
        if (c < 0x40 || c > 0x7E)
            return {std::nullopt, i - at}; // broken off: the byte starts anew
        if (c == '~' || c == '^')          // '^': rxvt with Ctrl
            return {tildeKey(first), length};
        if (c >= 'P' && c <= 'S') // xterm F1 to F4 with modifiers: ESC [ 1 ; m P
            return {Key::fn(c - 'P' + 1), length};
        return {std::nullopt, length};
    }
    return {};
}

// "ESC O c", possibly with a modifier digit between: ESC O 2 P.
Step singleShift(std::string_view s, std::size_t at) {
    std::size_t i = at + 2;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    if (i >= s.size())
        return {};
    return {ss3Key(static_cast<unsigned char>(s[i])), i + 1 - at};
}

// A UTF-8 character from `at`; a byte that does not start one is Latin-1.
Step character(std::string_view s, std::size_t at, bool inputComplete) {
    const console::Utf8Char c = console::decodeUtf8Char(s.substr(at));
    if (c.status == console::Utf8Char::Status::Valid)
        return {Key::typed(c.codePoint), c.length};
    if (c.status == console::Utf8Char::Status::Incomplete && !inputComplete)
        return {};
    const unsigned char b = s[at];
    if (b >= 0x80 && b <= 0x9F) // C1 control codes give no key
        return {std::nullopt, 1};
    return {Key::typed(b), 1};
}

} // namespace

DecodedKeys decodeTerminalKeys(std::string_view s, bool inputComplete) {
    DecodedKeys out;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = s[i];
        Step step;
        if (b == kEsc) {
            if (i + 1 >= s.size()) {
                if (!inputComplete)
                    break;
                step = {Key::of(KeyKind::Escape), 1};
            } else if (s[i + 1] == '[') {
                step = controlSequence(s, i);
            } else if (s[i + 1] == 'O') {
                step = singleShift(s, i);
            } else if (static_cast<unsigned char>(s[i + 1]) >= 0x20 && s[i + 1] != 0x7F) {
                // Alt+key: the key alone, as the window front end gives it.
                step = {std::nullopt, 1};
            } else {
                // ESC before a control key (Esc typed twice, Alt+Enter): Escape,
                // and the next byte is read on its own.
                step = {Key::of(KeyKind::Escape), 1};
            }
            if (step.length == 0) {
                if (!inputComplete)
                    break;
                step = {std::nullopt, s.size() - i}; // a cut sequence is dropped
            }
        } else if (b == '\r' || b == '\n') {
            step = {Key::of(KeyKind::Enter), 1};
        } else if (b == 0x7F || b == 0x08) {
            step = {Key::of(KeyKind::Backspace), 1};
        } else if (b == '\t') {
            step = {Key::of(KeyKind::Tab), 1};
        } else if (b == 0x10) { // Ctrl+P
            step = {Key::of(KeyKind::PrintScreen), 1};
        } else if (b < 0x20) {
            step = {std::nullopt, 1};
        } else if (b < 0x80) {
            step = {Key::typed(b), 1};
        } else {
            step = character(s, i, inputComplete);
            if (step.length == 0)
                break;
        }
        if (step.key)
            out.keys.push_back(*step.key);
        i += step.length;
    }
    out.used = i;
    return out;
}

} // namespace frontend
