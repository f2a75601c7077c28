// Times the search for balanced copper and iron losses, alone (no screen).
#include <benchmark/benchmark.h>

#include "TapCalculation.h"

namespace {

autoxf::TapDesign design(float watts, float topTap) {
    autoxf::TapDesign d;
    d.loadPower = watts;
    d.fluxDensity = 10;
    d.ironLossFactor = 1.2f;
    d.currentDensity = 3;
    d.frequency = 50;
    d.tapVoltage[1] = 220;
    d.tapVoltage[2] = topTap;
    d.copperPrice = 10;
    d.ironPrice = 2;
    return d;
}

void balance(benchmark::State& state, float watts, float topTap) {
    long passes = 0;
    for (auto _ : state) {
        autoxf::TapDesign d = design(watts, topTap);
        autoxf::computeFrom(d, autoxf::TapStep::Power, autoxf::kBalancedDesign);
        passes = autoxf::balanceLosses(d, autoxf::kBalancedDesign, [] {}).passes;
        benchmark::DoNotOptimize(d.coreSection);
    }
    state.counters["passes"] = static_cast<double>(passes);
}

// 500 W on taps of 220 and 240 V: nine passes, lamination 111.
void BM_Balance500WDesign(benchmark::State& state) {
    balance(state, 500, 240);
}
// 70 kW on taps of 220 and 380 V: a core of columns.
void BM_BalanceSeventyKilowattColumns(benchmark::State& state) {
    balance(state, 70000, 380);
}

} // namespace

BENCHMARK(BM_Balance500WDesign);
BENCHMARK(BM_BalanceSeventyKilowattColumns);
