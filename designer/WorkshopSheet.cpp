/*
 * Builds the workshop sheet, with its labels in Spanish, as sections and tables of ready text from
 * the plain values of a SheetSource. The helpers at the end work before that: they copy the
 * inputs, windings, core and totals of a computed design into the parts of a source. workshopSheet
 * then formats the source section by section, so the sheet itself computes only a few derived
 * figures such as fill and efficiency. The design must have been weighed and costed before it is
 * copied, or the sheet shows old or zero values.
 */
#include "WorkshopSheetSource.h"

#include <cmath>

#include "EnamelledWire.h"
#include "NumberText.h"
#include "WindingTurns.h"
#include "WireGauge.h"
#include "WorkshopSheetCoil.h"

namespace designer {
namespace {

using console::formatSignificant;

std::string number(double value) {
    return formatSignificant(value);
}

// A dash marks a value the source does not hold, while a held zero is still printed as a number.
std::string heldNumber(const std::optional<float>& value) {
    return value ? number(*value) : "-";
}

// A diameter outside the gauge range gets a dash too, including zero and NaN.
std::string gauge(float diameter) {
    const auto awg = nearestAwg(diameter);
    return awg ? awgText(*awg) : "-";
}

SheetSection heading(const SheetSource& s) {
    // The class is a letter here, not the 1 or 2 of WindingDesign. takeDesignedCore does not set
    // it, so the source needs it from elsewhere; any other letter prints a dash.
    const std::string classText = s.coreClass == 'A' ? "A (sección ajustada a máximo rendimiento)"
                                  : s.coreClass == 'E' ? "E (sección por la potencia, chapa normal)"
                                                       : "-";
    SheetSection section{"",
                         {{"Diseño", s.designName.empty() ? "sin nombre" : s.designName, ""},
                          {"Programa", s.program, ""},
                          {"Clase", classText, ""},
                          {"Fecha", s.dateTime, ""}}};
    if (!s.fileName.empty())
        section.values.push_back({"Archivo", s.fileName, ""});
    return section;
}

SheetTable windingTable(const SheetSource& s) {
    // Titles, units and the cells of each row are matched by position, twelve of each. A new
    // column has to go in at the same place in all three.
    SheetTable table{"BOBINADO",
                     {"Bobinado", "Tensión", "Corriente", "Espiras", "Enteras", "Diámetro", "AWG",
                      "Esmaltado", "Sección", "Largo", "Cobre", "Resistencia"},
                     {"", "V", "A", "", "", "mm", "", "mm", "mm2", "m", "g", "ohm"},
                     {}};
    // The computed turns stand beside the whole ones the winder counts: 212.5 is followed by 212,
    // as halves go to even.
    for (const SheetWinding& w : s.windings)
        table.rows.push_back(
            {w.name, heldNumber(w.voltage), heldNumber(w.current), number(w.turns),
             std::to_string(wholeTurns(w.turns)), number(w.diameter), gauge(w.diameter),
             number(static_cast<float>(enamelledDiameter(w.diameter))), number(w.section),
             heldNumber(w.wireLength), heldNumber(w.copperWeight), number(w.resistance)});
    return table;
}

// `drawing` is filled only for a lamination whose dimensions are known; otherwise it is left as it
// came.
SheetSection coreSection(const SheetCore& c, std::optional<SheetLaminationDrawing>& drawing) {
    SheetSection section{"NÚCLEO", {}};
    auto& v = section.values;
    // Stays 0 for a lamination without dimensions, which leaves out the window area and its fill
    // below.
    double windowArea = 0; // mm2
    if (c.laminationNumber > 0) {
        v.push_back({"LAM.Nro  laminación", std::to_string(c.laminationNumber), ""});
        if (c.dimensions) {
            static constexpr const char* kNames[] = {
                "a  ancho de la rama central", "b  ancho de la ventana", "c  alto de la ventana",
                "d  ancho total (E e I)", "e  alto total (E e I)"};
            // kNames is matched to these values by index, so both must keep the same order and
            // there may be no more values than the five names.
            const auto values = c.dimensions->values();
            SheetLaminationDrawing figure;
            for (std::size_t i = 0; i < values.size(); ++i) {
                // The drawing and the list share this one text, so they cannot show different
                // figures.
                figure.dimensions[i] = number(values[i]);
                v.push_back({kNames[i], figure.dimensions[i], "cm"});
            }
            drawing = figure;
            // The dimensions are in cm, hence the 100: a window of 2 by 5 cm has 1000 mm2.
            windowArea = static_cast<double>(c.dimensions->dimWindowWidth) *
                         c.dimensions->dimWindowHeight * 100;
        }
        v.push_back({"APILADO  altura de la pila", number(c.stackHeight), "cm"});
    } else {
        v.push_back({"LAM.Nro  laminación", "NUCLEO a COLUMNAS", ""});
        if (c.columnWindowWidth)
            v.push_back({"w  ancho de la ventana", number(*c.columnWindowWidth), "mm"});
        v.push_back({"h  alto de la ventana", number(c.columnWindowHeight), "mm"});
        v.push_back({"APILADO  altura de la pila", number(c.stackHeight), "cm"});
        // Without its width the window is as wide as a 3.5th of its height,
        // as the iron weight takes it.
        const double width =
            c.columnWindowWidth ? *c.columnWindowWidth : c.columnWindowHeight / 3.5;
        // For example, a height of 70 mm with no width given is taken as 20 mm wide, an area of
        // 1400 mm2.
        windowArea = width * c.columnWindowHeight;
    }
    v.push_back({"SFe  sección del núcleo", number(c.coreSection), "cm2"});
    v.push_back({"SCu  superficie de cobre", number(c.copperArea), "mm2"});
    // This also keeps the fill from dividing by zero. Copper of 300 mm2 in a window of 1000 mm2
    // prints 30 %.
    if (windowArea > 0) {
        v.push_back({"Superficie de la ventana", number(windowArea), "mm2"});
        v.push_back({"Relleno de la ventana", number(c.copperArea / windowArea * 100), "%"});
    }
    return section;
}

SheetSection performance(const SheetSource& s) {
    const double losses = static_cast<double>(s.ironLoss) + s.copperLoss;
    SheetSection section{"PÉRDIDAS Y RENDIMIENTO",
                         {{"Perd.Fe  pérdidas en el hierro", number(s.ironLoss), "W"},
                          {"Perd.Cu  pérdidas en el cobre", number(s.copperLoss), "W"},
                          {"Pérdidas totales", number(losses), "W"},
                          {"Potencia de la carga", number(s.loadPower), "W"},
                          {"Pot  potencia total", number(s.totalPower), "W"}}};
    auto& v = section.values;
    // Built from the load and the losses on this sheet, not from totalPower, which weighDesign
    // sums with the iron loss held before its last update. A load of 90 W with 10 W of losses
    // gives 90 %.
    const double taken = s.loadPower + losses;
    v.push_back(
        {"Rendimiento a plena carga", taken > 0 ? number(s.loadPower / taken * 100) : "-", "%"});
    // With no iron loss the ratio has no value, so a dash is printed.
    v.push_back({"Relación Perd.Cu / Perd.Fe",
                 s.ironLoss != 0 ? number(static_cast<double>(s.copperLoss) / s.ironLoss) : "-",
                 ""});
    v.push_back({"KFe  peso del hierro", number(s.ironWeight), "kg"});
    v.push_back({"KCu  peso del cobre", number(s.copperWeight), "kg"});
    v.push_back({"Costo del hierro", number(s.ironCost), "$"});
    v.push_back({"Costo del cobre", number(s.copperCost), "$"});
    v.push_back({"COSTO  total", number(s.cost), "$"});
    return section;
}

} // namespace

WorkshopSheet workshopSheet(const SheetSource& source) {
    WorkshopSheet sheet;
    sheet.title = source.kind + " - HOJA DE TALLER";
    sheet.heading = heading(source);
    sheet.inputs.title = "DATOS DE ENTRADA";
    for (const SheetInput& input : source.inputs)
        sheet.inputs.values.push_back({input.label, number(input.value), input.unit});
    sheet.windings = windingTable(source);
    // This call also sets sheet.drawing, through its second argument.
    sheet.core = coreSection(source.core, sheet.drawing);
    sheet.performance = performance(source);
    // Called last, so it receives a sheet whose other sections are already filled.
    addWindingParts(sheet, source);
    return sheet;
}

// Adds to the end of the list, and the sheet prints inputs in list order, so a family's own inputs
// come first only if they were added before this call.
void appendWorkingInputs(std::vector<SheetInput>& inputs, const WindingDesign& d) {
    inputs.push_back({"B   inducción de trabajo", d.fluxDensity, "kgauss"});
    inputs.push_back({"Ph  pérdidas en el hierro", d.ironLossFactor, "W/kg"});
    inputs.push_back({"Di  densidad de corriente", d.currentDensity, "A/mm2"});
    inputs.push_back({"Fr  frecuencia", d.frequency, "Hz"});
}

void appendPrices(std::vector<SheetInput>& inputs, const WindingDesign& d) {
    inputs.push_back({"$Cu precio del cobre", d.copperPrice, "$/kg"});
    inputs.push_back({"$Fe precio del hierro", d.ironPrice, "$/kg"});
}

// `rowNames` is indexed by row number, so it needs an entry for each present row up to 8, with
// index 0 unused. `tapVoltages` may be null, and the windings then hold no tap voltage.
std::vector<SheetWinding> designedWindings(const WindingDesign& d, const WindingRows& rows,
                                           const std::vector<std::string>& rowNames,
                                           const Rows* tapVoltages) {
    std::vector<SheetWinding> windings;
    for (int k = 1; k <= kWindingRows; ++k) {
        // Absent rows are dropped, so a position in the result is not a row number: with row 3
        // absent, row 4 comes third.
        if (!isRowPresent(rows, k))
            continue;
        // Row 1 takes the computed primary current, because WindingRows gives currents only for
        // rows 2 to 8.
        windings.push_back({rowNames[static_cast<std::size_t>(k)], rows.voltage[k],
                            k == 1 ? d.primaryCurrent : rows.current[k], d.turns[k],
                            d.wireDiameter[k], d.wireSection[k], d.wireLength[k],
                            d.windingWeight[k], d.resistance[k],
                            tapVoltages ? std::optional((*tapVoltages)[k]) : std::nullopt});
    }
    return windings;
}

// Copies the core and the totals only. The load power, the class and the column window width are
// not touched, and without that width the sheet derives one from the height.
void takeDesignedCore(SheetSource& source, const WindingDesign& d) {
    SheetCore& core = source.core;
    core.laminationNumber = d.core.laminationNumber;
    // For a core of columns `dimensions` keeps what it held, which does no harm since coreSection
    // does not read it in that case.
    if (d.core.laminationNumber > 0)
        core.dimensions = findLaminationDimensions(d.core.laminationNumber);
    core.stackHeight = d.core.stackHeight;
    core.coreSection = d.coreSection;
    core.copperArea = d.copperArea;
    core.columnWindowHeight = d.core.windowHeight;
    source.ironLoss = d.ironLoss;
    source.copperLoss = d.copperLoss;
    source.totalPower = d.totalPower;
    source.ironWeight = d.ironWeight;
    source.copperWeight = d.copperWeight;
    source.ironCost = d.ironCost;
    source.copperCost = d.copperCost;
    source.cost = d.cost;
}

std::string sheetDateTime(std::time_t when) {
    // localtime_r fills this local struct instead of the shared one of localtime. The text takes
    // 16 characters and its terminator for a four-digit year, which fits the buffer.
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M", &local);
    return text;
}

} // namespace designer
