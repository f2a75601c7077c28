#pragma once
#include <cstdint>
#include <vector>

#include "TapDesign.h"
#include "XfDesign.h"

namespace samples {

// Random designs in the ranges users type, the same for the same seed on any
// machine: each value is a short decimal (as typed) stored as a 32-bit float.
//
// Autotransformers: W 20 to 60 000 in three bands of equal weight (to 1 kW,
// to 8 kW, to 60 kW), B 8 to 14, Ph 0.8 to 3, Di 1.5 to 4, Fr 50 or 60,
// 2 to 8 rising taps between 6 and 400 V, $Cu 3 to 15, $Fe 1 to 4.
std::vector<autoxf::TapDesign> randomTapDesigns(std::uint64_t seed, int count);
// Transformers: Ep 110 to 380 V, 1 to 7 secondaries of 5 to 220 V sharing a
// load of 5 W to 15 kW (bands to 1 kW, to 8 kW, to 15 kW), the other inputs
// as for the autotransformers.
std::vector<xformer::XfDesign> randomXfDesigns(std::uint64_t seed, int count);

} // namespace samples
