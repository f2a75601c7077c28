#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "Keys.h"

namespace frontend {

// The keys found in bytes read from a terminal in raw mode, and how many of
// the bytes they used.
struct DecodedKeys {
    std::vector<console::Key> keys;
    std::size_t used = 0;
};

// Turns terminal input into keys: printable characters (UTF-8, or Latin-1
// bytes that are not UTF-8), Enter (CR or LF), Backspace (DEL or BS), Tab,
// Escape, Ctrl+P as PrintScreen, and the function keys F1 to F12 as xterm,
// VT220, the Linux console and rxvt send them (modifiers ignored). Other
// control characters and escape sequences (arrows, Home...) give no key.
//
// A sequence cut at the end of `bytes` is left unused unless `inputComplete`:
// the caller reads more and calls again (a UTF-8 character only while its
// bytes so far can still begin one). When no more bytes came in a short
// while, `inputComplete` resolves it: a lone ESC is the Escape key, a cut
// sequence is dropped. Pure: the same bytes always give the same keys.
DecodedKeys decodeTerminalKeys(std::string_view bytes, bool inputComplete);

} // namespace frontend
