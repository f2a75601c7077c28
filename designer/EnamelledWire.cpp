#include "EnamelledWire.h"

#include <algorithm>
#include <iterator>

namespace designer {
namespace {

struct EnamelRow {
    double conductor;   // mm
    double minIncrease; // mm
    double maxOverall;  // mm
};

// Grade 2, SWG 31 to 11, by rising conductor. SWG 12 and 32 are left out:
// their published figures contradict themselves.
constexpr EnamelRow kGrade2[] = {
    {0.295, 0.035, 0.347}, {0.315, 0.035, 0.367}, {0.345, 0.038, 0.401}, {0.376, 0.040, 0.435},
    {0.417, 0.042, 0.480}, {0.457, 0.045, 0.523}, {0.508, 0.047, 0.578}, {0.559, 0.047, 0.629},
    {0.610, 0.050, 0.684}, {0.711, 0.056, 0.795}, {0.813, 0.060, 0.902}, {0.914, 0.063, 1.008},
    {1.016, 0.065, 1.113}, {1.219, 0.067, 1.318}, {1.422, 0.071, 1.528}, {1.626, 0.073, 1.735},
    {1.829, 0.075, 1.941}, {2.032, 0.077, 2.147}, {2.337, 0.079, 2.455}, {2.946, 0.084, 3.072},
};

// An increase over the conductor (one of the row's), interpolated linearly
// in the conductor diameter and held at the ends of the table.
template <typename Increase> double increaseAt(double bare, Increase increase) {
    const auto above =
        std::upper_bound(std::begin(kGrade2), std::end(kGrade2), bare,
                         [](double d, const EnamelRow& r) { return d < r.conductor; });
    if (above == std::begin(kGrade2))
        return increase(kGrade2[0]);
    if (above == std::end(kGrade2))
        return increase(*std::prev(above));
    const EnamelRow& low = *std::prev(above);
    const double t = (bare - low.conductor) / (above->conductor - low.conductor);
    return increase(low) + t * (increase(*above) - increase(low));
}

} // namespace

double enamelledDiameter(double bareDiameter) {
    return bareDiameter +
           increaseAt(bareDiameter, [](const EnamelRow& r) { return r.maxOverall - r.conductor; });
}

double minimumEnamelIncrease(double bareDiameter) {
    return increaseAt(bareDiameter, [](const EnamelRow& r) { return r.minIncrease; });
}

} // namespace designer
