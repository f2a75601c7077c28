#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Keys.h"

namespace frontend {

struct KeyScriptError {
    int line;
    std::string message;
};

// Turns a key script into the keys it types: each line is its text then Enter,
// unless the line ends with a named key; named keys <F1>..<F12>, <Enter>,
// <Esc>, <Backspace>, <Tab>, <PrintScreen> (any case); "<<" types '<'; lines
// starting with '#' are comments; an empty line is an Enter.
std::variant<std::vector<console::Key>, KeyScriptError> parseKeyScript(std::string_view script);

} // namespace frontend
