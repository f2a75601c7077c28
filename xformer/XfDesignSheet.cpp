#include "XfDesignSheet.h"

#include "DesignSheet.h"

namespace xformer {

std::string xfDesignSheet(const XfDesign& d, const designer::DesignVariant& variant) {
    designer::DesignSheet s;
    s.line("TRANSFORMADOR - HOJA DE DISEÑO");
    s.line(std::string("Diseño: ") + (d.designName.empty() ? "(sin nombre)" : d.designName));
    s.line(variant.balancesLosses ? "Sección del núcleo ajustada a máximo rendimiento (CLASE A)"
                                  : "Sección del núcleo por la potencia, chapa normal (CLASE E)");
    s.line();
    s.line("DATOS DE ENTRADA");
    s.value("Ep  tensión del primario", d.primaryVoltage, "V");
    s.value("B   inducción de trabajo", d.fluxDensity, "kgauss");
    s.value("Ph  pérdidas en el hierro", d.ironLossFactor, "W/kg");
    s.value("Di  densidad de corriente", d.currentDensity, "A/mm2");
    s.value("Fr  frecuencia", d.frequency, "Hz");
    for (int k = 1; k <= kSecondaries; ++k) {
        if (k > 1 && d.secondaryVoltage[k] <= 0 && d.secondaryCurrent[k] <= 0)
            continue;
        const std::string n = std::to_string(k);
        s.value("Es" + n + " tensión del secundario " + n, d.secondaryVoltage[k], "V");
        s.value("Is" + n + " corriente del secundario " + n, d.secondaryCurrent[k], "A");
    }
    s.value("$Cu precio del cobre", d.copperPrice, "$/kg");
    s.value("$Fe precio del hierro", d.ironPrice, "$/kg");
    s.line();
    s.windingTable(
        d, [](int k) { return k == 1 ? std::string("Prio") : "Sec" + std::to_string(k - 1); });
    s.line();
    s.results(d);
    return s.text();
}

} // namespace xformer
