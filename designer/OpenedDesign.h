#pragma once
#include <string>
#include <variant>
#include <vector>

#include "Check.h"
#include "DesignBatch.h"
#include "DesignFile.h"
#include "DesignOpening.h"
#include "FamilyProgram.h"

namespace designer {

// The record as the computation that made a saved design left it, to the bit.
// A design file keeps 7 significant digits, fewer than a 32-bit value may
// need, so the record is computed again and taken when it writes the same
// file: first the whole design as its inputs give it (the computation of the
// data entry, or of a new W, B, Ph or Di); else from the winding on, with the
// core section its inputs give, or a typed stack height gives (when the
// stack's digits look typed and the section's do not), or one of the values
// the section's digits stand for (nearest first). A core of columns weighs its
// primary with the iron loss the pass before left: that loss is taken among
// those a pass before can have left (none, the same section, one step of the
// search away), else the values it gave stay as saved. A winding no lamination
// takes keeps the values of the pass before it, taken when that pass is the
// design from its inputs. None when nothing writes the file again (inputs
// typed with more digits than the file keeps, a winding no lamination takes
// after other passes). `saved` holds the file's values and the family's power
// and rows.
template <class Designer>
std::optional<typename Designer::Design> exactSavedRecord(const typename Designer::Design& saved,
                                                          const DesignVariant& variant) {
    using Design = typename Designer::Design;
    const auto values = Designer::fileValues();
    const std::string text = designFileText(saved, values);
    const auto writesTheFile = [&](const Design& d) { return designFileText(d, values) == text; };

    Design fromInputs = saved;
    fromInputs.ironLoss = 0; // as a run starts
    designFromInputs<Designer>(fromInputs, variant);
    if (writesTheFile(fromInputs))
        return fromInputs;

    const auto passAt = [&](float section, float heldIronLoss, bool& fits) {
        Design d = saved;
        d.coreSection = section;
        d.ironLoss = heldIronLoss;
        fits = computeFrom<Designer>(d, DesignStep::Winding, variant);
        return d;
    };
    // A stack height typed (F10) is short, a section computed from it is not.
    std::vector<float> sections = {fromInputs.coreSection};
    const LaminationRow* row = findLamination(saved.core.laminationNumber);
    const float fromStack =
        row ? static_cast<float>(static_cast<double>(saved.core.stackHeight) * row->tongueWidth)
            : 0;
    if (row && looksTyped(saved.core.stackHeight) && !looksTyped(saved.coreSection))
        sections.push_back(fromStack);
    for (const float section : valuesPrintedAs(saved.coreSection))
        sections.push_back(section);
    if (row)
        sections.push_back(fromStack);
    // A winding no lamination takes keeps what the pass before it left but
    // its own turns, wires and copper area; after a typed section or stack
    // that pass is the design as its inputs give it.
    const auto afterEarlierPass = [&](const Design& failed) -> std::optional<Design> {
        if (fromInputs.noLaminationFits)
            return std::nullopt;
        Design d = fromInputs;
        d.coreSection = failed.coreSection;
        d.core.stackHeight = failed.core.stackHeight;
        d.turnsPerVolt = failed.turnsPerVolt;
        d.turns = failed.turns;
        d.rawWireSection = failed.rawWireSection;
        d.wireSection = failed.wireSection;
        d.rawWireDiameter = failed.rawWireDiameter;
        d.wireDiameter = failed.wireDiameter;
        d.copperArea = failed.copperArea;
        d.noLaminationFits = true;
        if (writesTheFile(d))
            return d;
        return std::nullopt;
    };
    bool fits = true;
    for (const float section : sections) {
        const Design pass = passAt(section, saved.ironLoss, fits);
        if (!fits) {
            if (auto earlier = afterEarlierPass(pass))
                return earlier;
            continue;
        }
        if (writesTheFile(pass))
            return pass;
        if (pass.core.laminationNumber != 0)
            continue;
        std::vector<float> heldBefore = {0.0f, pass.ironLoss};
        for (const float before : sectionsOneStepFrom(section))
            heldBefore.push_back(passAt(before, 0, fits).ironLoss);
        for (const float held : heldBefore)
            if (const Design again = passAt(section, held, fits); fits && writesTheFile(again))
                return again;
        Design kept = pass;
        kept.primaryCurrent = saved.primaryCurrent;
        kept.copperLoss = saved.copperLoss;
        kept.totalPower = saved.totalPower;
        costDesign(kept, variant);
        if (writesTheFile(kept))
            return kept;
    }
    return std::nullopt;
}

// A saved design opened again in its designer (--open FILE): read as the
// archive reads it, checked, and made the record it was when it was saved.
// An error is one line that starts "cannot open FILE: " and says why: a file
// of the other class or family (naming the program that made it), missing,
// unreadable, a link, or damaged (after which item).
//
// The designer gives, besides what FamilyProgram takes, its file's values:
//   static std::span<const FileValue<Design>> fileValues();
template <class Designer>
console::Expected<typename Designer::Design> readSavedDesign(const DesignVariant& variant,
                                                             const std::string& file);

// The same for a file already read: `named` its place and content, `file`
// the name the errors give.
template <class Designer>
console::Expected<typename Designer::Design>
savedDesignOf(const DesignVariant& variant, const std::string& file, const NamedDesignFile& named) {
    using Design = typename Designer::Design;
    const auto refused = [&](const std::string& why) {
        return console::Error{"cannot open " + file + ": " + why};
    };
    const DesignerFamily family = Designer::layout().family;
    const auto values = Designer::fileValues();
    const auto count = std::to_string(values.size() + 1);
    const auto damaged = [&](std::size_t afterItem, const std::string& why) {
        return refused("damaged after item " + std::to_string(afterItem) + " of " + count + " (" +
                       why + ")");
    };

    if (const auto fileFamily = familyOfFileName(named.place.name);
        fileFamily && *fileFamily != family) {
        const auto coreClass = lastNumberOf(named.content);
        const std::string_view maker = coreClass ? designerOf(*fileFamily, *coreClass) : "";
        const std::string kind = std::string(indexOf(*fileFamily).extension()) + " design";
        return refused(maker.empty() ? "a " + kind + ", not one of this program"
                                     : "a " + kind + " made by " + std::string(maker) +
                                           "; open it with " + std::string(maker));
    }

    Design d;
    const DesignFileRead read = readDesignItems(named.content, d, values);
    if (read.damage)
        return damaged(static_cast<std::size_t>(read.itemsRead), read.damage->message);
    if (!read.classRead)
        return damaged(values.size(), "the class item is missing");
    Designer::computePower(d); // from the inputs: none of the file's values
    // A design no lamination took before any was costed keeps the class 0
    // of a fresh record: either designer of the family may have saved it.
    const bool neverCosted = d.coreClass == 0 && std::holds_alternative<NoLaminationFits>(
                                                     selectLamination(d.designPower, d.copperArea));
    if (d.coreClass != variant.coreClass && !neverCosted) {
        const std::string_view maker = designerOf(family, d.coreClass);
        if (maker.empty())
            return damaged(values.size(), "the class item is not a class of a designer");
        return refused("a design made by " + std::string(maker) + "; open it with " +
                       std::string(maker));
    }

    // The inputs as the entry screen takes them, in the order of the file:
    // a value no data entry could have given is damage.
    Design entered = d;
    const std::vector<EntryField> fields = Designer::entryFields(entered);
    std::vector<float> saved;
    for (const EntryField& field : fields)
        saved.push_back(*field.target);
    std::optional<std::size_t> refusedAt;
    takeEntryFields(
        std::span<const EntryField>(fields), [&](std::size_t i) { return saved[i]; },
        [&](std::size_t i) {
            refusedAt = i;
            return false;
        },
        [](std::size_t) {});
    for (std::size_t i = 0; i < fields.size() && !refusedAt; ++i)
        if (*fields[i].target != saved[i])
            refusedAt = i;
    const auto badItem = [&](std::size_t index, const std::string& what) {
        return damaged(index, "item " + std::to_string(index + 1) + " (" +
                                  std::string(values[index].symbol) + ") " + what);
    };
    const auto indexOfSymbol = [&](std::string_view symbol) {
        std::size_t i = 0;
        while (i + 1 < values.size() && values[i].symbol != symbol)
            ++i;
        SUITE_CHECK(values[i].symbol == symbol);
        return i;
    };
    if (refusedAt)
        return badItem(*refusedAt, "is not a value the data entry takes");
    if (!(d.coreSection > 0))
        return badItem(indexOfSymbol("SFe"), "is not above 0");
    if (d.core.laminationNumber != 0 && !findLamination(d.core.laminationNumber))
        return badItem(indexOfSymbol("LAM.Nro"), "is not a lamination of the catalogue");

    if (auto exact = exactSavedRecord<Designer>(d, variant))
        d = *std::move(exact);
    else
        workOutUnsavedValues(d, Designer::windingRows(d), variant);
    d.designName = savedDesignName(indexOf(family), named.place);
    return d;
}

template <class Designer>
console::Expected<typename Designer::Design> readSavedDesign(const DesignVariant& variant,
                                                             const std::string& file) {
    const auto named = readNamedDesignFile(file);
    if (!named)
        return console::Error{"cannot open " + file + ": " + named.error().message};
    return savedDesignOf<Designer>(variant, file, *named);
}

} // namespace designer
