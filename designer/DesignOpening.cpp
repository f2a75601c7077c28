/*
 * Reopens a saved design by reading its file, placing it in a family by extension, matching its
 * class to a program and recovering its name from the index. What the file leaves out is
 * recomputed by running the ordinary calculation steps on copies and taking over selected results,
 * so that saved figures survive. The remaining functions reason about 32-bit rounding: which
 * values share a printed text, which sections lead to a given one in a single step, and how the
 * balancing search must have ended. Nothing is shared between calls except constant tables.
 */
#include "DesignOpening.h"

#include <cmath>
#include <variant>

#include "AsciiCase.h"
#include "Files.h"
#include "NumberText.h"

namespace designer {
namespace {

struct Designer {
    DesignerFamily family;
    float coreClass;
    std::string_view program;
};
// The class is the second half of the key, since each family occurs twice. It comes from the same
// constants as the design variants, so a changed class there is followed here.
constexpr Designer kDesigners[] = {
    {DesignerFamily::Autotransformer, kBalancedDesign.coreClass, "tapopt"},
    {DesignerFamily::Autotransformer, kStandardLaminationDesign.coreClass, "taplam"},
    {DesignerFamily::Transformer, kBalancedDesign.coreClass, "xfopt"},
    {DesignerFamily::Transformer, kStandardLaminationDesign.coreClass, "xflam"},
};

constexpr DesignerFamily kFamilies[] = {DesignerFamily::Autotransformer,
                                        DesignerFamily::Transformer};

// Strips blanks only, not tabs or line ends. The result is a view into the argument, so it must
// not outlive that text; a text of blanks gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

console::Expected<NamedDesignFile> readNamedDesignFile(const std::string& argument) {
    const std::filesystem::path path(argument);
    NamedDesignFile file;
    file.place.dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string name = path.filename().string();
    auto content = console::readWholeFileOrWhy(file.place.dir, name);
    if (!content)
        return content.error();
    file.content = std::move(*content);
    // The name as the directory spells it, for its index entry and stem.
    const auto found = console::findFile(file.place.dir, name);
    file.place.name = found ? found->filename().string() : name;
    return file;
}

const DesignIndex& indexOf(DesignerFamily family) {
    return family == DesignerFamily::Autotransformer ? kAutotransformerIndex : kTransformerIndex;
}

std::optional<DesignerFamily> familyOfFileName(std::string_view fileName) {
    for (DesignerFamily family : kFamilies) {
        const std::string_view extension = indexOf(family).extension();
        // The strict comparison demands at least one character before the extension: ".TRF" alone
        // belongs to no family, "A.TRF" does.
        if (fileName.size() > extension.size() &&
            console::equalsIgnoringCase(fileName.substr(fileName.size() - extension.size()),
                                        extension))
            return family;
    }
    return std::nullopt;
}

std::string_view designerOf(DesignerFamily family, float coreClass) {
    for (const Designer& designer : kDesigners)
        if (designer.family == family && designer.coreClass == coreClass)
            return designer.program;
    return {};
}

// One piece that does not read as a number spoils the whole content, even when numbers preceded
// it. Content with nothing to read also gives nullopt, because `last` is never set.
std::optional<float> lastNumberOf(std::string content) {
    console::TextReader in(std::move(content));
    std::optional<float> last;
    while (!in.atEnd()) {
        const auto value = in.readNumber();
        if (!value)
            return std::nullopt;
        last = value;
    }
    return last;
}

std::string designNameOfEntry(std::string_view entry) {
    constexpr std::size_t kStem = 8, kAfterExtension = 12;
    // For the name TRANSFORMADOR the entry is "TRANSFOR.TRFR": characters 1 to 8 give "TRANSFOR",
    // the extension is passed over and "R" is appended, giving "TRANSFORR".
    std::string name(trimmed(entry.substr(0, std::min(entry.size(), kStem))));
    if (entry.size() > kAfterExtension)
        name += trimmed(entry.substr(kAfterExtension));
    return name;
}

std::string savedDesignName(const DesignIndex& index, const DesignFilePlace& place) {
    std::optional<std::string> name;
    // The loop runs on after a match, so of several entries naming the same file the one saved
    // last decides.
    for (const std::string& entry : index.readEntries(place.dir))
        if (console::equalsIgnoringCase(index.fileName(entry), place.name))
            name = designNameOfEntry(entry);
    if (name)
        return *name;
    return std::filesystem::path(place.name).stem().string();
}

void workOutUnsavedValues(WindingDesign& d, const WindingRows& rows, const DesignVariant& variant) {
    const WindingDesign saved = d;
    // Sizing overwrites the section and diameter of the wires too. They are put back before
    // anything below uses `d`, so the later steps work from the wires as saved.
    sizeWires(d, rows);
    d.wireSection = saved.wireSection;
    d.wireDiameter = saved.wireDiameter;

    // Each calculation step runs on a copy because it may change more than is wanted; only the
    // fields named after it reach `d`. The order matters: core, weights and costs each start from
    // a `d` that holds the results before them.
    WindingDesign wound = d;
    windOnCore(wound, rows);
    d.turnsPerVolt = wound.turnsPerVolt;
    d.noLaminationFits =
        std::holds_alternative<NoLaminationFits>(selectLamination(d.designPower, d.copperArea));

    // The core as its saved lamination (or a core of columns) makes it; the
    // stack and the iron weight and loss stay as saved.
    float ironWeight = 0, ironLoss = 0;
    // The lamination is looked up by its saved number instead of being selected again. The iron
    // weight and loss go to locals that are then dropped, which keeps the saved ones in `d`.
    if (const LaminationRow* row = findLamination(d.core.laminationNumber))
        applyLamination(row, d.coreSection, d.ironLossFactor, d.copperArea, d.core, ironWeight,
                        ironLoss);
    else
        applyLamination(ColumnCore{}, d.coreSection, d.ironLossFactor, d.copperArea, d.core,
                        ironWeight, ironLoss);
    d.core.stackHeight = saved.core.stackHeight;

    WindingDesign weighed = d;
    weighDesign(weighed, rows);
    d.meanTurnSide = weighed.meanTurnSide;
    d.meanTurnLength = weighed.meanTurnLength;
    d.wireLength = weighed.wireLength;
    d.windingWeight = weighed.windingWeight;
    d.seriesCopperLoss = weighed.seriesCopperLoss;
    d.windowHeightCm = weighed.windowHeightCm;

    WindingDesign costed = d;
    costDesign(costed, variant);
    d.ironCost = costed.ironCost;
    d.copperCost = costed.copperCost;
    d.lossRatio = costed.lossRatio;
}

std::vector<float> valuesPrintedAs(float value) {
    // A handful at most: 7 digits leave fewer than ten 32-bit values apart.
    constexpr int kMostApart = 64;
    const std::string text = console::formatFree(value);
    std::vector<float> values = {value};
    // The values sharing one text form an unbroken run around `value`, so each direction stops at
    // the first different text. The result holds the value itself, then its neighbours downwards,
    // then those upwards. For an infinite value the bound is what ends the loop.
    for (const float towards : {-INFINITY, INFINITY}) {
        float next = value;
        for (int i = 0; i < kMostApart; ++i) {
            next = std::nextafter(next, towards);
            if (console::formatFree(next) != text)
                break;
            values.push_back(next);
        }
    }
    return values;
}

std::vector<float> sectionsOneStepFrom(float section) {
    constexpr int kUlpsAround = 4;
    std::vector<float> from;
    for (const int direction : {1, -1}) {
        // Undoing the step by subtraction may miss by a rounding, and several starts can round to
        // the same section. So nine neighbouring floats, four on each side of the estimate, are
        // tried with the search's own forward step. For section 10 they lie around 9.9 and then
        // around 10.1.
        float start = static_cast<float>(static_cast<double>(section) - 0.1 * direction);
        for (int i = 0; i < kUlpsAround; ++i)
            start = std::nextafter(start, -INFINITY);
        for (int i = 0; i <= 2 * kUlpsAround; ++i, start = std::nextafter(start, INFINITY))
            if (static_cast<float>(static_cast<double>(start) + 0.1 * direction) == section)
                from.push_back(start);
    }
    return from;
}

bool looksTyped(float value) {
    constexpr int kMostTypedDigits = 5;
    const std::string text = typedText(value);
    int digits = 0;
    bool leading = true;
    for (const char c : text) {
        if (c == 'E')
            break;
        // Zeros count only after the first nonzero digit: ".0012" has two digits and "1200" four.
        // The exponent is left out, as it says nothing about how many digits were typed.
        if (c >= '1' && c <= '9')
            leading = false;
        if (c >= '0' && c <= '9' && !leading)
            ++digits;
    }
    return digits <= kMostTypedDigits;
}

// The order of the tests matters: a winding that no lamination takes is reported as such even if
// its losses happen to balance.
BalanceEnd savedBalanceEnd(const WindingDesign& d) {
    if (d.noLaminationFits)
        return BalanceEnd::NoLaminationFits;
    if (isBalanced(d.lossRatio))
        return BalanceEnd::Balanced;
    // The step the search would take next, as it takes it.
    const int direction = d.copperLoss > d.ironLoss ? 1 : -1;
    // Narrowed to float before the comparison, as the limit is a float. From 0.2 downwards the sum
    // rounds to exactly 0.1f, which already counts as too small.
    const auto next = static_cast<float>(static_cast<double>(d.coreSection) + 0.1 * direction);
    return next <= 0.1f ? BalanceEnd::SectionTooSmall : BalanceEnd::Oscillating;
}

std::string typedText(float value) {
    std::string text = console::formatFree(value);
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

} // namespace designer
