#include "TapDesignFile.h"

#include <vector>

#include "DesignFile.h"

namespace autoxf {
namespace {

// W, B, Ph, Di, Fr and the taps on the first line; the prices on the second.
constexpr std::string_view kTapSymbols[kTaps + 1] = {"",    "Ee1", "Ee2", "Ee3", "Ee4",
                                                     "Ee5", "Ee6", "Ee7", "Ee8"};
constexpr std::string_view kResistanceSymbols[] = {"Rp1", "Rp2", "Rp3", "Rp4",
                                                   "Rp5", "Rp6", "Rp7", "Rp8"};

std::vector<designer::StoredInput> storedInputs(TapDesign& d) {
    std::vector<designer::StoredInput> items = {{&d.loadPower, 1, "W"},
                                                {&d.fluxDensity, 1, "B"},
                                                {&d.ironLossFactor, 1, "Ph"},
                                                {&d.currentDensity, 1, "Di"},
                                                {&d.frequency, 1, "Fr"}};
    for (int k = 1; k <= kTaps; ++k)
        items.push_back({&d.tapVoltage[k], 1, kTapSymbols[k]});
    items.push_back({&d.copperPrice, 2, "$Cu"});
    items.push_back({&d.ironPrice, 2, "$Fe"});
    return items;
}

} // namespace

std::string tapDesignFileText(const TapDesign& design) {
    TapDesign d = design;
    return designer::designFileText(d, storedInputs(d));
}

console::Expected<TapDesign> readTapDesignFile(std::string content) {
    TapDesign d;
    if (auto read = designer::readDesignFile(std::move(content), d, storedInputs(d)); !read)
        return read.error();
    return d;
}

std::optional<std::string_view> nonFiniteValue(const TapDesign& design) {
    TapDesign d = design;
    return designer::firstNonFiniteValue(d, storedInputs(d), kResistanceSymbols);
}

designer::DesignFileRead readTapDesignItems(std::string content, TapDesign& d) {
    return designer::readDesignItems(std::move(content), d, storedInputs(d));
}

} // namespace autoxf
