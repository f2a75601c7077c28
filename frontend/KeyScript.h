#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "Expected.h"
#include "Keys.h"

namespace frontend {

// Turns a key script into the keys it types: each line is its text then Enter,
// unless the line ends with a named key; named keys <F1>..<F12>, <Enter>,
// <Esc>, <Backspace>, <Tab>, <PrintScreen> (any case); "<<" types '<'; lines
// starting with '#' are comments; an empty line is an Enter. A script that
// cannot be typed is an error naming its line: "line 2: unknown named key <F13>".
console::Expected<std::vector<console::Key>> parseKeyScript(std::string_view script);

// The key of a name written between < and > in a key script ("F1", "Enter",
// "Esc", "Backspace", "Tab", "PrintScreen", any case); the browser page names
// its keys so too.
std::optional<console::Key> keyOfName(std::string_view name);

} // namespace frontend
