#include "XfDesignSheet.h"

#include "DesignSheet.h"

namespace xformer {

std::string xfDesignSheet(const XfDesign& d, const designer::DesignVariant& variant) {
    designer::DesignSheet s;
    s.header("TRANSFORMADOR - HOJA DE DISEÑO", d, variant.balancesLosses);
    s.value("Ep  tensión del primario", d.primaryVoltage, "V");
    s.commonInputs(d);
    for (int k = 1; k <= kSecondaries; ++k) {
        if (k > 1 && d.secondaryVoltage[k] <= 0 && d.secondaryCurrent[k] <= 0)
            continue;
        const std::string n = std::to_string(k);
        s.value("Es" + n + " tensión del secundario " + n, d.secondaryVoltage[k], "V");
        s.value("Is" + n + " corriente del secundario " + n, d.secondaryCurrent[k], "A");
    }
    s.prices(d);
    s.line();
    s.windingTable(
        d, [](int k) { return k == 1 ? std::string("Prio") : "Sec" + std::to_string(k - 1); });
    s.line();
    s.results(d);
    return s.text();
}

} // namespace xformer
