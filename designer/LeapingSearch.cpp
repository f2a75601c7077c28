#include "LeapingSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "Lamination.h"
#include "PassFormulas.h"

namespace designer {
namespace {

using pass::f32;
using pass::sq;

// The core a pass takes: a lamination of the catalogue (its place among the
// candidates) or a core of columns of a window height; none when nothing fits.
// A core of columns always takes the winding, whatever its window: 0, or the
// lowest 16-bit height for a copper area that is not a number.
struct CoreChoice {
    int candidate = -1;
    bool columns = false;
    std::int16_t windowHeight = 0;
    bool fits() const { return candidate >= 0 || columns; }
    // A core whose window bounds the losses as a proof needs.
    bool hasWindow() const { return windowHeight > 0; }
    bool operator==(const CoreChoice&) const = default;
};

// What does not change from pass to pass of a search.
class SearchFrame {
  public:
    SearchFrame(const WindingDesign& d, const WindingRows& rows)
        : flux_(d.fluxDensity), frequency_(d.frequency), ironLossFactor_(d.ironLossFactor),
          designPower_(d.designPower), primaryVoltage_(rows.voltage[1]),
          columnCore_(d.designPower >= 8000) {
        for (int k = 1; k <= kWindingRows; ++k) {
            voltage_[k] = rows.voltage[k];
            present_[k] = isRowPresent(rows, k);
            diameter2_[k] = sq(d.wireDiameter[k]);
            roundWire_[k] = pass::roundWireSection(d.wireDiameter[k]);
            current2_[k] = sq(rows.current[k]);
        }
        // A row adds nothing to a sum when its term is 0 whatever the pass:
        // no turns (no voltage, and a finite factor) in the copper area, no
        // resistance (not present, a finite current) in the series loss.
        // Such rows are left out of the sums (adding 0 changes no sum); a
        // section whose turns per volt are not a number takes them all.
        for (int k = 1; k <= kWindingRows; ++k) {
            if (present_[k])
                presentRows_[presentCount_++] = k;
            if (voltage_[k] != 0 || present_[k] || !std::isfinite(diameter2_[k]))
                areaRows_[areaCount_++] = k;
            else if (idleRow_ == 0)
                idleRow_ = k;
            if (k >= 2 && (present_[k] || !std::isfinite(current2_[k])))
                seriesRows_[seriesCount_++] = k;
        }
        // The rows the design power allows, in the order of preference.
        for (const LaminationRow* row : laminationsByPreference()) {
            if (row->powerMin <= d.designPower && d.designPower <= row->powerMax)
                candidates_[candidateCount_++] = row;
        }
    }

