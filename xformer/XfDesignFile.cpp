#include "XfDesignFile.h"

#include <vector>

#include "DesignFile.h"

namespace xformer {
namespace {

// Ep, B, Ph, Di, Fr and Es1..Es7 on the first line; Is1..Is7 and the prices
// on the second.
constexpr std::string_view kVoltageSymbols[kSecondaries + 1] = {"",    "Es1", "Es2", "Es3",
                                                                "Es4", "Es5", "Es6", "Es7"};
constexpr std::string_view kCurrentSymbols[kSecondaries + 1] = {"",    "Is1", "Is2", "Is3",
                                                                "Is4", "Is5", "Is6", "Is7"};
constexpr std::string_view kResistanceSymbols[] = {"Rpr", "Rs1", "Rs2", "Rs3",
                                                   "Rs4", "Rs5", "Rs6", "Rs7"};

std::vector<designer::StoredInput> storedInputs(XfDesign& d) {
    std::vector<designer::StoredInput> items = {{&d.primaryVoltage, 1, "Ep"},
                                                {&d.fluxDensity, 1, "B"},
                                                {&d.ironLossFactor, 1, "Ph"},
                                                {&d.currentDensity, 1, "Di"},
                                                {&d.frequency, 1, "Fr"}};
    for (int k = 1; k <= kSecondaries; ++k)
        items.push_back({&d.secondaryVoltage[k], 1, kVoltageSymbols[k]});
    for (int k = 1; k <= kSecondaries; ++k)
        items.push_back({&d.secondaryCurrent[k], 2, kCurrentSymbols[k]});
    items.push_back({&d.copperPrice, 2, "$Cu"});
    items.push_back({&d.ironPrice, 2, "$Fe"});
    return items;
}

} // namespace

std::string xfDesignFileText(const XfDesign& design) {
    XfDesign d = design;
    return designer::designFileText(d, storedInputs(d));
}

std::optional<std::string_view> nonFiniteValue(const XfDesign& design) {
    XfDesign d = design;
    return designer::firstNonFiniteValue(d, storedInputs(d), kResistanceSymbols);
}

console::Expected<XfDesign> readXfDesignFile(std::string content) {
    XfDesign d;
    if (auto read = designer::readDesignFile(std::move(content), d, storedInputs(d)); !read)
        return read.error();
    return d;
}

} // namespace xformer
