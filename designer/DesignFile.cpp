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

DesignFileRead readDesignItems(std::string content, WindingDesign& d,
                               std::span<const StoredInput> inputs) {
    console::TextReader in(std::move(content));
    DesignFileRead read;
    auto take = [&](float& v, int = 0) {
        if (read.damage)
            return;
        const auto value = in.readNumber();
        if (!value) {
            read.damage = console::Error{"item " + std::to_string(read.itemsRead + 1) +
                                         " is missing or not a number"};
            return;
        }
        v = *value;
        ++read.itemsRead;
    };
    for (const StoredInput& input : inputs)
        take(*input.value);
    forEachResultValue(d, take);
    if (!read.damage) {
        const auto lamination = in.readNumber();
        if (!lamination ||
            !(*lamination >= 0 && *lamination <= 32767 && *lamination == std::floor(*lamination)))
            read.damage =
                console::Error{"item " + std::to_string(kLaminationItem) + " is not a lamination"};
        else {
            d.core.laminationNumber = static_cast<std::int16_t>(*lamination);
            ++read.itemsRead;
        }
    }
    for (int k = 1; k <= kWindingRows; ++k)
        take(d.resistance[k]);
    // Any numbers after the values are classes; the last one stands.
    while (!read.damage && !in.atEnd()) {
        const auto value = in.readNumber();
        if (!value)
            read.damage = console::Error{"the class item is not a number"};
        else {
            d.coreClass = *value;
            read.classRead = true;
        }
    }
    return read;
}

console::Expected<void> readDesignFile(std::string content, WindingDesign& d,
                                       std::span<const StoredInput> inputs) {
    const DesignFileRead read = readDesignItems(std::move(content), d, inputs);
    if (read.damage)
        return *read.damage;
    if (!read.classRead)
        d.coreClass = 0;
    return {};
}

} // namespace designer
