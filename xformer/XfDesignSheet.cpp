#include "XfDesignSheet.h"

namespace xformer {

designer::SheetSource xfSheetSource(const XfDesign& d, const DesignVariant& variant) {
    designer::SheetSource s;
    s.kind = "TRANSFORMADOR";
    s.program = variant.balancesLosses ? "xfopt" : "xflam";
    s.coreClass = variant.balancesLosses ? 'A' : 'E';
    s.inputs.push_back({"Ep  tensión del primario", d.primaryVoltage, "V"});
    designer::appendWorkingInputs(s.inputs, d);
    double load = 0;
    for (int k = 1; k <= kSecondaries; ++k) {
        if (k > 1 && d.secondaryVoltage[k] <= 0 && d.secondaryCurrent[k] <= 0)
            continue;
        const std::string n = std::to_string(k);
        s.inputs.push_back({"Es" + n + " tensión del secundario " + n, d.secondaryVoltage[k], "V"});
        s.inputs.push_back(
            {"Is" + n + " corriente del secundario " + n, d.secondaryCurrent[k], "A"});
        load += static_cast<double>(d.secondaryVoltage[k]) * d.secondaryCurrent[k];
    }
    designer::appendPrices(s.inputs, d);
    std::vector<std::string> names{"", "Prim"};
    for (int k = 1; k <= kSecondaries; ++k)
        names.push_back("Sec" + std::to_string(k));
    s.windings = designer::designedWindings(d, XfFamily::windingRows(d), names);
    designer::takeDesignedCore(s, d);
    s.loadPower = load;
    s.secondariesOnLoad = true;
    return s;
}

} // namespace xformer
