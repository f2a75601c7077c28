#include "LeapingSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <new>

#include "HalfEven.h"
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

// Whether the 32-bit value of `bits` lies from `low` to `high`, two positive
// numbers, in one comparison: positive values are ordered as their bits are,
// and negative ones and NaNs (with the sign bit, or above the infinity)
// fall outside as unsigned numbers.
bool bitsWithin(std::uint32_t bits, float low, float high) {
    const auto from = std::bit_cast<std::uint32_t>(low), to = std::bit_cast<std::uint32_t>(high);
    return bits - from <= to - from;
}

// What does not change from pass to pass of a search.
class SearchFrame {
  public:
    SearchFrame(const WindingDesign& d, const WindingRows& rows)
        : flux_(d.fluxDensity), frequency_(d.frequency), ironLossFactor_(d.ironLossFactor),
          designPower_(d.designPower), primaryVoltage_(rows.voltage[1]),
          columnCore_(d.designPower >= 8000), voltage_(rows.voltage),
          candidates_(laminationsAllowedAt(d.designPower)) {
        // The resistances bound a run tightly (see provesNoStop) for inputs
        // within which every 32-bit value of a row's resistance is a normal
        // number (so that each rounding is a relative error of at most
        // 2^-24) for sections from 0.1 to 2^20 cm2 and windows from 1 mm:
        // turns per volt from 2^-36 to 2^38, turns from 2^-56 to 2^55, wires
        // from 2^-7 to 2^6 mm (the primary of 50 kW from a tap of 15 V is 39
        // mm thick), wire lengths up to 2^118, resistances from 2^-80 to
        // 2^126. A series row's current squared is 0 or at least 2^-40, so
        // that the series loss is 0 or a normal number.
        // The tests are joined with `&`, not `&&`: each is a comparison
        // with no effect, and a design's rows take them all alike, so a
        // branch for each would only cost.
        const double fluxFrequency = flux_ * frequency_;
        bool ordinary = (0x1p-20 <= fluxFrequency) & (fluxFrequency <= 0x1p30) &
                        (0x1p-20 <= primaryVoltage_) & std::isfinite(designPower_) &
                        (designPower_ >= 0) & (ironLossFactor_ >= 0);
        for (int k = 1; k <= kWindingRows; ++k) {
            const float voltage = rows.voltage[k];
            const bool present = isRowPresent(rows, k);
            const double diameter2 = sq(d.wireDiameter[k]), current2 = sq(rows.current[k]);
            diameter2_[k] = diameter2;
            current2_[k] = current2;
            if (present) {
                roundWire_[k] = pass::roundWireSection(d.wireDiameter[k]);
                resistanceFactor_[k] = pass::resistanceFactor(roundWire_[k]);
                presentRows_[presentCount_++] = k;
                // A wire's diameter (and a current) squared in double is
                // exact, so its square lies within powers of two where its
                // size lies within their square roots.
                const std::uint32_t v = std::bit_cast<std::uint32_t>(voltage);
                const std::uint32_t di = std::bit_cast<std::uint32_t>(d.wireDiameter[k]) << 1;
                const std::uint32_t c = std::bit_cast<std::uint32_t>(rows.current[k]) << 1;
                ordinary &= ((v << 1 == 0) | bitsWithin(v, 0x1p-20f, 0x1p17f)) &
                            bitsWithin(di >> 1, 0x1p-7f, 0x1p6f) &
                            ((c == 0) | bitsWithin(c >> 1, 0x1p-20f, 0x1p20f));
            }
            // A series row not wound adds nothing to the series loss only
            // where its current squared is finite.
            if (k >= 2 && !present && !std::isfinite(current2))
                ordinary = false;
        }
        ordinaryRows_ = ordinary;
        ordinaryLosses_ = ordinaryRows_ && !columnCore_ && 0x1p-20 <= ironLossFactor_ &&
                          ironLossFactor_ <= 0x1p20;
    }

