#include "TapDesignFile.h"

#include <vector>

#include "DesignFile.h"

namespace autoxf {
namespace {

// W, B, Ph, Di, Fr and the taps on the first line; the prices on the second.
std::vector<designer::StoredInput> storedInputs(TapDesign& d) {
    std::vector<designer::StoredInput> items;
    for (float* v :
         {&d.loadPower, &d.fluxDensity, &d.ironLossFactor, &d.currentDensity, &d.frequency})
        items.push_back({v, 1});
    for (int k = 1; k <= kTaps; ++k)
        items.push_back({&d.tapVoltage[k], 1});
    items.push_back({&d.copperPrice, 2});
    items.push_back({&d.ironPrice, 2});
    return items;
}

} // namespace

std::string tapDesignFileText(const TapDesign& design) {
    TapDesign d = design;
    return designer::designFileText(d, storedInputs(d));
}

std::optional<TapDesign> readTapDesignFile(std::string content, std::string* error) {
    TapDesign d;
    if (!designer::readDesignFile(std::move(content), d, storedInputs(d), error))
        return std::nullopt;
    return d;
}

} // namespace autoxf
