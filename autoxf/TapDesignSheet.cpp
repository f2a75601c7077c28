#include "TapDesignSheet.h"

#include "DesignSheet.h"

namespace autoxf {

std::string tapDesignSheet(const TapDesign& d, const TapVariant& variant) {
    designer::DesignSheet s;
    s.header("AUTOTRANSFORMADOR CON TOMAS - HOJA DE DISEÑO", d, variant.balancesLosses);
    s.value("W   potencia de la carga", d.loadPower, "W");
    s.commonInputs(d);
    for (int k = 1; k <= kTaps; ++k)
        if (k == 1 || d.tapVoltage[k] > 0)
            s.value("Ee" + std::to_string(k) + " tensión de toma", d.tapVoltage[k], "V");
    s.prices(d);
    s.line();
    s.windingTable(d, [](int k) { return "Ee" + std::to_string(k); });
    s.line();
    s.results(d);
    return s.text();
}

} // namespace autoxf
