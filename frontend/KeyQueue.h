#pragma once
#include <deque>
#include <optional>

#include "Keys.h"

namespace frontend {

// Keys pressed and not yet given to the program, oldest first.
using KeyQueue = std::deque<console::Key>;

// The key a device gives between the passes of long work: the oldest key,
// when it is one that can act there (a function key or PrintScreen). Typed
// text and Enter wait, with everything after them, for the program to ask
// for keys, as a keyboard buffer keeps what is typed ahead: nothing is lost
// and the order is kept.
inline std::optional<console::Key> interruptingKey(KeyQueue& keys) {
    if (keys.empty())
        return std::nullopt;
    const console::Key key = keys.front();
    if (key.kind != console::KeyKind::Function && key.kind != console::KeyKind::PrintScreen)
        return std::nullopt;
    keys.pop_front();
    return key;
}

} // namespace frontend