    void turns(float section, Rows& n) const {
        const float perVolt = pass::turnsPerVolt(section, flux_, frequency_);
        for (int k = 1; k <= kWindingRows; ++k)
            n[k] = pass::turns(voltage_[k], perVolt);
    }
    // Over every row, as the design's own step sums it.
    float copperArea(const Rows& n) const {
        double area = 0;
        for (int k = 1; k <= kWindingRows; ++k)
            area += diameter2_[k] * n[k];
        return f32(area);
    }
    CoreChoice core(float copperArea) const {
        CoreChoice c;
        if (columnCore_) {
            c.columns = true;
            c.windowHeight = pass::columnWindowHeight(copperArea);
            return c;
        }
        for (int i = 0; i < candidates_.count; ++i)
            if (0 <= copperArea && copperArea <= candidates_.rows[i]->copperAreaMax) {
                c.candidate = i;
                c.windowHeight = candidates_.rows[i]->windowHeight;
                return c;
            }
        return c;
    }
    // The catalogue's iron loss for a lamination at this section.
    float catalogueIronLoss(const CoreChoice& c, float section) const {
        return pass::ironLoss(pass::catalogueIronWeight(*candidates_.rows[c.candidate], section),
                              ironLossFactor_);
    }
    // The resistances of windings of `n` turns over a core of side
    // `coreSide` and the window of `c` (0 for the rows not wound).
    void resistances(const Rows& n, double coreSide, const CoreChoice& c, Rows& resistance) const {
        const std::array<double, kWindingRows + 1>& depthPerTurn = depthsPerTurn(c.windowHeight);
        double previousSide = coreSide;
        resistance = Rows{};
        for (int i = 0; i < presentCount_; ++i) {
            const int k = presentRows_[i];
            const float side = pass::meanTurnSide(depthPerTurn[k], n[k], previousSide);
            previousSide = side;
            const float wireLength = pass::wireLength(pass::meanTurnLength(side), n[k]);
            resistance[k] = pass::resistance(wireLength, roundWire_[k], resistanceFactor_[k]);
        }
    }
    // Each wound row's resistance moved by a factor, rounded to 32 bits.
    void scaleResistances(Rows& resistance, double factor) const {
        for (int i = 0; i < presentCount_; ++i)
            resistance[presentRows_[i]] = f32(resistance[presentRows_[i]] * factor);
    }
    // The copper loss of windings of these resistances, with the iron loss
    // held from before.
    float copperLoss(const Rows& resistance, float heldIronLoss) const {
        return copperLossParts(resistance, heldIronLoss).loss;
    }
    // The same with the series loss and the primary current on the way.
    struct CopperLoss {
        float series, primaryCurrent, loss;
    };
    CopperLoss copperLossParts(const Rows& resistance, float heldIronLoss) const {
        // Over rows 2 on, as the design's own step sums it (a row not wound
        // has no resistance).
        double series = 0;
        for (int k = 2; k <= kWindingRows; ++k)
            series += current2_[k] * resistance[k];
        CopperLoss c;
        c.series = f32(series);
        c.primaryCurrent = pass::primaryCurrent(designPower_, c.series, heldIronLoss,
                                                primaryVoltage_, inversePrimaryVoltage_);
        c.loss = pass::copperLoss(c.primaryCurrent, resistance[1], c.series);
        return c;
    }
    // True when each resistance at a section from `low` to `high` lies within
    // 1 +- 2^-19 of a value that falls as the section grows (see provesNoStop).
    bool resistancesFollowSections(float low, float high) const {
        return ordinaryRows_ && low >= 0.1f && high <= 0x1p20f;
    }
    // True when, besides, the loss ratio on a lamination at a section from
    // `low` to `high` lies within 1 +- 2^-17 of a value that falls as the
    // section grows, where the values at `high` are ordinary and the held
    // iron loss at most 2.9 times the design power (see provesNoStop).
    bool ratioFollowsSections(float low, float high) const {
        return ordinaryLosses_ && resistancesFollowSections(low, high) && high <= 2 * low;
    }
    double designPower() const { return designPower_; }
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
            for (int i = 0; i < presentCount_; ++i)
                depthPerTurn_[presentRows_[i]] = diameter2_[presentRows_[i]] / h;
            depthHeight_ = windowHeight;
        }
        return depthPerTurn_;
    }

    double flux_, frequency_, ironLossFactor_, designPower_, primaryVoltage_;
    double inversePrimaryVoltage_ = 1 / primaryVoltage_;
    bool columnCore_;
    bool ordinaryRows_ = false, ordinaryLosses_ = false;
    const Rows& voltage_; // the rows' own, which outlive the frame
    // Filled for the rows from 1 (roundWire_ and resistanceFactor_ for the
    // rows wound, and the list of those up to its count) as the frame is
    // made, so not cleared first.
    std::array<double, kWindingRows + 1> diameter2_, roundWire_, resistanceFactor_, current2_;
    std::array<int, kWindingRows> presentRows_;
    int presentCount_ = 0;
    const AllowedLaminations& candidates_; // the rows the design power allows
    mutable std::int16_t depthHeight_ = -1;
    mutable std::array<double, kWindingRows + 1> depthPerTurn_; // for the rows wound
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

