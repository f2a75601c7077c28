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

console::Expected<TapDesign> readTapDesignFile(std::string content) {
    TapDesign d;
    if (auto read = designer::readDesignFile(std::move(content), d, storedInputs(d)); !read)
        return read.error();
    return d;
}

designer::DesignFileRead readTapDesignItems(std::string content, TapDesign& d) {
    return designer::readDesignItems(std::move(content), d, storedInputs(d));
}

} // namespace autoxf
