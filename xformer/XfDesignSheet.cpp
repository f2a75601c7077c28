/*
 * Turns a transformer design into the data of its workshop sheet. takeXfDesign fills the part the
 * archive shares: inputs, windings and load. xfSheetSource sets the kind, program and core class
 * around it and adds the designed core.
 */
#include "XfDesignSheet.h"

namespace xformer {
namespace {

// A secondary the sheet lists: the first always, the others when given.
bool isSecondaryGiven(const XfDesign& d, int k) {
    // Either value is enough, so a secondary with 24 V and no current is still listed, with Is at
    // 0.
    return k == 1 || d.secondaryVoltage[k] > 0 || d.secondaryCurrent[k] > 0;
}

std::vector<designer::SheetInput> xfSheetInputs(const XfDesign& d) {
    std::vector<designer::SheetInput> inputs{{"Ep  tensión del primario", d.primaryVoltage, "V"}};
    designer::appendWorkingInputs(inputs, d);
    for (int k = 1; k <= kSecondaries; ++k) {
        if (!isSecondaryGiven(d, k))
            continue;
        const std::string n = std::to_string(k);
        inputs.push_back({"Es" + n + " tensión del secundario " + n, d.secondaryVoltage[k], "V"});
        inputs.push_back({"Is" + n + " corriente del secundario " + n, d.secondaryCurrent[k], "A"});
    }
    designer::appendPrices(inputs, d);
    return inputs;
}

std::vector<designer::SheetWinding> xfSheetWindings(const XfDesign& d) {
    // The empty first name keeps names in step with the winding rows: "Prim" is at 1 and "Sec1" at
    // 2, which is secondaryRow(1).
    std::vector<std::string> names{"", "Prim"};
    for (int k = 1; k <= kSecondaries; ++k)
        names.push_back("Sec" + std::to_string(k));
    return designer::designedWindings(d, XfFamily::windingRows(d), names);
}

double xfLoadPower(const XfDesign& d) {
    // The load delivered, without the 1.05 of designPower: 12 V at 10 A counts 120 here and 126
    // there.
    double load = 0;
    for (int k = 1; k <= kSecondaries; ++k)
        if (isSecondaryGiven(d, k))
            load += static_cast<double>(d.secondaryVoltage[k]) * d.secondaryCurrent[k];
    return load;
}

} // namespace

void takeXfDesign(const XfDesign& d, designer::SheetSource& s) {
    s.inputs = xfSheetInputs(d);
    s.windings = xfSheetWindings(d);
    s.loadPower = xfLoadPower(d);
    s.secondariesOnLoad = true;
}

designer::SheetSource xfSheetSource(const XfDesign& d, const DesignVariant& variant) {
    designer::SheetSource s;
    s.kind = "TRANSFORMADOR";
    s.program = variant.balancesLosses ? "xfopt" : "xflam";
    s.coreClass = variant.balancesLosses ? 'A' : 'E';
    takeXfDesign(d, s);
    designer::takeDesignedCore(s, d);
    return s;
}

} // namespace xformer
