// Times the search for balanced copper and iron losses, alone (no screen).
#include <benchmark/benchmark.h>

#include "TapCalculation.h"
#include "XfCalculation.h"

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

xformer::XfDesign transformer(float primary, float frequency, float volts, float amperes) {
    xformer::XfDesign d;
    d.primaryVoltage = primary;
    d.fluxDensity = 12;
    d.ironLossFactor = 1.5f;
    d.currentDensity = 3;
    d.frequency = frequency;
    d.secondaryVoltage[1] = volts;
    d.secondaryCurrent[1] = amperes;
    d.copperPrice = 2;
    d.ironPrice = 1;
    return d;
}

void balanceTransformer(benchmark::State& state, xformer::XfDesign start) {
    long passes = 0;
    for (auto _ : state) {
        xformer::XfDesign d = start;
        xformer::computeFrom(d, designer::DesignStep::Power, designer::kBalancedDesign);
        passes = xformer::balanceLosses(d, designer::kBalancedDesign, [] {}).passes;
        benchmark::DoNotOptimize(d.coreSection);
    }
    state.counters["passes"] = static_cast<double>(passes);
}

// 220 V primary, one secondary of 12 V and 2 A: six passes, lamination 77.
void BM_BalanceTransformer25W(benchmark::State& state) {
    balanceTransformer(state, transformer(220, 50, 12, 2));
}
// One secondary of 230 V and 40 A: a core of columns, 258 passes.
void BM_BalanceTransformer9660WColumns(benchmark::State& state) {
    balanceTransformer(state, transformer(220, 50, 230, 40));
}

} // namespace

BENCHMARK(BM_Balance500WDesign);
BENCHMARK(BM_BalanceSeventyKilowattColumns);
BENCHMARK(BM_BalanceTransformer25W);
BENCHMARK(BM_BalanceTransformer9660WColumns);
