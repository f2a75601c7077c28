#pragma once
#include <string_view>
#include <vector>

#include "KeyScript.h"
#include "Keys.h"
#include "Utf8.h"

namespace frontend {

// The keys a message of the browser page gives: "k" and the name of a key as
// a key script writes it between < and > ("kF1", "kEnter"), or "t" and text
// typed (UTF-8; characters that type nothing, as controls, are left out).
// Anything else gives no key.
inline std::vector<console::Key> keysOfMessage(std::string_view message) {
    std::vector<console::Key> keys;
    if (message.empty())
        return keys;
    const std::string_view rest = message.substr(1);
    if (message.front() == 'k') {
        if (const auto key = keyOfName(rest))
            keys.push_back(*key);
    } else if (message.front() == 't') {
        for (char32_t c : console::decodeUtf8(rest))
            if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0))
                keys.push_back(console::Key::typed(c));
    }
    return keys;
}

} // namespace frontend