    void turns(float section, Rows& n) const {
        const float perVolt = pass::turnsPerVolt(section, flux_, frequency_);
        for (int k = 1; k <= kWindingRows; ++k)
            n[k] = pass::turns(voltage_[k], perVolt);
    }
    float copperArea(const Rows& n) const {
        double area = 0;
        if (idleRow_ != 0 && std::isnan(n[idleRow_])) {
            for (int k = 1; k <= kWindingRows; ++k)
                area += diameter2_[k] * n[k];
            return f32(area);
        }
        for (int i = 0; i < areaCount_; ++i)
            area += diameter2_[areaRows_[i]] * n[areaRows_[i]];
        return f32(area);
    }
    CoreChoice core(float copperArea) const {
        CoreChoice c;
        if (columnCore_) {
            c.columns = true;
            c.windowHeight = pass::columnWindowHeight(copperArea);
            return c;
        }
        for (int i = 0; i < candidateCount_; ++i)
            if (0 <= copperArea && copperArea <= candidates_[i]->copperAreaMax) {
                c.candidate = i;
                c.windowHeight = candidates_[i]->windowHeight;
                return c;
            }
        return c;
    }
    // The catalogue's iron loss for a lamination at this section.
    float catalogueIronLoss(const CoreChoice& c, float section) const {
        return pass::ironLoss(pass::catalogueIronWeight(*candidates_[c.candidate], section),
                              ironLossFactor_);
    }
    // The copper loss of windings of `n` turns over a core of side
    // `coreSide`, with the iron loss held from before.
    float copperLoss(const Rows& n, double coreSide, const CoreChoice& c,
                     float heldIronLoss) const {
        const std::array<double, kWindingRows + 1>& depthPerTurn = depthsPerTurn(c.windowHeight);
        double previousSide = coreSide;
        Rows resistance{};
        for (int i = 0; i < presentCount_; ++i) {
            const int k = presentRows_[i];
            const float side = pass::meanTurnSide(depthPerTurn[k], n[k], previousSide);
            previousSide = side;
            const float wireLength = pass::wireLength(pass::meanTurnLength(side), n[k]);
            resistance[k] = pass::resistance(wireLength, roundWire_[k]);
        }
        double series = 0;
        for (int i = 0; i < seriesCount_; ++i)
            series += current2_[seriesRows_[i]] * resistance[seriesRows_[i]];
        const float seriesLoss = f32(series);
        const float primaryCurrent =
            pass::primaryCurrent(designPower_, seriesLoss, heldIronLoss, primaryVoltage_);
        return pass::copperLoss(primaryCurrent, resistance[1], seriesLoss);
    }
    float ironLoss(float section, const CoreChoice& c) const {
        return pass::ironLoss(pass::ironWeight(section, pass::windowHeightCm(c.windowHeight)),
                              ironLossFactor_);
    }
    bool columnCore() const { return columnCore_; }

  private:
    // d^2 / h of each row for a window height, the first factor of a row's
    // depth; most passes of a search share one height, so it is kept.
    const std::array<double, kWindingRows + 1>& depthsPerTurn(std::int16_t windowHeight) const {
        if (windowHeight != depthHeight_) {
            const double h = windowHeight;
            for (int k = 1; k <= kWindingRows; ++k)
                depthPerTurn_[k] = diameter2_[k] / h;
            depthHeight_ = windowHeight;
        }
        return depthPerTurn_;
    }

    double flux_, frequency_, ironLossFactor_, designPower_, primaryVoltage_;
    bool columnCore_;
    Rows voltage_{};
    std::array<bool, kWindingRows + 1> present_{};
    std::array<double, kWindingRows + 1> diameter2_{}, roundWire_{}, current2_{};
    std::array<int, kWindingRows> presentRows_{}, areaRows_{}, seriesRows_{};
    int presentCount_ = 0, areaCount_ = 0, seriesCount_ = 0;
    int idleRow_ = 0; // a row left out of the copper area, 0 when none is
    std::array<const LaminationRow*, 17> candidates_{};
    int candidateCount_ = 0;
    mutable std::int16_t depthHeight_ = -1;
    mutable std::array<double, kWindingRows + 1> depthPerTurn_{};
};

double distanceFromBalance(float lossRatio) {
    return std::fabs(static_cast<double>(lossRatio) - 1);
}

// The walk's next section.
float nextSection(float section, int direction) {
    return f32(static_cast<double>(section) + 0.1 * direction);
}

// As std::frexp's exponent and std::ldexp(1.0, e), from the bits, for the
// many leaps of a search.
int binaryExponent(float v) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    const int biased = static_cast<int>(bits >> 23 & 0xff);
    if (biased == 0 || biased == 0xff) {
        int exponent = 0;
        std::frexp(v, &exponent);
        return exponent;
    }
    return biased - 126;
}
double powerOfTwo(int exponent) {
    if (exponent < -1022 || exponent > 1023)
        return std::ldexp(1.0, exponent);
    return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 1023) << 52);
}

// A count of passes from a ratio of doubles, which may be NaN, infinite or
// past any search: whole, from 0 to `most` (converting a double outside the
// range of a long is undefined).
long passCount(double passes, double most = 1e6) {
    if (!(passes > 0))
        return 0;
    return static_cast<long>(std::min(passes, most));
}

