#include "ArchiveWorkshopSheet.h"

#include "CoreDimensions.h"
#include "TapDesignSheet.h"

namespace archive {
namespace {

std::string programOf(float coreClass) {
    if (coreClass == 1)
        return "tapfiles (diseño de tapopt)";
    if (coreClass == 2)
        return "tapfiles (diseño de taplam)";
    return "tapfiles";
}

std::vector<designer::SheetWinding> heldWindings(const autoxf::TapDesign& d) {
    const std::vector<std::string> names = autoxf::tapRowNames();
    std::vector<designer::SheetWinding> windings;
    for (int k = 1; k <= autoxf::kTaps; ++k) {
        // As the sheet on screen: sections 1 and 2, then those with turns.
        if (k > 2 && d.turns[k] <= 0)
            continue;
        designer::SheetWinding w;
        w.name = names[static_cast<std::size_t>(k)];
        w.voltage = k == 1 ? d.tapVoltage[1] : d.tapVoltage[k] - d.tapVoltage[k - 1];
        if (k == 1)
            w.current = d.primaryCurrent;
        w.turns = d.turns[k];
        w.diameter = d.wireDiameter[k];
        w.section = d.wireSection[k];
        w.resistance = d.resistance[k];
        windings.push_back(w);
    }
    return windings;
}

} // namespace

designer::SheetSource archiveSheetSource(const autoxf::TapDesign& d, const std::string& designName,
                                         const std::string& fileName) {
    designer::SheetSource s;
    s.kind = "AUTOTRANSFORMADOR CON TOMAS";
    s.program = programOf(d.coreClass);
    s.coreClass = d.coreClass == 1 ? 'A' : d.coreClass == 2 ? 'E' : '-';
    s.designName = designName;
    s.fileName = fileName;
    s.inputs = autoxf::tapSheetInputs(d);
    s.windings = heldWindings(d);
    // The core and losses as a designer's, then what the archive holds apart:
    // its own dimension rows, the column-core window from the copper area and
    // the costs apart, which the file does not keep.
    designer::takeDesignedCore(s, d);
    designer::SheetCore& core = s.core;
    if (d.core.laminationNumber > 0) {
        core.dimensions = archiveLaminationDimensions(d.core.laminationNumber);
    } else {
        const ColumnWindow window = columnCoreWindow(d.copperArea);
        core.columnWindowWidth = window.width;
        core.columnWindowHeight = window.height;
    }
    s.loadPower = d.loadPower;
    s.ironCost = static_cast<float>(static_cast<double>(d.ironPrice) * d.ironWeight);
    s.copperCost = static_cast<float>(static_cast<double>(d.copperPrice) * d.copperWeight);
    return s;
}

} // namespace archive
