#pragma once

namespace corecat {

// The iron loss of one kilogram of lamination, in W/kg: hysteresis by
// Steinmetz's law plus eddy currents. Each part and the sum are stored in
// single precision as soon as they are computed.
struct SteinmetzLoss {
    float hysteresis;
    float eddyCurrent;
    float total;
};

// eta: Steinmetz coefficient; induction in kilogauss (not negative: a
// negative induction has no power 1.6, callers ask for another); frequency in
// cycles per second; thickness of the sheet as typed. Pure.
SteinmetzLoss steinmetzLoss(float eta, float inductionKilogauss, float frequency, float thickness);

} // namespace corecat
