/*
 * Computes hysteresis and eddy-current losses in double precision from an induction turned into
 * gauss, and rounds each to a float before adding them.
 */
#include "Steinmetz.h"

#include <cmath>

namespace corecat {

SteinmetzLoss steinmetzLoss(float eta, float inductionKilogauss, float frequency, float thickness) {
    // 10 kilogauss become 10000 gauss, whose power 1.6 is about 2.51 million.
    const double gauss = 1000.0 * inductionKilogauss;
    // The power first, then the products from left to right.
    const float hysteresis = static_cast<float>(std::pow(gauss, 1.6) * eta * frequency * 1e-8);
    const float eddyCurrent =
        static_cast<float>(std::pow(static_cast<double>(frequency), 2.0) * std::pow(gauss, 2.0) *
                           std::pow(static_cast<double>(thickness), 2.0) * 2.2 * 1e-11);
    const float total = static_cast<float>(static_cast<double>(hysteresis) + eddyCurrent);
    return {hysteresis, eddyCurrent, total};
}

} // namespace corecat