// ln x and e^x - 1 to about 1e-7, for the estimates of a leap (which need
// not be exact: a leap is proved before it is taken), in a few operations
// instead of a call into the library.
// naturalLog is kept out of line, so that the short path of logOfRatio, at
// each of a search's estimates, is inlined.
[[gnu::noinline]] double naturalLog(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0 || biased >= 0x7ff) // not a positive normal number
        return std::log(x);
    // x = m 2^e with m from 1/sqrt(2) to sqrt(2), and ln m = 2 atanh z.
    int exponent = biased - 1023;
    double m = std::bit_cast<double>((bits & 0xfffffffffffffULL) | 0x3ff0000000000000ULL);
    if (m > 1.4142135623730951) {
        m /= 2;
        ++exponent;
    }
    const double z = (m - 1) / (m + 1), z2 = z * z;
    return exponent * 0.6931471805599453 + 2 * z * (1 + z2 * (1.0 / 3 + z2 * (0.2 + z2 / 7)));
}
// ln(a / b), the same way without the division's reduction when a and b
// are within a factor 1.4 (as the ratios and sections of a leap mostly are).
// The series' factors are constants to multiply by, not divisors: a
// division takes several times as long, and each estimate waits on these.
double logOfRatio(double a, double b) {
    const double z = (a - b) / (a + b), z2 = z * z;
    if (!(std::fabs(z) <= 0.17))
        return naturalLog(a / b);
    return 2 * z * (1 + z2 * (1.0 / 3 + z2 * (0.2 + z2 * (1.0 / 7))));
}
// The series to x^7 / 7!, its terms summed in pairs so that fewer
// operations wait on one another.
double expMinusOne(double x) {
    if (!(std::fabs(x) <= 0.35))
        return std::expm1(x);
    const double x2 = x * x;
    const double high = (1.0 / 120 + x * (1.0 / 720)) + x2 * (1.0 / 5040);
    return x * ((1 + x * 0.5) + x2 * ((1.0 / 6 + x * (1.0 / 24)) + x2 * high));
}

// The exponent a of the loss ratio on a lamination taken as a power of the
// section, s^-a, at the pass `d` holds, from the ratio's derivative there:
// for the first leap, which has no pass before it to take a from. Each
// row's resistance is its turns (as 1/s) times its mean turn (the core's
// side, as s^1/2, plus the depths per turn times the turns of the rows
// below); the primary current holds the catalogue's iron loss (as s); the
// iron loss grows as s (4 s^1/2 + 2 (h + h / 3.5)). 2 where that is not a
// number from 0.5 to 4 (an estimate: the leap is proved before it is taken).
// A core of columns keeps 2: its first leap is bounded by its proof, across
// a window that loses millimetres, not by its aim.
double exponentAt(const WindingDesign& d, const WindingRows& rows) {
    double side = pass::coreSide(d.coreSection);
    double sideGrowth = 0.5 * side; // d side / d ln s
    double seriesGrowth = 0, primaryGrowth = 0;
    for (int k = 1; k <= kWindingRows; ++k) {
        if (!isRowPresent(rows, k))
            continue;
        const double next = d.meanTurnSide[k];
        sideGrowth -= next - side; // the depth's turns fall as 1/s
        side = next;
        const double growth = sideGrowth / side - 1; // d ln R / d ln s
        if (k == 1)
            primaryGrowth = growth;
        else
            seriesGrowth += sq(rows.current[k]) * d.resistance[k] * growth;
    }
    const double current = d.primaryCurrent, resistance = d.resistance[1];
    const double currentGrowth = (seriesGrowth + d.core.catalogueIronLoss) / rows.voltage[1];
    const double copperGrowth = 2 * current * currentGrowth * resistance +
                                sq(current) * resistance * primaryGrowth + seriesGrowth;
    const double root = std::sqrt(static_cast<double>(d.coreSection)), h = d.windowHeightCm;
    const double ironGrowth = 1 + 2 * root / (4 * root + 2 * (h + h / pass::kWindowAspect));
    const double a = ironGrowth - copperGrowth / d.copperLoss;
    return a >= 0.5 && a <= 4 ? a : 2;
}

