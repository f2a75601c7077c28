/*
 * Builds the printout of a finished design as one Spanish UTF-8 string: title and variant, inputs,
 * a table of sections, then the results. Everything goes through a local line collector, whose
 * value rows are padded by character count so that accented labels still line up. The design is
 * only read and no electrical value is calculated here, so the calculation chain has to have run
 * before. Rows for unused taps and sections are left out.
 */
#include "DesignSheet.h"

#include "NumberText.h"

namespace autoxf {
namespace {

// Pads UTF-8 text with blanks to `width` characters.
std::string padded(std::string text, std::size_t width) {
    std::size_t chars = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "tensión" counts as
    // 7 characters although it takes 8 bytes. Counting bytes would leave such a row one blank
    // short.
    for (unsigned char c : text)
        chars += (c & 0xC0) != 0x80;
    // The test also guards the unsigned subtraction: text already wider than the column is
    // returned whole, not cut.
    if (chars < width)
        text.append(width - chars, ' ');
    return text;
}

class Sheet {
  public:
    void line(std::string_view text = {}) {
        text_ += text;
        text_ += '\n';
    }
    void value(std::string_view label, float v, std::string_view unit) {
        // Indent and label fill 34 characters, so "B   inducción de trabajo", 26 characters with
        // its indent, gets 8 blanks and the value starts in the 35th column.
        std::string row = padded(std::string("  ").append(label), 34) + console::formatFree(v);
        if (!unit.empty())
            row.append(1, ' ').append(unit);
        line(row);
    }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

} // namespace

std::string tapDesignSheet(const TapDesign& d, const TapVariant& variant) {
    Sheet s;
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
    s.line("BOBINADO            ESPIRAS      DIAMETRO mm    SECCION mm2   RESISTENCIA ohm");
    for (int k = 1; k <= kTaps; ++k) {
        // Sections 1 and 2 print even with zero turns; a higher one needs turns, so an unused
        // section is dropped instead of showing zeros.
        if (k > 2 && d.turns[k] <= 0)
            continue;
        std::string row = padded("  Ee" + std::to_string(k), 18);
        row += console::formatMasked(d.turns[k], "#########.#") + "    ";
        row += console::formatMasked(d.wireDiameter[k], "#######.##") + "    ";
        row += console::formatMasked(d.wireSection[k], "#########.##") + "    ";
        row += console::formatMasked(d.resistance[k], "#########.#####");
        s.line(row);
    }
    s.line();
    s.line("RESULTADOS");
    s.value("Ipr  corriente primario", d.primaryCurrent, "A");
    s.value("Pot  potencia total", d.totalPower, "W");
    s.value("Potencia de cálculo", d.designPower, "W");
    s.value("KFe  peso del hierro", d.ironWeight, "kg");
    s.value("KCu  peso del cobre", d.copperWeight, "kg");
    s.value("SCu  superficie de cobre", d.copperArea, "mm2");
    s.value("SFe  sección del núcleo", d.coreSection, "cm2");
    // Zero or less stands for a core built of columns, which has no lamination number to show; the
    // stack height below prints for both kinds.
    if (d.core.laminationNumber > 0)
        s.value("LAM.Nro  laminación", d.core.laminationNumber, "");
    else
        s.line("  LAM.Nro  laminación              NUCLEO a COLUMNAS");
    s.value("APILADO", d.core.stackHeight, "cm");
    s.value("COSTO", d.cost, "$");
    s.value("Perd.Fe  pérdidas en el hierro", d.ironLoss, "W");
    s.value("Perd.Cu  pérdidas en el cobre", d.copperLoss, "W");
    return s.text();
}

} // namespace autoxf