// The walk's section `steps` passes on. Between two powers of two the 32-bit
// sections are evenly spaced and 0.1 (a double that is nowhere near a half
// of that spacing) always rounds to the same number of spaces, so the walk
// there moves by one fixed step, exactly; it is taken one by one only near a
// power of two, where the spacing changes.
float advance(float section, int direction, long steps) {
    while (steps > 0) {
        const float next = nextSection(section, direction);
        // A section so large that 0.1 is lost in its rounding (or infinite)
        // stays where it is, pass after pass.
        if (next == section || !std::isfinite(next))
            return next;
        const int exponent = binaryExponent(next); // next is in [2^(exponent-1), 2^exponent)
        const double bottom = powerOfTwo(exponent - 1), top = 2 * bottom;
        const double spacing = powerOfTwo(exponent - 24);
        const double step = direction * spacing * std::nearbyint(0.1 / spacing);
        // Whole steps that keep two steps clear of either power; none where
        // the step is lost in the rounding from `next` on.
        const double room = direction > 0 ? top - next : next - bottom;
        const long even = step == 0 ? 0 : passCount(room / std::fabs(step), 1e15) - 2;
        const long taken = std::clamp(even, 0L, steps - 1);
        section = f32(static_cast<double>(next) + static_cast<double>(taken) * step);
        steps -= taken + 1;
    }
    return section;
}

// One pass as the search sees it, with what a proof from it takes again:
// its turns, its core's side and, on a lamination, the catalogue's iron loss.
struct Pass {
    CoreChoice core;
    float copperLoss = 0, ironLoss = 0, lossRatio = 0;
    Rows turns{};
    double coreSide = 0;
    float catalogueIronLoss = 0;
};

// The pass at `section`; for a core of columns the iron loss the pass before left.
Pass evaluate(const SearchFrame& frame, float section, float previousIronLoss) {
    Pass p;
    frame.turns(section, p.turns);
    p.core = frame.core(frame.copperArea(p.turns));
    if (!p.core.fits())
        return p;
    p.coreSide = pass::coreSide(section);
    if (!frame.columnCore())
        p.catalogueIronLoss = frame.catalogueIronLoss(p.core, section);
    const float held = frame.columnCore() ? previousIronLoss : p.catalogueIronLoss;
    p.copperLoss = frame.copperLoss(p.turns, p.coreSide, p.core, held);
    p.ironLoss = frame.ironLoss(section, p.core);
    p.lossRatio = pass::lossRatio(p.copperLoss, p.ironLoss);
    return p;
}

// How far a ratio is short of the band's edge the walk goes toward; below 0
// past it.
double gapToBand(double ratio, int direction) {
    return direction > 0 ? ratio - 1.05 : 0.95 - ratio;
}

// True when no pass at a section from the one of `from` to `far` (each
// following a pass in that range) would stop the walk going in `direction`
// on the core of `from`; then `nearest` is at most as far from balance as any
// of them. Each of the pass's operations rounds monotonically, so the losses
// of every section between are bounded by running them on the ends: going
// up, the copper loss is least with the turns of the largest section (`far`)
// over the side and the held iron loss of the smallest (`from`), and the iron
// loss is greatest at the largest; going down, the same mix gives the
// greatest copper loss and, at the smallest section, the least iron loss.
// Only the bound on the side of the band the walk goes toward is needed: the
// other one cannot end the walk (the ratio stays above 1 going up, at most 1
// going down). A core of columns may change its window height within the
// range: the height falls as the section grows (the copper area does), and
// with a lower window the copper loss only rises and the iron loss only
// falls, so the heights at the two ends bound both losses as the sections do.
// `boundGap` is the gap to the band of the bound, NaN when the core changes
// in the range (for columns: when either end has no window).
bool provesNoStop(const SearchFrame& frame, const Pass& from, float fromSection, float far,
                  int direction, double& nearest, double& boundGap) {
    boundGap = NAN;
    Rows farTurns;
    frame.turns(far, farTurns);
    const CoreChoice farCore = frame.core(frame.copperArea(farTurns));
    const bool columns = frame.columnCore();
    if (columns ? !from.core.hasWindow() || !farCore.hasWindow() : farCore != from.core)
        return false;
    // Going up `from` has the taller window, going down `far` has: the
    // iron loss at `far` takes the window of `from`, the one `from` held
    // (for columns) the window of `far`.
    const float ironLoss = frame.ironLoss(far, from.core);
    const float held = !columns               ? from.catalogueIronLoss
                       : farCore == from.core ? from.ironLoss
                                              : frame.ironLoss(fromSection, farCore);
    const float copperLoss = frame.copperLoss(farTurns, from.coreSide, from.core, held);
    const float ratio = pass::lossRatio(copperLoss, ironLoss);
    boundGap = gapToBand(ratio, direction);
    const bool proved = direction > 0 ? copperLoss > ironLoss && ratio >= 1.05f
                                      : !(copperLoss > ironLoss) && ratio <= 0.95f;
    if (proved)
        nearest = distanceFromBalance(ratio);
    return proved;
}

} // namespace