// A count of passes from a ratio of doubles, which may be NaN, infinite or
// past any search: whole, from 0 to `most` (converting a double outside the
// range of a long is undefined).
long passCount(double passes, double most = 1e6) {
    if (!(passes > 0))
        return 0;
    return static_cast<long>(std::min(passes, most));
}

// The walk's step, 0.1, in units of the last place of a positive 32-bit
// value of the biased exponent `biased` (from 1 to 254), rounded half to
// even as the walk's addition rounds; 2^24 for any step of more than 2^23
// units (one that leaves the binade at once). The units are 2^(biased - 150),
// so 0.1 over them is a product by a power of two, exact.
std::uint32_t stepUnits(std::uint32_t biased) {
    const double units = 0.1 * powerOfTwo(150 - static_cast<int>(biased));
    return units < 0x1p23 ? static_cast<std::uint32_t>(roundedHalfEven(units)) : 1u << 24;
}

// How many steps the walk takes from the positive normal section of `bits`,
// at most `most`, that keep two steps clear of either power of two around it,
// as in `advance` below, counted in whole numbers: the section's units above
// the binade's bottom are its mantissa field, its room to the top 2^23 less
// that. A whole number of steps inside the binade is exact in 32 bits, as the
// double sum it stands for is.
long stepsInBinade(std::uint32_t bits, std::uint32_t units, int direction, long most) {
    const std::uint32_t mantissa = bits & 0x7fffff;
    const std::uint32_t room = direction > 0 ? (1u << 23) - mantissa : mantissa;
    if (units == 0) // a step lost in the rounding
        return 0;
    const std::uint32_t clear = room / units;
    return clear > 2 ? std::clamp(static_cast<long>(clear - 2), 0L, most) : 0;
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
        const auto bits = std::bit_cast<std::uint32_t>(next);
        const auto biased = bits >> 23;
        if (biased != 0 && biased < 0xff) {
            // A positive normal section, as a search's are: the same steps in
            // whole units of its last place (see stepsInBinade).
            const std::uint32_t units = stepUnits(biased);
            const long taken = stepsInBinade(bits, units, direction, steps - 1);
            const auto moved = static_cast<std::uint32_t>(taken) * units;
            section = std::bit_cast<float>(direction > 0 ? bits + moved : bits - moved);
            steps -= taken + 1;
            continue;
        }
        const int exponent = binaryExponent(next); // next is in [2^(exponent-1), 2^exponent)
        const double bottom = powerOfTwo(exponent - 1), top = 2 * bottom;
        const double spacing = powerOfTwo(exponent - 24);
        // 0.1 over the spacing, a power of two, is exact as a product; below
        // 2^52 adding and taking off 2^52 rounds it half to even, as the
        // default rounding does everywhere.
        const double spaces = 0.1 * powerOfTwo(24 - exponent);
        const double step =
            direction * spacing * (spaces < 0x1p52 ? (spaces + 0x1p52) - 0x1p52 : spaces);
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

// One pass as the search sees it, with what a proof from it takes again: its
// core's side and, on a lamination, the catalogue's iron loss.
struct Pass {
    CoreChoice core;
    float copperLoss = 0, ironLoss = 0, lossRatio = 0;
    double coreSide = 0;
    float catalogueIronLoss = 0;
};

// The pass at `section` from its resistances over `core`; for a core of
// columns the iron loss the pass before left. `copper` receives the parts of
// its copper loss.
Pass passFrom(const SearchFrame& frame, float section, const CoreChoice& core, double coreSide,
              const Rows& resistance, float previousIronLoss, SearchFrame::CopperLoss& copper) {
    Pass p;
    p.core = core;
    p.coreSide = coreSide;
    if (!frame.columnCore())
        p.catalogueIronLoss = frame.catalogueIronLoss(core, section);
    copper = frame.copperLossParts(resistance,
                                   frame.columnCore() ? previousIronLoss : p.catalogueIronLoss);
    p.copperLoss = copper.loss;
    p.ironLoss = frame.ironLoss(section, core);
    p.lossRatio = pass::lossRatio(p.copperLoss, p.ironLoss);
    return p;
}

// The pass at `section`; for a core of columns the iron loss the pass before left.
Pass evaluate(const SearchFrame& frame, float section, float previousIronLoss) {
    Rows n;
    frame.turns(section, n);
    const CoreChoice core = frame.core(frame.copperArea(n));
    if (!core.fits())
        return Pass{core};
    const double side = pass::coreSide(section);
    Rows resistance;
    frame.resistances(n, side, core, resistance);
    SearchFrame::CopperLoss copper;
    return passFrom(frame, section, core, side, resistance, previousIronLoss, copper);
}

// The edge of the band the walk goes toward.
double bandEdge(int direction) {
    return direction > 0 ? 1.05 : 0.95;
}

// What a proof tells: whether no pass it covers stops the walk, and then how
// near balance the nearest of them may be; the ratio it found at its far end
// (NaN when the core changes on the way) and, when proved on a lamination,
// the pass there.
struct Proof {
    bool proved = false;
    double nearest = HUGE_VAL;
    float farRatio = NAN;
    // `farPass` is the pass at the far end's section (the walk's if it gets
    // there), and the walk gets there.
    bool farPassExact = false, farPassMade = false;
    Pass farPass;
};

// A 32-bit value far enough inside the normal numbers (see provesByFarRatio).
bool isOrdinary(float v) {
    return v == 0 || (0x1p-100f <= v && v <= 0x1p100f);
}

// Whether two cores of columns have windows of the same height in whole
// centimetres, which is all of a core that its iron loss depends on.
bool sameIronWindow(const CoreChoice& a, const CoreChoice& b) {
    return a.columns && b.columns &&
           pass::windowHeightCm(a.windowHeight) == pass::windowHeightCm(b.windowHeight);
}

// The bound on a lamination, where it holds (see provesNoStop): false, with
// nothing proved, where it does not.
bool provesByFarRatio(const SearchFrame& frame, const Pass& from, float far, int direction,
                      const Rows& farTurns, const CoreChoice& farCore, Proof& proof) {
    const double side = pass::coreSide(far);
    Rows resistance;
    frame.resistances(farTurns, side, farCore, resistance);
    SearchFrame::CopperLoss copper;
    const Pass p = passFrom(frame, far, farCore, side, resistance, 0, copper);
    const float mostHeld = direction > 0 ? p.catalogueIronLoss : from.catalogueIronLoss;
    if (!(mostHeld <= 2.9 * frame.designPower()) || !isOrdinary(p.catalogueIronLoss) ||
        !isOrdinary(copper.series) || !isOrdinary(copper.primaryCurrent) ||
        !isOrdinary(p.copperLoss) || !(p.ironLoss > 0) || !isOrdinary(p.ironLoss) ||
        !isOrdinary(p.lossRatio))
        return false;
    const double bound =
        static_cast<double>(p.lossRatio) * (direction > 0 ? 1 - 0x1p-16 : 1 + 0x1p-16);
    proof.farRatio = p.lossRatio;
    proof.proved = direction > 0 ? bound >= 1.05f : bound <= 0.95f;
    proof.nearest = std::fabs(bound - 1);
    proof.farPass = p;
    proof.farPassExact = true;
    proof.farPassMade = proof.proved;
    return true;
}

// Whether no pass at a section from the one of `from` to `far` (each
// following a pass in that range) would stop the walk going in `direction`
// on the core of `from`. Only the bound on the side of the band the walk goes
// toward is needed: the other cannot end the walk (the ratio stays above 1
// going up, at most 1 going down). The tightest of three bounds that holds:
//
// On a lamination (ratioFollowsSections, provesByFarRatio), in exact
// arithmetic the ratio falls as the section s grows. A row's resistance is its
// turns (in 1/s) times its mean turn (the core's side, in s^1/2, plus the
// depths per turn times the turns of the rows below): a s^-1/2 + b s^-2 with
// a, b >= 0. The iron loss is k s (4 s^1/2 + H), the one held c s (the
// catalogue's), the series loss S falls, and the copper loss is
// g^2 R1 / V^2 + S with g = P + S + c s: S / Fe falls, and so do
// g^2 s^-1/2 / Fe and g^2 s^-2 / Fe, whose logarithms change by at most
// 2 c / g - 3 / (2 s) per unit of section, not above 0 while c s <= 3 P (held
// at most 2.9 P, less its rounding). The pass reaches its ratio through at
// most 53 roundings to 32 bits and 84 of doubles of values that depend on the
// section (the depths, wire sections and the window's terms are the same
// doubles at every section), each a relative error of at most 2^-24 or
// 2^-53 while the values are normal numbers, and a sum of positive terms errs
// by at most the most of theirs: the ratio is within
// (1 + 2^-24)^53 (1 + 2^-53)^84 < 1 + 2^-18 of the exact one. The values are
// normal all through: within a factor 2 of sections none of them (exactly)
// moves by more than 2^8 from its value at `far`, ordinary there. So every
// ratio of the run lies beyond that at `far` moved 2^-17 toward the band; the
// proof leaves 2^-16.
//
// Otherwise, where the resistances are normal numbers
// (resistancesFollowSections), each alone falls with the section as above
// and rises as the window falls (the depths grow); it is reached through at
// most 18 roundings of doubles and 15 to 32 bits, so within 1 + 2^-20 of the
// exact one: those at `far` over the window of `from` (the taller going up,
// the lower going down), moved 2^-16 away from the band (less 2^-24 for
// their rounding), bound those of every section between. Otherwise the turns
// at `far` over the side of `from` bound them, as loosely as the sections are
// apart. The rest of the pass rounds monotonically on them: going up the
// copper loss is least with the least resistances and the held iron loss of
// the smallest section (`from`), and the iron loss greatest at the largest;
// going down the same mix gives the greatest copper loss and, at the smallest
// section (`far`), the least iron loss. A core of columns may change its
// window height within the range: the height falls as the section grows (the
// copper area does), and with a lower window the copper loss only rises and
// the iron loss only falls, so the heights at the two ends bound both losses
// as the sections do.
Proof provesNoStop(const SearchFrame& frame, const Pass& from, float fromSection, float far,
                   float farPrevious, int direction) {
    Proof proof;
    Rows farTurns;
    frame.turns(far, farTurns);
    const CoreChoice farCore = frame.core(frame.copperArea(farTurns));
    const bool columns = frame.columnCore();
    if (columns ? !from.core.hasWindow() || !farCore.hasWindow() : farCore != from.core)
        return proof;
    const float low = std::min(fromSection, far), high = std::max(fromSection, far);
    if (frame.ratioFollowsSections(low, high) &&
        provesByFarRatio(frame, from, far, direction, farTurns, farCore, proof))
        return proof;
    const bool followSections = frame.resistancesFollowSections(low, high);
    const double farSide = pass::coreSide(far);
    Rows farResistance, resistance;
    frame.resistances(farTurns, followSections ? farSide : from.coreSide, from.core, farResistance);
    resistance = farResistance;
    if (followSections)
        frame.scaleResistances(resistance, direction > 0 ? 1 - 0x1p-16 : 1 + 0x1p-16);
    // Going up `from` has the taller window, going down `far` has: the
    // iron loss at `far` takes the window of `from`, the one `from` held
    // (for columns) the window of `far`.
    const float ironLoss = frame.ironLoss(far, from.core);
    const float held = !columns               ? from.catalogueIronLoss
                       : farCore == from.core ? from.ironLoss
                                              : frame.ironLoss(fromSection, farCore);
    const float copperLoss = frame.copperLoss(resistance, held);
    proof.farRatio = pass::lossRatio(copperLoss, ironLoss);
    proof.proved = direction > 0 ? copperLoss > ironLoss && proof.farRatio >= 1.05f
                                 : !(copperLoss > ironLoss) && proof.farRatio <= 0.95f;
    if (!proof.proved)
        return proof;
    proof.nearest = distanceFromBalance(proof.farRatio);
    if (!followSections)
        return proof;
    // The pass at `far` as the walk makes it, where that costs little more:
    // the same core all through, whose resistances at `far` are its pass's
    // own; or columns whose window has the same height in centimetres at both
    // ends. The height only falls as the section grows (see above), so the
    // pass before `far` then has it too, and its iron loss, which the pass at
    // `far` holds, depends on no more of its core.
    if (farCore == from.core || sameIronWindow(farCore, from.core)) {
        if (farCore != from.core) // the bound's are over the other window
            frame.resistances(farTurns, farSide, farCore, farResistance);
        SearchFrame::CopperLoss copper;
        proof.farPass = passFrom(frame, far, farCore, farSide, farResistance,
                                 columns ? frame.ironLoss(farPrevious, farCore) : 0, copper);
        proof.farPassExact = proof.farPassMade = true;
    }
    return proof;
}

// A copy of a design made only when it is needed. std::optional would do,
// but GCC clears the whole of its storage (half a kilobyte) as it is made,
// at every search; this leaves it untouched until a copy is kept.
class KeptDesign {
  public:
    KeptDesign() {}
    KeptDesign(const KeptDesign&) = delete;
    KeptDesign& operator=(const KeptDesign&) = delete;
    ~KeptDesign() {
        if (kept_)
            design_.~WindingDesign();
    }
    bool kept() const { return kept_; }
    void keep(const WindingDesign& d) {
        if (kept_)
            design_ = d;
        else
            new (&design_) WindingDesign(d);
        kept_ = true;
    }
    const WindingDesign& design() const { return design_; }

  private:
    union {
        WindingDesign design_;
    };
    bool kept_ = false;
};

} // namespace

