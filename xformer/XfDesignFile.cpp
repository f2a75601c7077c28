#include "XfDesignFile.h"

#include <vector>

#include "DesignFile.h"

namespace xformer {
namespace {

// Ep, B, Ph, Di, Fr and Es1..Es7 on the first line; Is1..Is7 and the prices
// on the second.
std::vector<designer::StoredInput> storedInputs(XfDesign& d) {
    std::vector<designer::StoredInput> items;
    for (float* v :
         {&d.primaryVoltage, &d.fluxDensity, &d.ironLossFactor, &d.currentDensity, &d.frequency})
        items.push_back({v, 1});
    for (int k = 1; k <= kSecondaries; ++k)
        items.push_back({&d.secondaryVoltage[k], 1});
    for (int k = 1; k <= kSecondaries; ++k)
        items.push_back({&d.secondaryCurrent[k], 2});
    items.push_back({&d.copperPrice, 2});
    items.push_back({&d.ironPrice, 2});
    return items;
}

} // namespace

std::string xfDesignFileText(const XfDesign& design) {
    XfDesign d = design;
    return designer::designFileText(d, storedInputs(d));
}

console::Expected<XfDesign> readXfDesignFile(std::string content) {
    XfDesign d;
    if (auto read = designer::readDesignFile(std::move(content), d, storedInputs(d)); !read)
        return read.error();
    return d;
}

} // namespace xformer
