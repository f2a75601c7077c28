#include "TapDesignFile.h"

#include <cmath>

#include "Files.h"

namespace autoxf {

namespace {

// The 58 values of a design file in their order; the class follows them.
template <typename Visit> void forEachStoredValue(TapDesign& d, Visit visit) {
    for (float* v :
         {&d.loadPower, &d.fluxDensity, &d.ironLossFactor, &d.currentDensity, &d.frequency})
        visit(*v, 1);
    for (int k = 1; k <= kTaps; ++k)
        visit(d.tapVoltage[k], 1);
    visit(d.copperPrice, 2);
    visit(d.ironPrice, 2);
    for (int k = 1; k <= kTaps; ++k)
        visit(d.turns[k], 3);
    for (int k = 1; k <= kTaps; ++k)
        visit(d.wireDiameter[k], 4);
    for (int k = 1; k <= kTaps; ++k)
        visit(d.wireSection[k], 5);
    for (float* v :
         {&d.primaryCurrent, &d.totalPower, &d.ironWeight, &d.copperWeight, &d.copperArea,
          &d.coreSection, &d.core.stackHeight, &d.cost, &d.ironLoss, &d.copperLoss})
        visit(*v, 6);
}

} // namespace

std::string tapDesignFileText(const TapDesign& design) {
    TapDesign d = design;
    console::TextWriter out;
    int line = 1;
    forEachStoredValue(d, [&](float& v, int onLine) {
        if (onLine != line) {
            out.endLine();
            line = onLine;
        }
        out.number(v);
    });
    out.endLine();
    out.number(d.core.laminationNumber);
    for (int k = 1; k <= kTaps; ++k)
        out.number(d.resistance[k]);
    out.number(d.coreClass);
    out.endLine();
    return out.content();
}

std::optional<TapDesign> readTapDesignFile(std::string content, std::string* error) {
    console::TextReader in(std::move(content));
    TapDesign d;
    int item = 0;
    bool ok = true;
    auto take = [&](float& v) {
        if (!ok)
            return;
        ++item;
        const auto value = in.readNumber();
        if (!value)
            ok = false;
        else
            v = *value;
    };
    forEachStoredValue(d, [&](float& v, int) { take(v); });
    float lamination = 0;
    take(lamination);
    if (ok && !(lamination >= 0 && lamination <= 32767 && lamination == std::floor(lamination)))
        ok = false;
    d.core.laminationNumber = static_cast<std::int16_t>(ok ? lamination : 0);
    for (int k = 1; k <= kTaps; ++k)
        take(d.resistance[k]);
    if (!ok) {
        if (error)
            *error = "item " + std::to_string(item) + " is missing or not a number";
        return std::nullopt;
    }
    d.coreClass = 0;
    while (!in.atEnd()) {
        const auto value = in.readNumber();
        if (!value) {
            if (error)
                *error = "the class item is not a number";
            return std::nullopt;
        }
        d.coreClass = *value;
    }
    return d;
}

} // namespace autoxf
