/*
 * Fills the parts of a workshop sheet that concern laying the coil: taps, secondaries on load,
 * layers, fit, assumptions and the figures for the coil's drawing. `addWindingParts` computes one
 * `CoilFit` from the source's windings, core and bobbin; the layer table, fit section and drawing
 * all read it, so their figures agree. The tap and load tables come from the windings alone and
 * are absent when they do not apply. Fit results are matched to `SheetSource::windings` by index,
 * so both must keep the same order.
 */
#include "WorkshopSheetCoil.h"

#include <cmath>

#include "CoilFit.h"
#include "LoadVoltage.h"
#include "NumberText.h"
#include "WindingTurns.h"

namespace designer {
namespace {

// Infinite and NaN results become "-", the same mark the tables use for a missing value.
std::string number(double value) {
    return std::isfinite(value) ? console::formatSignificant(value) : "-";
}

std::vector<long> sectionTurns(const SheetSource& s) {
    std::vector<long> turns;
    for (const SheetWinding& w : s.windings)
        turns.push_back(wholeTurns(w.turns));
    return turns;
}

std::optional<SheetTable> tapTable(const SheetSource& s) {
    // `taps` is read at each tapped winding's own index, so `tapTurns` gets the turns of all
    // sections, tapped or not.
    const std::vector<long> taps = tapTurns(sectionTurns(s));
    SheetTable table{"TOMAS", {"Toma", "Tensión", "Espira"}, {"", "V", ""}, {}};
    for (std::size_t i = 0; i < s.windings.size(); ++i)
        if (const auto& voltage = s.windings[i].tapVoltage)
            table.rows.push_back({s.windings[i].name, number(*voltage), std::to_string(taps[i])});
    if (table.rows.empty())
        return std::nullopt;
    return table;
}

std::optional<SheetTable> onLoadTable(const SheetSource& s) {
    // The size check also guards `front()` below and drops the table for a lone primary.
    if (!s.secondariesOnLoad || s.windings.size() < 2)
        return std::nullopt;
    SheetTable table{"TENSIÓN EN CARGA",
                     {"Bobinado", "Nominal", "En carga", "Regulación"},
                     {"", "V", "V", "%"},
                     {}};
    const SheetWinding& primary = s.windings.front();
    for (std::size_t k = 1; k < s.windings.size(); ++k) {
        const SheetWinding& w = s.windings[k];
        std::vector<std::string> row{w.name, w.voltage ? number(*w.voltage) : "-", "-", "-"};
        // One missing voltage or current, in the primary or in this secondary, keeps the row but
        // leaves "-" in its last two columns.
        if (w.voltage && w.current && primary.voltage && primary.current) {
            const SecondaryOnLoad load =
                secondaryOnLoad(*w.voltage, *w.current, w.resistance, *primary.voltage,
                                *primary.current, primary.resistance);
            row[2] = number(load.voltage);
            row[3] = number(load.regulation);
        }
        table.rows.push_back(row);
    }
    return table;
}

// A lamination number without dimensions gives an empty window, whose figures `fitSection` prints
// as "-"; a core of columns gets its window from the copper area alone.
CoilWindow fitWindow(const SheetCore& c) {
    if (c.laminationNumber > 0)
        return c.dimensions ? laminationWindow(*c.dimensions) : CoilWindow{};
    return columnCoreWindow(c.copperArea);
}

// Turns are rounded by `wholeTurns` just as for the taps, so both tables start from the same whole
// turns.
CoilFit coilFit(const SheetSource& s) {
    std::vector<WindingToFit> windings;
    for (const SheetWinding& w : s.windings)
        windings.push_back({wholeTurns(w.turns), w.diameter});
    return fitCoil(windings, fitWindow(s.core), s.bobbin);
}

SheetTable layerTable(const SheetSource& s, const CoilFit& fit) {
    SheetTable table{"CAPAS",
                     {"Bobinado", "Enteras", "Esmaltado", "Espiras/capa", "Capas", "Espesor"},
                     {"", "", "mm", "", "", "mm"},
                     {}};
    for (std::size_t i = 0; i < fit.windings.size(); ++i) {
        const WindingFit& w = fit.windings[i];
        // When not even one turn goes in a layer, the layer count and the build mean nothing and
        // show "-".
        const bool laid = w.turnsPerLayer > 0;
        table.rows.push_back({s.windings[i].name, std::to_string(w.turns),
                              number(w.enamelledDiameter), std::to_string(w.turnsPerLayer),
                              laid ? std::to_string(w.layers) : "-", laid ? number(w.build) : "-"});
    }
    return table;
}

// What the coil leaves of the usable width, or lacks of it.
double spareWidth(const CoilFit& fit) {
    // Negative when the coil is too thick: 20 mm usable and 23.5 mm of coil give -3.5, shown
    // without its sign because the words "Falta" or "falta" already tell it.
    return static_cast<double>(fit.usableWidth) - fit.coilBuild;
}

SheetSection fitSection(const CoilFit& fit) {
    const double spare = spareWidth(fit);
    // A lamination the catalogue does not have (a damaged file's) has no window.
    const bool known = fit.window.width > 0 && fit.window.height > 0;
    // Blanks the window's own figures only; those of the coil depend on `fit.laid` instead.
    auto ofWindow = [&](double value) { return known ? number(value) : "-"; };
    return {"BOBINA EN LA VENTANA",
            {{"Alto de la ventana", ofWindow(fit.window.height), "mm"},
             {"Ancho de la ventana", ofWindow(fit.window.width), "mm"},
             {"Largo útil de una capa", ofWindow(fit.layerLength), "mm"},
             {"Espesor de la bobina", fit.laid ? number(fit.coilBuild) : "-", "mm"},
             {"Ancho disponible", ofWindow(fit.usableWidth), "mm"},
             {fit.fits ? "Sobra en el ancho" : "Falta en el ancho",
              fit.laid ? number(std::fabs(spare)) : "-", "mm"},
             {"Ancho de la ventana ocupado", fit.laid ? number(fit.widthShare) : "-", "%"},
             {"Bobina en la ventana", fit.fits ? "cabe" : "NO CABE", ""}}};
}

// The last row is fixed wording, not a value taken from `b`.
SheetSection assumptionSection(const BobbinAssumptions& b) {
    return {"SUPUESTOS",
            {{"Pared del carrete (tubo y alas)", number(b.wall), "mm"},
             {"Margen en cada extremo de capa", number(b.endMargin), "mm"},
             {"Aislación entre capas", number(b.layerInsulation), "mm"},
             {"Aislación entre bobinados", number(b.windingInsulation), "mm"},
             {"Holgura en el ancho de la ventana", number(b.clearance), "mm"},
             {"Diámetro esmaltado", "grado 2, máximo", ""}}};
}

SheetCoilDrawing coilDrawing(const SheetSource& s, const CoilFit& fit) {
    const BobbinAssumptions& b = s.bobbin;
    // The initialisers are positional, so they must follow the field order of `SheetCoilDrawing`.
    // Lengths go in as plain numbers for the page to scale, beside texts ready to print; the bands
    // and the free text are filled in below.
    SheetCoilDrawing drawing{fit.window.width,
                             fit.window.height,
                             b.wall,
                             b.endMargin,
                             b.windingInsulation,
                             b.clearance,
                             {},
                             fit.coilBuild,
                             fit.fits,
                             "ventana " + number(fit.window.height) + " x " +
                                 number(fit.window.width) + " mm (alto x ancho)",
                             "ocupa " + number(fit.widthShare) +
                                 " % del ancho: " + (fit.fits ? "cabe" : "NO CABE"),
                             {}};
    // The page stacks the bands from the bobbin's tube outwards, so the first winding lies
    // innermost.
    for (std::size_t i = 0; i < fit.windings.size(); ++i)
        drawing.bands.push_back(
            {s.windings[i].name, fit.windings[i].build, number(fit.windings[i].build) + " mm"});
    const double spare = spareWidth(fit);
    drawing.freeText = (fit.fits ? "sobra " : "falta ") + number(std::fabs(spare)) + " mm";
    return drawing;
}

} // namespace

void addWindingParts(WorkshopSheet& sheet, const SheetSource& source) {
    sheet.taps = tapTable(source);
    sheet.onLoad = onLoadTable(source);
    const CoilFit fit = coilFit(source);
    sheet.layers = layerTable(source, fit);
    sheet.fit = fitSection(fit);
    sheet.assumptions = assumptionSection(source.bobbin);
    // The page divides by a reach that starts from the window's width, so a zero width must not
    // get there. An unset `coil` makes the page skip the drawing.
    if (fit.laid && fit.window.width > 0)
        sheet.coil = coilDrawing(source, fit);
}

} // namespace designer
