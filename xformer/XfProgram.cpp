/*
 * Feeds the shared designer flow with the transformer's tables. layout() gives the fixed part,
 * entryFields() the questions of the data entry in order, and valueKeys() the values that can be
 * changed later, each with the step to compute again from. Both lists hold pointers into the
 * design passed in, so it has to outlive them. The other methods pass on to the screen, file and
 * sheet code.
 */
#include "XfProgram.h"

#include "XfDesignFile.h"
#include "XfDesignSheet.h"
#include "XfScreens.h"

namespace xformer {

using designer::DesignStep;
using designer::EntryCheck;
using designer::EntryField;
using designer::EntryNotice;
using designer::PassPrintFrom;
using designer::ValueKey;

const designer::DesignerLayout& XfDesigner::layout() {
    // Built at the first call and kept for the rest of the run, so the reference returned stays
    // valid.
    static const designer::DesignerLayout kLayout{
        &kXfIndex,
        designer::DesignerFamily::Transformer,
        resultsKeyLabels(),
        designer::Notice::BalanceStoppedCompact,
        {designer::DesignerFamily::Transformer, kIronPriceRow, kCopperPriceRow,
         inputLabel(kIronPriceRow), inputLabel(kCopperPriceRow)},
    };
    return kLayout;
}

void XfDesigner::drawDesignScreen(console::Screen& screen) {
    // The namespace has to be spelled out: inside the member the bare name means the member
    // itself, which would call itself without end. The same holds for the other forwarding methods
    // whose names match.
    xformer::drawDesignScreen(screen);
}

void XfDesigner::drawEntryExtras(console::Screen& screen) {
    printEntryKeys(screen);
}

std::vector<EntryField> XfDesigner::entryFields(XfDesign& d) {
    // Takes the label from the screen table by row, so the question and the screen share one text.
    // Unless told otherwise a field must be positive and a 0 does not end the list.
    auto checked = [](int row, float* target, EntryCheck check = EntryCheck::Positive,
                      bool zeroEndsList = false, const float* askedWhen = nullptr) {
        return EntryField{row,  inputLabel(row), target,   check, EntryNotice::None,
                          true, zeroEndsList,    askedWhen};
    };
    std::vector<EntryField> f = {
        checked(kPrimaryRow, &d.primaryVoltage),
        checked(kFluxRow, &d.fluxDensity),
        checked(kIronLossRow, &d.ironLossFactor),
        checked(kDensityRow, &d.currentDensity),
        checked(kFrequencyRow, &d.frequency),
        checked(secondaryVoltageRow(1), &d.secondaryVoltage[1]),
    };
    // From the second secondary on a 0 ends the list; only the currents of
    // the secondaries given are asked.
    for (int k = 2; k <= kSecondaries; ++k)
        f.push_back(
            checked(secondaryVoltageRow(k), &d.secondaryVoltage[k], EntryCheck::NotNegative, true));
    f.push_back(checked(secondaryCurrentRow(1), &d.secondaryCurrent[1]));
    // The condition is a pointer to the voltage, not its value, because the list is built before
    // the voltages are typed. With Es3 left at 0, Is3 is not asked.
    for (int k = 2; k <= kSecondaries; ++k)
        f.push_back(checked(secondaryCurrentRow(k), &d.secondaryCurrent[k], EntryCheck::NotNegative,
                            false, &d.secondaryVoltage[k]));
    // The prices do not go through checked, so their remaining members keep the defaults of
    // EntryField.
    f.push_back({kCopperPriceRow, inputLabel(kCopperPriceRow), &d.copperPrice});
    f.push_back({kIronPriceRow, inputLabel(kIronPriceRow), &d.ironPrice});
    return f;
}

std::vector<ValueKey> XfDesigner::valueKeys(XfDesign& d, const DesignVariant& variant) {
    // The balanced designer computes the first section again after a new B, Ph
    // or Di and asks Ph with B; the standard-lamination one keeps the section
    // of the data entry (or the one typed) and asks B alone.
    const bool balanced = variant.balancesLosses;
    // After a new Di, for example, the balanced designer starts again at CoreSection and the other
    // at Winding.
    const DesignStep lossesChanged = balanced ? DesignStep::CoreSection : DesignStep::Winding;
    const PassPrintFrom ironPrice{PassPrintFrom::Kind::IronPrice};
    const PassPrintFrom copperPrice{PassPrintFrom::Kind::CopperPrice};
    // Built apart from the list because its second value depends on the variant; it must be
    // complete before the return copies it.
    ValueKey flux{5,    "  VALOR B    ", &d.fluxDensity,
                  true, lossesChanged,   PassPrintFrom::fromLead(kLeadFlux)};
    if (balanced) {
        flux.secondValueLine = "  VALOR Ph   ";
        flux.secondTarget = &d.ironLossFactor;
    }
    // The leading number is the function key, 3 for F3. SFe starts at Winding in both variants,
    // since starting at CoreSection would compute over the section just typed. The prices start at
    // Cost.
    return {
        {3, "  VALOR SFe  ", &d.coreSection, true, DesignStep::Winding,
         PassPrintFrom::fromLead(kLeadSection)},
        {4, "  VALOR Ep   ", &d.primaryVoltage, true, DesignStep::Winding,
         PassPrintFrom::fromLead(kLeadPrimary)},
        flux,
        {6, "  VALOR Ph   ", &d.ironLossFactor, true, lossesChanged,
         PassPrintFrom::fromLead(kLeadIronLoss)},
        {7, "  VALOR Di   ", &d.currentDensity, true, lossesChanged,
         PassPrintFrom::fromLead(kLeadDensity)},
        {8, "  VALOR $Fe  ", &d.ironPrice, false, DesignStep::Cost, ironPrice},
        {9, "  VALOR $Cu  ", &d.copperPrice, false, DesignStep::Cost, copperPrice},
        {10, "  VALOR Api  ", &d.core.stackHeight, true, DesignStep::Winding,
         PassPrintFrom::fromLead(kLeadSection), true},
    };
}

std::vector<designer::ScreenField> XfDesigner::inputResultFields(const XfDesign& d) {
    return xformer::inputResultFields(d);
}

std::vector<designer::ScreenField> XfDesigner::passLeadFields(const XfDesign& d) {
    return xformer::passLeadFields(d);
}

std::optional<std::string_view> XfDesigner::nonFiniteValue(const XfDesign& d) {
    return xformer::nonFiniteValue(d);
}

std::string XfDesigner::designFileText(const XfDesign& d) {
    return xfDesignFileText(d);
}

designer::SheetSource XfDesigner::sheetSource(const XfDesign& d, const DesignVariant& variant) {
    return xfSheetSource(d, variant);
}

} // namespace xformer
