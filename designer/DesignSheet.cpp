/*
 * Builds the printable sheet by appending finished lines to one growing text, so the order of the
 * calls is the order on paper. Labelled values and table rows are padded by characters, not bytes,
 * because the Spanish labels hold accented letters in UTF-8. Nothing is computed here: the figures
 * come from the design as it stands and are only formatted.
 */
#include "DesignSheet.h"

#include "NumberText.h"

namespace designer {
namespace {

// Pads UTF-8 text with blanks to `width` characters.
std::string padded(std::string text, std::size_t width) {
    std::size_t chars = 0;
    for (unsigned char c : text)
        chars += (c & 0xC0) != 0x80;
    if (chars < width)
        text.append(width - chars, ' ');
    return text;
}

} // namespace

void DesignSheet::line(std::string_view text) {
    text_ += text;
    text_ += '\n';
}

void DesignSheet::value(std::string_view label, float v, std::string_view unit) {
    // A label that fills the 34 characters is not cut; it pushes its value to the right.
    std::string row = padded(std::string("  ").append(label), 34) + console::formatFree(v);
    if (!unit.empty())
        row.append(1, ' ').append(unit);
    line(row);
}

void DesignSheet::header(std::string_view title, const WindingDesign& d, bool balanced) {
    line(title);
    line(std::string("Diseño: ") + (d.designName.empty() ? "(sin nombre)" : d.designName));
    line(balanced ? "Sección del núcleo ajustada a máximo rendimiento (CLASE A)"
                  : "Sección del núcleo por la potencia, chapa normal (CLASE E)");
    line();
    line("DATOS DE ENTRADA");
}

void DesignSheet::commonInputs(const WindingDesign& d) {
    value("B   inducción de trabajo", d.fluxDensity, "kgauss");
    value("Ph  pérdidas en el hierro", d.ironLossFactor, "W/kg");
    value("Di  densidad de corriente", d.currentDensity, "A/mm2");
    value("Fr  frecuencia", d.frequency, "Hz");
}

void DesignSheet::prices(const WindingDesign& d) {
    value("$Cu precio del cobre", d.copperPrice, "$/kg");
    value("$Fe precio del hierro", d.ironPrice, "$/kg");
}

void DesignSheet::windingTable(const WindingDesign& d,
                               const std::function<std::string(int)>& rowName) {
    line("BOBINADO            ESPIRAS      DIAMETRO mm    SECCION mm2   RESISTENCIA ohm");
    for (int k = 1; k <= kWindingRows; ++k) {
        // Rows are numbered from 1, and the number passed to `rowName` is the design's own, so
        // skipping an unused row does not renumber those after it.
        if (k > 2 && d.turns[k] <= 0)
            continue;
        std::string row = padded("  " + rowName(k), 18);
        row += console::formatMasked(d.turns[k], "#########.#") + "    ";
        row += console::formatMasked(d.wireDiameter[k], "#######.##") + "    ";
        row += console::formatMasked(d.wireSection[k], "#########.##") + "    ";
        row += console::formatMasked(d.resistance[k], "#########.#####");
        line(row);
    }
}

void DesignSheet::results(const WindingDesign& d) {
    line("RESULTADOS");
    value("Ipr  corriente primario", d.primaryCurrent, "A");
    value("Pot  potencia total", d.totalPower, "W");
    value("Potencia de cálculo", d.designPower, "W");
    value("KFe  peso del hierro", d.ironWeight, "kg");
    value("KCu  peso del cobre", d.copperWeight, "kg");
    value("SCu  superficie de cobre", d.copperArea, "mm2");
    value("SFe  sección del núcleo", d.coreSection, "cm2");
    // A lamination number of zero or less means a core of columns, which has no number to print.
    if (d.core.laminationNumber > 0)
        value("LAM.Nro  laminación", d.core.laminationNumber, "");
    else
        line("  LAM.Nro  laminación              NUCLEO a COLUMNAS");
    value("APILADO", d.core.stackHeight, "cm");
    value("COSTO", d.cost, "$");
    value("Perd.Fe  pérdidas en el hierro", d.ironLoss, "W");
    value("Perd.Cu  pérdidas en el cobre", d.copperLoss, "W");
}

} // namespace designer
