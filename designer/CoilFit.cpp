/*
 * Lays each winding in whole layers, adds the thicknesses from the tube outwards and compares the
 * sum with the usable window width. The layer length comes first, as the turns per layer of each
 * winding depend on it.
 */
#include "CoilFit.h"

#include <algorithm>
#include <cmath>

#include "EnamelledWire.h"

namespace designer {
namespace {

float stored(double value) {
    return static_cast<float>(value);
}

WindingFit layWinding(const WindingToFit& w, float layerLength, const BobbinAssumptions& bobbin) {
    WindingFit fit;
    fit.turns = w.turns;
    fit.enamelledDiameter = stored(enamelledDiameter(w.bareDiameter));
    const double perLayer = static_cast<double>(layerLength) / fit.enamelledDiameter;
    // A layer length that is a whole number of diameters takes that many
    // turns, not one fewer for the last bits of two 32-bit values divided.
    constexpr double kFloatSlack = 1 + 1e-6;
    // A quotient of 29.99999 becomes 30.00002 and holds 30 turns, while 29.9 still holds 29.
    const double held = perLayer * kFloatSlack;
    // The cap keeps the conversion within a long; a negative layer length gives 0 turns.
    fit.turnsPerLayer = held >= 1 ? static_cast<long>(std::floor(std::min(held, 1e9))) : 0;
    if (fit.turnsPerLayer == 0)
        return fit;
    // Rounds up in whole numbers: 100 turns at 30 a layer give 129 / 30 = 4 layers, with 3
    // insulations between them.
    fit.layers = (w.turns + fit.turnsPerLayer - 1) / fit.turnsPerLayer;
    const double between = fit.layers > 1 ? static_cast<double>(fit.layers - 1) : 0.0;
    fit.build = stored(static_cast<double>(fit.layers) * fit.enamelledDiameter +
                       between * bobbin.layerInsulation);
    return fit;
}

} // namespace

CoilFit fitCoil(std::span<const WindingToFit> windings, CoilWindow window,
                const BobbinAssumptions& bobbin) {
    CoilFit coil;
    coil.window = window;
    coil.layerLength =
        stored(static_cast<double>(window.height) - 2.0 * bobbin.wall - 2.0 * bobbin.endMargin);
    coil.usableWidth = stored(static_cast<double>(window.width) - bobbin.clearance);
    coil.laid = coil.layerLength > 0;
    double build = bobbin.wall;
    for (const WindingToFit& w : windings) {
        coil.windings.push_back(layWinding(w, coil.layerLength, bobbin));
        const WindingFit& fit = coil.windings.back();
        // A winding without turns does not prevent the coil from being laid.
        coil.laid = coil.laid && (fit.turnsPerLayer > 0 || fit.turns == 0);
        build += fit.build;
    }
    // The size is unsigned: without this test, no windings would wrap round to a huge count.
    if (windings.size() > 1)
        build += static_cast<double>(windings.size() - 1) * bobbin.windingInsulation;
    if (!coil.laid)
        return coil;
    coil.coilBuild = stored(build);
    if (window.width > 0)
        coil.widthShare = stored(build / window.width * 100);
    // A share below 100 % may still not fit: a 9.5 mm build in a 10 mm window fills 95 %, but a 1
    // mm clearance leaves 9.
    coil.fits = coil.usableWidth > 0 && coil.coilBuild <= coil.usableWidth;
    return coil;
}

} // namespace designer
