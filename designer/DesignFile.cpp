#include "DesignFile.h"

#include <cmath>

#include "Files.h"

namespace designer {
namespace {

// The values of lines 3 to 6 in their order.
template <typename D, typename Visit> void forEachResultValue(D& d, Visit visit) {
    for (int k = 1; k <= kWindingRows; ++k)
        visit(d.turns[k], 3);
    for (int k = 1; k <= kWindingRows; ++k)
        visit(d.wireDiameter[k], 4);
    for (int k = 1; k <= kWindingRows; ++k)
        visit(d.wireSection[k], 5);
    for (auto* v : {&d.primaryCurrent, &d.totalPower, &d.ironWeight, &d.copperWeight, &d.copperArea,
                    &d.coreSection, &d.core.stackHeight, &d.cost, &d.ironLoss, &d.copperLoss})
        visit(*v, 6);
}

} // namespace

std::string designFileText(const WindingDesign& d, std::span<const StoredInput> inputs) {
    console::TextWriter out;
    int line = 1;
    auto write = [&](float v, int onLine) {
        if (onLine != line) {
            out.endLine();
            line = onLine;
        }
        out.number(v);
    };
    for (const StoredInput& input : inputs)
        write(*input.value, input.line);
    forEachResultValue(d, write);
    out.endLine();
    out.number(d.core.laminationNumber);
    for (int k = 1; k <= kWindingRows; ++k)
        out.number(d.resistance[k]);
    out.number(d.coreClass);
    out.endLine();
    return out.content();
}

console::Expected<void> readDesignFile(std::string content, WindingDesign& d,
                                       std::span<const StoredInput> inputs) {
    console::TextReader in(std::move(content));
    int item = 0;
    bool ok = true;
    auto take = [&](float& v, int = 0) {
        if (!ok)
            return;
        ++item;
        const auto value = in.readNumber();
        if (!value)
            ok = false;
        else
            v = *value;
    };
    for (const StoredInput& input : inputs)
        take(*input.value);
    forEachResultValue(d, take);
    float lamination = 0;
    take(lamination);
    if (ok && !(lamination >= 0 && lamination <= 32767 && lamination == std::floor(lamination)))
        ok = false;
    d.core.laminationNumber = static_cast<std::int16_t>(ok ? lamination : 0);
    for (int k = 1; k <= kWindingRows; ++k)
        take(d.resistance[k]);
    if (!ok)
        return console::Error{"item " + std::to_string(item) + " is missing or not a number"};
    d.coreClass = 0;
    while (!in.atEnd()) {
        const auto value = in.readNumber();
        if (!value)
            return console::Error{"the class item is not a number"};
        d.coreClass = *value;
    }
    return {};
}

} // namespace designer
