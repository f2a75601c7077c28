#include "DesignFile.h"

#include <cmath>

#include "Files.h"

namespace designer {
namespace {

// The values of lines 3 to 6 in their order, each with its line and symbol.
template <typename D, typename Visit> void forEachResultValue(D& d, Visit visit) {
    for (int k = 1; k <= kWindingRows; ++k)
        visit(d.turns[k], 3, "ESPIRAS");
    for (int k = 1; k <= kWindingRows; ++k)
        visit(d.wireDiameter[k], 4, "DIAMETRO");
    for (int k = 1; k <= kWindingRows; ++k)
        visit(d.wireSection[k], 5, "SECCION");
    const std::pair<decltype(&d.cost), std::string_view> totals[] = {
        {&d.primaryCurrent, "Ipr"},       {&d.totalPower, "Pot"}, {&d.ironWeight, "KFe"},
        {&d.copperWeight, "KCu"},         {&d.copperArea, "SCu"}, {&d.coreSection, "SFe"},
        {&d.core.stackHeight, "APILADO"}, {&d.cost, "COSTO"},     {&d.ironLoss, "Perd.Fe"},
        {&d.copperLoss, "Perd.Cu"}};
    for (const auto& [value, symbol] : totals)
        visit(*value, 6, symbol);
}

} // namespace

std::string designFileText(const WindingDesign& d, std::span<const StoredInput> inputs) {
    console::TextWriter out;
    int line = 1;
    auto write = [&](float v, int onLine, std::string_view = {}) {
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

std::optional<std::string_view>
firstNonFiniteValue(WindingDesign& d, std::span<const StoredInput> inputs,
                    std::span<const std::string_view, kWindingRows> resistanceSymbols) {
    std::optional<std::string_view> first;
    auto check = [&](float v, int, std::string_view symbol) {
        if (!first && !std::isfinite(v))
            first = symbol;
    };
    for (const StoredInput& input : inputs)
        check(*input.value, input.line, input.symbol);
    forEachResultValue(d, check);
    for (int k = 1; k <= kWindingRows; ++k)
        check(d.resistance[k], 7, resistanceSymbols[k - 1]);
    return first;
}

namespace {

// Whether the file ends with a line end (after blanks), as the writer ends it;
// when it does not, it was cut, and a number it ends inside is dropped.
bool dropCutEnd(std::string& content) {
    const auto last = content.find_last_not_of(" \t");
    if (last != std::string::npos && (content[last] == '\r' || content[last] == '\n'))
        return false;
    if (!content.empty() && content.back() != ' ' && content.back() != '\t') {
        const auto itemStart = content.find_last_of(" \t\r\n,");
        content.erase(itemStart == std::string::npos ? 0 : itemStart + 1);
    }
    return true;
}

} // namespace

DesignFileRead readDesignItems(std::string content, WindingDesign& d,
                               std::span<const StoredInput> inputs) {
    const bool cut = dropCutEnd(content);
    console::TextReader in(std::move(content));
    DesignFileRead read;
    auto take = [&](float& v, int = 0, std::string_view = {}) {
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
    if (cut && !read.damage)
        read.damage = console::Error{"the last line is cut short"};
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
