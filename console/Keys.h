#pragma once

#include "Check.h"

namespace console {

enum class KeyKind { Character, Enter, Backspace, Escape, Tab, Function, PrintScreen };

// One key press as the programs see it, whatever device it came from.
struct Key {
    KeyKind kind = KeyKind::Character;
    char32_t character = 0; // for KeyKind::Character
    int function = 0;       // 1 to 12 for KeyKind::Function

    static Key typed(char32_t c) { return {KeyKind::Character, c, 0}; }
    static Key fn(int n) {
        SUITE_CHECK(n >= 1 && n <= 12);
        return {KeyKind::Function, 0, n};
    }
    static Key of(KeyKind kind) { return {kind, 0, 0}; }
    bool operator==(const Key&) const = default;
};

} // namespace console
