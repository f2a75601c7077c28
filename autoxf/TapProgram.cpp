/*
 * Describes the autotransformer designer to the shared interactive flow, mostly as tables: which
 * fields are entered and how they are checked, and which key changes which value, where the
 * calculation then resumes and where printing restarts. Both tables point into the caller's
 * design, so that design must outlive them. The other members hand over to the screen, file and
 * sheet functions.
 */
#include "TapProgram.h"

#include "TapDesignFile.h"
#include "TapDesignSheet.h"
#include "TapScreens.h"

namespace autoxf {

using designer::EntryCheck;
using designer::EntryField;
using designer::EntryNotice;
using designer::PassPrintFrom;
using designer::ValueKey;

const designer::DesignerLayout& TapDesigner::layout() {
    static const designer::DesignerLayout kLayout{
        &kTapIndex,
        designer::DesignerFamily::Autotransformer,
        adjustMenuLabels(),
        designer::Notice::BalanceStopped,
        {designer::DesignerFamily::Autotransformer, kIronPriceRow, kCopperPriceRow,
         inputLabel(kIronPriceRow), inputLabel(kCopperPriceRow)},
    };
    return kLayout;
}

void TapDesigner::drawDesignScreen(console::Screen& screen) {
    // The namespace is spelled out because the plain name would find this member again and call
    // itself without end. The same holds for the forwards below that share a name with their
    // target.
    autoxf::drawDesignScreen(screen);
}

void TapDesigner::drawEntryExtras(console::Screen& screen) {
    printNormalValueHints(screen);
}

std::vector<EntryField> TapDesigner::entryFields(TapDesign& d) {
    auto positive = [](int row, float* target, EntryNotice notice = EntryNotice::None) {
        return EntryField{row, inputLabel(row), target, EntryCheck::Positive, notice, true};
    };
    // Order counts here: AbovePrevious relates a tap to the entry before it, so Ee2 has to follow
    // Ee1 directly.
    std::vector<EntryField> f = {
        positive(kPowerRow, &d.loadPower, EntryNotice::PowerNeeded),
        positive(kFluxRow, &d.fluxDensity),
        positive(kIronLossRow, &d.ironLossFactor),
        positive(kDensityRow, &d.currentDensity),
        positive(kFrequencyRow, &d.frequency),
        positive(tapRow(1), &d.tapVoltage[1], EntryNotice::LowestVoltage),
        {tapRow(2), inputLabel(tapRow(2)), &d.tapVoltage[2], EntryCheck::AbovePrevious},
    };
    // Each tap must be higher than the one before; from Ee3 on a 0 ends the list.
    for (int k = 3; k <= kTaps; ++k)
        f.push_back({tapRow(k), inputLabel(tapRow(k)), &d.tapVoltage[k], EntryCheck::AbovePrevious,
                     EntryNotice::None, false, true});
    // The prices name no check and take the default of EntryField, unlike the values above.
    f.push_back({kCopperPriceRow, inputLabel(kCopperPriceRow), &d.copperPrice});
    f.push_back({kIronPriceRow, inputLabel(kIronPriceRow), &d.ironPrice});
    return f;
}

std::vector<ValueKey> TapDesigner::valueKeys(TapDesign& d, const TapVariant&) {
    using designer::DesignStep;
    // Prices are not among the lead fields of a pass, so they restart the printing by kind and not
    // by position.
    const PassPrintFrom ironPrice{PassPrintFrom::Kind::IronPrice};
    const PassPrintFrom copperPrice{PassPrintFrom::Kind::CopperPrice};
    // A row names the step at which the calculation resumes. W feeds computePower and restarts at
    // Power; B, Ph and Di leave the section currents alone and restart at CoreSection. SFe and Api
    // restart at Winding, past the core section step, so that the changed value is not calculated
    // over. A price touches nothing before the cost.
    return {
        {3, "  VALOR SFe  ", &d.coreSection, true, DesignStep::Winding,
         PassPrintFrom::fromLead(kLeadSection)},
        {4, "  VALOR W    ", &d.loadPower, true, DesignStep::Power,
         PassPrintFrom::fromLead(kLeadFlux), false, kPowerRow, " W ="},
        {5, "  VALOR B    ", &d.fluxDensity, true, DesignStep::CoreSection,
         PassPrintFrom::fromLead(kLeadFlux)},
        {6, "  VALOR Ph   ", &d.ironLossFactor, true, DesignStep::CoreSection,
         PassPrintFrom::fromLead(kLeadIronLoss)},
        {7, "  VALOR Di   ", &d.currentDensity, true, DesignStep::CoreSection,
         PassPrintFrom::fromLead(kLeadDensity)},
        {8, "  VALOR $Fe  ", &d.ironPrice, false, DesignStep::Cost, ironPrice},
        {9, "  VALOR $Cu  ", &d.copperPrice, false, DesignStep::Cost, copperPrice},
        {10, "  VALOR Api  ", &d.core.stackHeight, true, DesignStep::Winding,
         PassPrintFrom::fromLead(kLeadSection), true},
    };
}

std::vector<designer::ScreenField> TapDesigner::inputResultFields(const TapDesign& d) {
    return autoxf::inputResultFields(d);
}

std::vector<designer::ScreenField> TapDesigner::passLeadFields(const TapDesign& d) {
    return autoxf::passLeadFields(d);
}

std::optional<std::string_view> TapDesigner::nonFiniteValue(const TapDesign& d) {
    return autoxf::nonFiniteValue(d);
}

std::string TapDesigner::designFileText(const TapDesign& d) {
    return tapDesignFileText(d);
}

designer::SheetSource TapDesigner::sheetSource(const TapDesign& d, const TapVariant& variant) {
    return tapSheetSource(d, variant);
}

} // namespace autoxf
