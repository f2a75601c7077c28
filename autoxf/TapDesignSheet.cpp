#include "TapDesignSheet.h"

#include "DesignSheet.h"

namespace autoxf {

std::string tapDesignSheet(const TapDesign& d, const TapVariant& variant) {
    designer::DesignSheet s;
    s.line("AUTOTRANSFORMADOR CON TOMAS - HOJA DE DISEÑO");
    s.line(std::string("Diseño: ") + (d.designName.empty() ? "(sin nombre)" : d.designName));
    s.line(variant.balancesLosses ? "Sección del núcleo ajustada a máximo rendimiento (CLASE A)"
                                  : "Sección del núcleo por la potencia, chapa normal (CLASE E)");
    s.line();
    s.line("DATOS DE ENTRADA");
    s.value("W   potencia de la carga", d.loadPower, "W");
    s.value("B   inducción de trabajo", d.fluxDensity, "kgauss");
    s.value("Ph  pérdidas en el hierro", d.ironLossFactor, "W/kg");
    s.value("Di  densidad de corriente", d.currentDensity, "A/mm2");
    s.value("Fr  frecuencia", d.frequency, "Hz");
    for (int k = 1; k <= kTaps; ++k)
        if (k == 1 || d.tapVoltage[k] > 0)
            s.value("Ee" + std::to_string(k) + " tensión de toma", d.tapVoltage[k], "V");
    s.value("$Cu precio del cobre", d.copperPrice, "$/kg");
    s.value("$Fe precio del hierro", d.ironPrice, "$/kg");
    s.line();
    s.windingTable(d, [](int k) { return "Ee" + std::to_string(k); });
    s.line();
    s.results(d);
    return s.text();
}

} // namespace autoxf
