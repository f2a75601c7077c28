// Times one pass and one balancing search of each family over random designs
// (the same ones as the batch benchmarks and the exactness check).
#include <benchmark/benchmark.h>

#include "RandomDesigns.h"
#include "TapCalculation.h"
#include "XfCalculation.h"

namespace {

constexpr int kDesigns = 1000;

// The designs after their first pass, ready to be searched.
template <class Family, class Design> std::vector<Design> firstPasses(std::vector<Design> designs) {
    for (Design& d : designs)
        designer::computeFrom<Family>(d, designer::DesignStep::Power, designer::kBalancedDesign);
    return designs;
}
const std::vector<autoxf::TapDesign>& tapDesigns() {
    static const auto designs =
        firstPasses<autoxf::TapFamily>(samples::randomTapDesigns(15, kDesigns));
    return designs;
}
const std::vector<xformer::XfDesign>& xfDesigns() {
    static const auto designs =
        firstPasses<xformer::XfFamily>(samples::randomXfDesigns(15, kDesigns));
    return designs;
}

// One pass from the turns per volt, on each design in turn.
template <class Family, class Design>
void onePass(benchmark::State& state, const std::vector<Design>& designs) {
    std::vector<Design> work = designs;
    std::size_t i = 0;
    for (auto _ : state) {
        Design& d = work[i++ % work.size()];
        designer::computeFrom<Family>(d, designer::DesignStep::Winding, designer::kBalancedDesign);
        benchmark::DoNotOptimize(d.lossRatio);
    }
}

// One search from the first pass, on each design in turn; `walk` has it go
// pass by pass, as the screens do.
template <class Family, class Design>
void oneSearch(benchmark::State& state, const std::vector<Design>& designs, bool walk) {
    const std::function<void()> betweenPasses = walk ? [] {} : std::function<void()>{};
    std::size_t i = 0;
    long passes = 0, searches = 0;
    for (auto _ : state) {
        Design d = designs[i++ % designs.size()];
        passes +=
            designer::balanceDesign<Family>(d, designer::kBalancedDesign, betweenPasses).passes;
        ++searches;
        benchmark::DoNotOptimize(d.coreSection);
    }
    state.counters["passes"] = static_cast<double>(passes) / static_cast<double>(searches);
}

void BM_TapPass(benchmark::State& state) {
    onePass<autoxf::TapFamily>(state, tapDesigns());
}
void BM_TapSearch(benchmark::State& state) {
    oneSearch<autoxf::TapFamily>(state, tapDesigns(), false);
}
void BM_TapSearchWalked(benchmark::State& state) {
    oneSearch<autoxf::TapFamily>(state, tapDesigns(), true);
}
void BM_XfPass(benchmark::State& state) {
    onePass<xformer::XfFamily>(state, xfDesigns());
}
void BM_XfSearch(benchmark::State& state) {
    oneSearch<xformer::XfFamily>(state, xfDesigns(), false);
}
void BM_XfSearchWalked(benchmark::State& state) {
    oneSearch<xformer::XfFamily>(state, xfDesigns(), true);
}

} // namespace

BENCHMARK(BM_TapPass);
BENCHMARK(BM_TapSearch);
BENCHMARK(BM_TapSearchWalked);
BENCHMARK(BM_XfPass);
BENCHMARK(BM_XfSearch);
BENCHMARK(BM_XfSearchWalked);
