/*
 * Gathers a computed design into the source record of the workshop sheet: inputs, winding rows,
 * core and load. The input list and the row names also serve the archive's sheet, so a change to
 * them shows in both.
 */
#include "TapDesignSheet.h"

namespace autoxf {

std::vector<designer::SheetInput> tapSheetInputs(const TapDesign& d) {
    std::vector<designer::SheetInput> inputs{{"W   potencia de la carga", d.loadPower, "W"}};
    designer::appendWorkingInputs(inputs, d);
    for (int k = 1; k <= kTaps; ++k)
        if (k == 1 || d.tapVoltage[k] > 0)
            inputs.push_back({"Ee" + std::to_string(k) + " tensión de toma", d.tapVoltage[k], "V"});
    designer::appendPrices(inputs, d);
    return inputs;
}

std::vector<std::string> tapRowNames() {
    // Index 0 holds an empty name to match the section arrays, which count from 1.
    std::vector<std::string> names{""};
    for (int k = 1; k <= kTaps; ++k)
        names.push_back("Ee" + std::to_string(k));
    return names;
}

designer::SheetSource tapSheetSource(const TapDesign& d, const TapVariant& variant) {
    designer::SheetSource s;
    s.kind = "AUTOTRANSFORMADOR CON TOMAS";
    s.program = variant.balancesLosses ? "tapopt" : "taplam";
    s.coreClass = variant.balancesLosses ? 'A' : 'E';
    s.inputs = tapSheetInputs(d);
    // The rows take the stored step voltages and section currents, so computePower has to have run
    // on this design.
    s.windings =
        designer::designedWindings(d, TapFamily::windingRows(d), tapRowNames(), &d.tapVoltage);
    designer::takeDesignedCore(s, d);
    s.loadPower = d.loadPower;
    return s;
}

} // namespace autoxf
