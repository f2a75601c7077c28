/*
 * Ties each option to the BobbinAssumptions length it sets through a pointer to member, so that
 * one help function and one setter serve the whole table.
 */
#include "BobbinOptions.h"

#include "NumberText.h"

namespace designer {
namespace {

constexpr double kLongest = 50; // mm: more than any bobbin of a small core

constexpr BobbinOption kOptions[] = {
    {"--bobbin-wall", "bobbin tube and flange thickness", &BobbinAssumptions::wall},
    {"--end-margin", "room left at each end of a layer", &BobbinAssumptions::endMargin},
    {"--layer-insulation", "insulation between two layers", &BobbinAssumptions::layerInsulation},
    {"--winding-insulation", "insulation between two windings",
     &BobbinAssumptions::windingInsulation},
    {"--window-clearance", "window width the coil leaves free", &BobbinAssumptions::clearance},
};

} // namespace

std::span<const BobbinOption> bobbinOptions() {
    return kOptions;
}

std::string bobbinOptionHelp(const BobbinOption& option) {
    // The default is read from a freshly made BobbinAssumptions, so the help follows the struct's
    // own initial values, such as 0.5 for --end-margin.
    return std::string(option.what) + ", mm (default " +
           console::formatSignificant(BobbinAssumptions{}.*option.length) + ")";
}

std::optional<std::string> setBobbinOption(BobbinAssumptions& bobbin, const BobbinOption& option,
                                           std::string_view text) {
    // Text that is empty or only spaces is refused whatever the parser would make of it.
    const auto value = text.find_first_not_of(' ') == std::string_view::npos
                           ? std::nullopt
                           : console::parseNumberText(text, console::NumberField::Decimal);
    // Both bounds are accepted, 0 and 50. A refusal returns before the assignment, so the earlier
    // length stays.
    if (!value || *value < 0 || *value > kLongest)
        return "option " + std::string(option.name) + ": '" + std::string(text) +
               "' is not a length in mm from 0 to " + console::formatSignificant(kLongest);
    bobbin.*option.length = static_cast<float>(*value);
    return std::nullopt;
}

} // namespace designer
