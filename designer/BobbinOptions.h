#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "CoilFit.h"

namespace designer {

// The bobbin assumptions of the workshop sheet as the command line of every
// program that writes a sheet sets them, one option a length.
struct BobbinOption {
    std::string_view name; // "--bobbin-wall"
    std::string_view what; // "bobbin tube and flange thickness"
    float BobbinAssumptions::*length;
};

std::span<const BobbinOption> bobbinOptions();

// The option's line of help: what it sets and its default.
std::string bobbinOptionHelp(const BobbinOption& option);

// Sets the option's length from its text (mm, from 0 to 50, the programs'
// number form): nullopt, or what is wrong with the text.
std::optional<std::string> setBobbinOption(BobbinAssumptions& bobbin, const BobbinOption& option,
                                           std::string_view text);

} // namespace designer