BalanceResult leapingSearch(WindingDesign& d, const WindingRows& rows,
                            const std::function<void()>& recompute, BalanceLimits limits) {
    // The first pass is the one `d` holds; `d` is left alone until the end.
    if (d.noLaminationFits)
        return {BalanceEnd::NoLaminationFits, 1};
    if (isBalanced(d.lossRatio))
        return {BalanceEnd::Balanced, 1};
    const SearchFrame frame(d, rows);

    // A pass of the walk by its number (0 the first) and sections.
    struct Place {
        long index;
        float section, previousSection;
    };
    Place at{0, d.coreSection, 0};
    Pass pass{frame.core(d.copperArea), d.copperLoss, d.ironLoss, d.lossRatio};
    frame.turns(at.section, pass.turns);
    pass.coreSide = pass::coreSide(at.section);
    if (pass.core.candidate >= 0)
        pass.catalogueIronLoss = frame.catalogueIronLoss(pass.core, at.section);
    Place nearest = at;
    double nearestDistance = distanceFromBalance(pass.lossRatio);
    double leaptDistance = HUGE_VAL; // the least a pass leapt over may be from balance

    // Makes in `d` the pass the walk computes at `place`.
    auto make = [&](const Place& place) {
        if (place.index == 0)
            return;
        if (frame.columnCore() && place.index > 1) {
            Rows n;
            frame.turns(place.previousSection, n);
            d.ironLoss = frame.ironLoss(place.previousSection, frame.core(frame.copperArea(n)));
        }
        d.coreSection = place.section;
        recompute();
    };
    auto stop = [&](BalanceEnd why) -> BalanceResult {
        if (leaptDistance <= nearestDistance) // a pass leapt over might be the one to keep
            return searchBalance(
                d, [&](WindingDesign&) { recompute(); }, [] {}, limits);
        make(nearestDistance < distanceFromBalance(pass.lossRatio) ? nearest : at);
        return {why, at.index + 1};
    };

    int lastDirection = 0;
    // How fast the bound of the last proof tried came nearer the band per
    // pass leapt; 0 before any.
    double boundFallPerPass = 0;
    Place before = at; // the pass evaluated before this one, and its ratio
    float beforeRatio = pass.lossRatio;
    for (;;) {
        const double distance = distanceFromBalance(pass.lossRatio);
        if (distance < nearestDistance) {
            nearest = at;
            nearestDistance = distance;
        }
        const int direction = pass.copperLoss > pass.ironLoss ? 1 : -1;
        if (lastDirection != 0 && direction != lastDirection)
            return stop(BalanceEnd::Oscillating);
        if (nextSection(at.section, direction) <= 0.1f)
            return stop(BalanceEnd::SectionTooSmall);
        if (at.index + 1 >= limits.maxPasses)
            return stop(BalanceEnd::PassLimit);
        lastDirection = direction;

        // Leap over the passes after this one up to the one before the
        // target, when none of them can stop the walk. The target is a little
        // short of where the bound of the proof, falling as in the last one
        // tried, would reach the band; before any proof, of where the ratio
        // would, going on as from the pass before (from the first pass: as
        // the inverse square of the section). A leap not proved is
        // shortened by the same rule, at least halved from the third try on;
        // where the core changes, halved.
        Place next{at.index + 1, nextSection(at.section, direction), at.section};
        const double gap = gapToBand(pass.lossRatio, direction);
        auto leapFromFall = [&] { return passCount(0.9 * gap / boundFallPerPass); };
        long leap;
        if (at.index == 0) {
            // Each pass moves the ratio's logarithm by about 0.2 / section.
            const double edge = direction > 0 ? 1.05 : 0.95;
            const double passesToBand =
                std::fabs(std::log(pass.lossRatio / edge)) / (0.2 / at.section);
            leap = std::isnan(passesToBand) ? 2 : passCount(0.75 * passesToBand);
        } else if (boundFallPerPass > 0) {
            leap = leapFromFall();
        } else {
            const double edge = direction > 0 ? 1.05 : 0.95;
            const double perPass = (static_cast<double>(beforeRatio) - pass.lossRatio) /
                                   static_cast<double>(at.index - before.index);
            const double passesToBand = (pass.lossRatio - edge) / perPass;
            leap = perPass * direction > 0 ? passCount(0.75 * passesToBand)
                                           : 2 * (at.index - before.index);
        }
        for (int tries = 1; leap >= 2; ++tries) {
            const long target = std::min(at.index + leap, limits.maxPasses - 1);
            if (target < at.index + 2)
                break;
            // The last pass leapt over, then the target.
            const float lastLeapt = advance(next.section, direction, target - 1 - next.index);
            const Place run{target, nextSection(lastLeapt, direction), lastLeapt};
            // Passes that would stop for the section are not leapt over.
            const bool sectionsStayAbove = direction > 0 || run.section > 0.1f;
            double leaptNearest = 0, boundGap = NAN;
            const bool proved =
                sectionsStayAbove && provesNoStop(frame, pass, at.section, run.previousSection,
                                                  direction, leaptNearest, boundGap);
            if (std::isfinite(boundGap) && boundGap < gap)
                boundFallPerPass = (gap - boundGap) / static_cast<double>(target - at.index);
            if (proved) {
                leaptDistance = std::min(leaptDistance, leaptNearest);
                next = run;
                break;
            }
            if (!std::isfinite(boundGap)) {
                // The core changes within the run, once, as the copper area
                // moves one way: leap to the last pass on this core.
                long same = 0, other = target - 1 - at.index;
                while (other - same > 1) {
                    const long middle = same + (other - same) / 2;
                    Rows n;
                    frame.turns(advance(next.section, direction, middle - 1), n);
                    (frame.core(frame.copperArea(n)) == pass.core ? same : other) = middle;
                }
                if (same + 1 < leap) {
                    leap = same + 1;
                    continue;
                }
            }
            const long shorter = std::isfinite(boundGap) && boundFallPerPass > 0
                                     ? std::min(leapFromFall(), target - at.index - 1)
                                     : leap / 2;
            leap = tries >= 2 ? std::min(shorter, leap / 2) : shorter;
        }
        const bool leapt = next.index > at.index + 1;

        float previousIronLoss = pass.ironLoss;
        if (leapt && frame.columnCore()) {
            Rows n; // the window height may have changed on the way
            frame.turns(next.previousSection, n);
            previousIronLoss =
                frame.ironLoss(next.previousSection, frame.core(frame.copperArea(n)));
        }
        const Pass reached = evaluate(frame, next.section, previousIronLoss);
        if (!reached.core.fits()) {
            // The walk's record then holds this pass up to the core, and the
            // rest of the pass before.
            make({next.index - 1, next.previousSection, 0});
            d.coreSection = next.section;
            recompute();
            return {BalanceEnd::NoLaminationFits, next.index + 1};
        }
        before = at;
        beforeRatio = pass.lossRatio;
        at = next;
        pass = reached;
        if (isBalanced(pass.lossRatio)) {
            make(at);
            return {BalanceEnd::Balanced, at.index + 1};
        }
    }
}

} // namespace designer
