// The balancing search on designs of either family, with any inputs the entry
// rules accept, however large or small: the leaping search ends as the walk
// does, on the same pass, with the same values to the bit, and computes with
// defined arithmetic all the way (the sanitizers stop it otherwise). An input
// is a line of cells: "tap" or "xf", then the values of the entry fields in
// their order, in the design files' number form (missing cells are 0).
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
#include "NumberText.h"
#include "SameDesign.h"
#include "TapProgram.h"
#include "WindingCalculation.h"
#include "XfProgram.h"

namespace {

// Fewer passes than a designer allows, so that a search that cannot move
// (a section so large that 0.1 cm2 is lost in its rounding) stays quick.
constexpr designer::BalanceLimits kLimits{3000};

std::vector<float> cellValues(std::string_view line) {
    std::vector<float> values;
    while (!line.empty()) {
        const auto comma = line.find(',');
        const auto value = console::parseStoredNumber(line.substr(0, comma));
        values.push_back(value ? static_cast<float>(*value) : -1); // a bad cell is refused
        line = comma == std::string_view::npos ? std::string_view{} : line.substr(comma + 1);
    }
    return values;
}

template <class Designer> void searchBothWays(std::string_view cells) {
    using Design = typename Designer::Design;
    Design d;
    const std::vector<designer::EntryField> fields = Designer::entryFields(d);
    const std::vector<float> values = cellValues(cells);
    const bool entered = designer::takeEntryFields(
        fields, [&](std::size_t i) { return i < values.size() ? values[i] : 0.0f; },
        [](std::size_t) { return false; }, [](std::size_t) {});
    if (!entered)
        return;
    designer::computeFrom<Designer>(d, designer::DesignStep::Power, designer::kBalancedDesign);
    Design walked = d, leapt = d;
    const auto walk = designer::balanceDesign<Designer>(
        walked, designer::kBalancedDesign, [] {}, kLimits);
    const auto leap =
        designer::balanceDesign<Designer>(leapt, designer::kBalancedDesign, {}, kLimits);
    fuzzing::check(walk.end == leap.end, "the leaping search ends otherwise than the walk");
    fuzzing::check(walk.passes == leap.passes,
                   "the leaping search ends on another pass than the walk");
    fuzzing::check(samples::firstDifference(walked, leapt).empty(),
                   "the leaping search leaves other values than the walk");
}

} // namespace

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::asText(data, size);
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return 0;
    const std::string_view family = text.substr(0, comma), cells = text.substr(comma + 1);
    if (family == "tap")
        searchBothWays<autoxf::TapDesigner>(cells);
    else if (family == "xf")
        searchBothWays<xformer::XfDesigner>(cells);
    return 0;
}
