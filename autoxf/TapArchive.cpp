/*
 * Adapts saved autotransformer designs to the shared archive: a layout of constants, a reader that
 * fills a design item by item, and the conversion of that design into sheet inputs and winding
 * rows. The conversion works from what the file holds, so values the file lacks are derived from
 * the taps or left unset.
 */
#include "TapArchive.h"

#include "TapDesignFile.h"
#include "TapDesignSheet.h"
#include "TapScreens.h"

namespace autoxf {
namespace {

std::vector<designer::SheetWinding> heldWindings(const TapDesign& d) {
    const std::vector<std::string> names = tapRowNames();
    std::vector<designer::SheetWinding> windings;
    for (int k = 1; k <= kTaps; ++k) {
        // As the sheet on screen: sections 1 and 2, then those with turns.
        if (k > 2 && d.turns[k] <= 0)
            continue;
        designer::SheetWinding w;
        // The names begin with an empty entry, so section k is found at index k without an offset.
        w.name = names[static_cast<std::size_t>(k)];
        // Taps are measured from the common end, so a section gets the difference: Ee1 = 110 and
        // Ee2 = 125 give section 2 its 15 V.
        w.voltage = k == 1 ? d.tapVoltage[1] : d.tapVoltage[k] - d.tapVoltage[k - 1];
        if (k == 1)
            w.current = d.primaryCurrent;
        w.turns = d.turns[k];
        w.diameter = d.wireDiameter[k];
        w.section = d.wireSection[k];
        w.resistance = d.resistance[k];
        w.tapVoltage = d.tapVoltage[k];
        windings.push_back(w);
    }
    return windings;
}

} // namespace

const archive::ArchiveLayout& TapArchive::layout() {
    static const archive::ArchiveLayout kLayout{
        &kTapIndex,          "AUTOTR1.NOM",
        "archivo.del",       kTapFileValueCount,
        kTapLaminationItem,  drawDesignSheet,
        designSheetLabels(), "AUTOTRANSFORMADOR CON TOMAS",
        "tapfiles",          {"tapopt", "taplam"},
    };
    return kLayout;
}

designer::DesignFileRead TapArchive::readItems(std::string content, TapDesign& d) {
    return readTapDesignItems(std::move(content), d);
}

std::vector<designer::ScreenField> TapArchive::inputFields(const TapDesign& d) {
    return inputResultFields(d);
}

void TapArchive::takeHeldSheet(const TapDesign& d, designer::SheetSource& source) {
    source.inputs = tapSheetInputs(d);
    source.windings = heldWindings(d);
    source.loadPower = d.loadPower;
}

} // namespace autoxf