// Every function of this file that the search calls is inlined into it, so
// that its doubles stay in registers where a call would have them saved and
// read back (no vector register outlives a call): about 3 % of a batch of
// autotransformers, the same results.
[[gnu::flatten]] BalanceResult leapingSearch(WindingDesign& d, const WindingRows& rows,
                                             const std::function<void()>& recompute,
                                             BalanceLimits limits) {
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
    pass.coreSide = pass::coreSide(at.section);
    if (pass.core.candidate >= 0)
        pass.catalogueIronLoss = frame.catalogueIronLoss(pass.core, at.section);
    Place nearest = at;
    double nearestDistance = distanceFromBalance(pass.lossRatio);
    double leaptDistance = HUGE_VAL; // the least a pass leapt over may be from balance

    // Makes in `d` the pass the walk computes at `place`; on columns with the
    // iron loss of the pass before when it is known. The first pass is made
    // again on a lamination (whose pass holds no iron loss from the pass
    // before), kept on columns before `d` first takes another.
    const Place first = at;
    const float firstIronLoss = d.ironLoss;
    long madeIndex = 0; // the pass `d` holds
    KeptDesign firstPass;
    auto make = [&](const Place& place, float previousIronLoss = NAN) {
        if (place.index == madeIndex)
            return;
        if (frame.columnCore() && madeIndex == 0 && !firstPass.kept())
            firstPass.keep(d);
        if (frame.columnCore() && place.index == 0) {
            d = firstPass.design();
            madeIndex = 0;
            return;
        }
        if (frame.columnCore()) {
            if (std::isnan(previousIronLoss) && place.index == 1) {
                previousIronLoss = firstIronLoss;
            } else if (std::isnan(previousIronLoss)) {
                Rows n;
                frame.turns(place.previousSection, n);
                previousIronLoss =
                    frame.ironLoss(place.previousSection, frame.core(frame.copperArea(n)));
            }
            d.ironLoss = previousIronLoss;
        }
        d.coreSection = place.section;
        recompute();
        madeIndex = place.index;
    };
    auto stop = [&](BalanceEnd why) -> BalanceResult {
        if (leaptDistance <= nearestDistance) { // a pass leapt over might be the one to keep
            make(first);
            return searchBalance(
                d, [&](WindingDesign&) { recompute(); }, [] {}, limits);
        }
        make(nearestDistance < distanceFromBalance(pass.lossRatio) ? nearest : at);
        return {why, at.index + 1};
    };

    int lastDirection = 0;
    // A pass before the one the search is at, to model the ratio by; none
    // (a section of 0) at first.
    float earlierSection = 0, earlierRatio = 0;
    // On columns, the iron loss steps down each time the window loses a
    // centimetre, so that a ratio taken across such a step falls more slowly
    // than it does on one window: across such a step the model takes this
    // pass alone, as at the first. Another core's window is taken as another.
    CoreChoice earlierCore;
    bool coreChangesNext = false; // the pass after this one is on another core
    Pass pending;                 // a pass a proof not proved made, at `pendingIndex`
    long pendingIndex = -1;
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

        // Leap to the last pass before the one where the ratio is expected
        // to reach the band, when no pass up to it can stop the walk. The
        // ratio is taken as a power of the section, s^-a, through this pass
        // and the one before (from the first pass on a lamination, a as its
        // derivative there gives it; elsewhere a = 2); a leap not proved
        // is shortened as the bound it tried says, at least halved from the
        // second try on; where the core changes, to the last pass on this one.
        // The logarithm over the exponent is taken in one division, and the
        // step's 0.1 as a product by 10 (an estimate needs neither exact).
        auto passesToBand = [&](float otherSection, float otherRatio) {
            const double toBand = logOfRatio(pass.lossRatio, bandEdge(direction));
            const double overExponent =
                otherSection > 0 ? toBand * logOfRatio(at.section, otherSection) /
                                       logOfRatio(otherRatio, pass.lossRatio)
                : at.index == 0 && !frame.columnCore() ? toBand / exponentAt(d, rows)
                                                       : toBand * 0.5;
            const double growth = expMinusOne(overExponent);
            return passCount(std::ceil(at.section * growth * (10.0 * direction))) - 1;
        };
        Place next{at.index + 1, nextSection(at.section, direction), at.section};
        Pass reached;
        bool reachedMade = false;
        const bool oneWindow = !frame.columnCore() || sameIronWindow(earlierCore, pass.core);
        long leap =
            coreChangesNext ? 0 : passesToBand(oneWindow ? earlierSection : 0, earlierRatio);
        coreChangesNext = false;
        // After a pass across a window's step in centimetres, the leap from
        // this pass alone mostly crosses a millimetre more, which loosens its
        // bound by about a pass of the ratio: aimed one pass short, its first
        // try is proved more often.
        if (!oneWindow && at.index > 0 && leap >= 4)
            --leap;
        for (int tries = 1; leap >= 2; ++tries) {
            const long target = std::min(at.index + leap, limits.maxPasses - 1);
            if (target < at.index + 2)
                break;
            const float previous = advance(at.section, direction, target - 1 - at.index);
            const Place run{target, nextSection(previous, direction), previous};
            // Passes that would stop for the section are not leapt over.
            if (direction < 0 && !(run.section > 0.1f)) {
                leap /= 2;
                continue;
            }
            const Proof proof =
                provesNoStop(frame, pass, at.section, run.section, run.previousSection, direction);
            if (proof.proved) {
                leaptDistance = std::min(leaptDistance, proof.nearest);
                next = run;
                reached = proof.farPass;
                reachedMade = proof.farPassMade;
                break;
            }
            if (proof.farPassExact) {
                pending = proof.farPass;
                pendingIndex = target;
            }
            if (std::isnan(proof.farRatio)) {
                // The core changes within the run, once, as the copper area
                // moves one way: leap to the last pass on this core.
                long same = 0, other = target - at.index;
                while (other - same > 1) {
                    const long middle = same + (other - same) / 2;
                    Rows n;
                    frame.turns(advance(at.section, direction, middle), n);
                    (frame.core(frame.copperArea(n)) == pass.core ? same : other) = middle;
                }
                if (same < leap) {
                    leap = same;
                    coreChangesNext = true;
                    continue;
                }
            }
            const long shorter = std::min(passesToBand(run.section, proof.farRatio), leap - 1);
            leap = tries >= 2 ? std::min(shorter, leap / 2) : shorter;
        }
        const bool leapt = next.index > at.index + 1;

        if (!reachedMade && next.index == pendingIndex) {
            reached = pending;
            reachedMade = true;
        }
        if (!reachedMade && !leapt && leap == 0) {
            // The next pass is expected in the band: made in `d` at once
            // rather than worked out and made again.
            make(next, pass.ironLoss);
            reached.core = frame.core(d.copperArea);
            if (!d.noLaminationFits && reached.core.fits()) {
                reached.copperLoss = d.copperLoss;
                reached.ironLoss = d.ironLoss;
                reached.lossRatio = d.lossRatio;
                reached.coreSide = pass::coreSide(next.section);
                if (!frame.columnCore())
                    reached.catalogueIronLoss = frame.catalogueIronLoss(reached.core, next.section);
                reachedMade = true;
            }
        }
        if (!reachedMade) {
            float previousIronLoss = pass.ironLoss;
            if (leapt && frame.columnCore()) {
                Rows n; // the window height may have changed on the way
                frame.turns(next.previousSection, n);
                previousIronLoss =
                    frame.ironLoss(next.previousSection, frame.core(frame.copperArea(n)));
            }
            reached = evaluate(frame, next.section, previousIronLoss);
        }
        if (!reached.core.fits()) {
            // The walk's record then holds this pass up to the core, and the
            // rest of the pass before.
            make({next.index - 1, next.previousSection, 0});
            d.coreSection = next.section;
            recompute();
            return {BalanceEnd::NoLaminationFits, next.index + 1};
        }
        earlierSection = at.section;
        earlierRatio = pass.lossRatio;
        earlierCore = pass.core;
        at = next;
        pass = reached;
        if (isBalanced(pass.lossRatio)) {
            make(at);
            return {BalanceEnd::Balanced, at.index + 1};
        }
    }
}

} // namespace designer
