/*
 * Translates script text into keys in one pass: it cuts the text into lines, decodes each from
 * UTF-8 and walks its characters, asking keyOfName about what stands between angle brackets. The
 * first error ends the parse and the keys gathered so far are dropped, so a caller never gets half
 * a script.
 */
#include "KeyScript.h"

#include <cctype>
#include <optional>
#include <string>

#include "AsciiCase.h"
#include "Screen.h"

namespace frontend {

using console::Key;
using console::KeyKind;

std::optional<Key> keyOfName(std::string_view written) {
    const std::string name = console::asciiLower(written);
    if (name == "enter")
        return Key::of(KeyKind::Enter);
    if (name == "esc")
        return Key::of(KeyKind::Escape);
    if (name == "backspace")
        return Key::of(KeyKind::Backspace);
    if (name == "tab")
        return Key::of(KeyKind::Tab);
    if (name == "printscreen")
        return Key::of(KeyKind::PrintScreen);
    // One or two digits are checked before stoi, which therefore cannot throw. "f12" gives 12;
    // "f13" fails the range and "f05" the leading zero.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' &&
        std::isdigit(static_cast<unsigned char>(name[1])) &&
        (name.size() == 2 || std::isdigit(static_cast<unsigned char>(name[2])))) {
        const int n = std::stoi(name.substr(1));
        if (n >= 1 && n <= 12 && name[1] != '0')
            return Key::fn(n);
    }
    return std::nullopt;
}

console::Expected<std::vector<Key>> parseKeyScript(std::string_view script) {
    std::vector<Key> keys;
    int lineNumber = 0;
    // Captures the line number by reference, so the message names the line being read when it is
    // called.
    auto error = [&](const std::string& message) {
        return console::Error{"line " + std::to_string(lineNumber) + ": " + message};
    };
    std::size_t pos = 0;
    while (pos < script.size()) {
        std::size_t end = script.find('\n', pos);
        if (end == std::string_view::npos)
            end = script.size();
        std::string_view line = script.substr(pos, end - pos);
        // Steps over the newline. "a\n" is one line, not two: pos becomes 2, the size, and the
        // loop ends.
        pos = end + 1;
        // Comment lines count too, so errors match the numbers an editor shows.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty() && line.front() == '#')
            continue;
        bool endsWithNamedKey = false;
        const std::u32string chars = console::decodeUtf8(line);
        for (std::size_t i = 0; i < chars.size(); ++i) {
            const char32_t c = chars[i];
            // Cleared at each character, so only the last one matters: "<F1>x" still ends with
            // Enter, "x<F1>" does not.
            endsWithNamedKey = false;
            if (c != U'<') {
                // A raw tab is refused as well; it has to be written <Tab>.
                if (c < 0x20 || c == 0x7F)
                    return error("control character in the text of a line");
                keys.push_back(Key::typed(c));
                continue;
            }
            // Tested before names, so "<<F1>" types the text "<F1>".
            if (i + 1 < chars.size() && chars[i + 1] == U'<') {
                keys.push_back(Key::typed(U'<'));
                ++i;
                continue;
            }
            const std::size_t close = chars.find(U'>', i);
            if (close == std::u32string::npos)
                return error("'<' without a closing '>' (type '<<' for '<')");
            std::string name;
            // A character outside ASCII becomes '?', which no key name contains, so the name is
            // refused as unknown.
            for (std::size_t k = i + 1; k < close; ++k)
                name.push_back(chars[k] < 0x80 ? static_cast<char>(chars[k]) : '?');
            const auto key = keyOfName(name);
            if (!key)
                return error("unknown named key <" + name + ">");
            keys.push_back(*key);
            endsWithNamedKey = true;
            i = close;
        }
        if (!endsWithNamedKey)
            keys.push_back(Key::of(KeyKind::Enter));
    }
    return keys;
}

} // namespace frontend
