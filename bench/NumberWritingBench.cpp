// Times writing the numbers of a batch: every value of the design files of
// random designs after their search, in the order a batch writes them, with
// std::to_chars, with the shortest-float writer alone and with its table of
// recent values (what the batch uses).
#include <charconv>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "RandomDesigns.h"
#include "ShortestFloat.h"
#include "TapCalculation.h"
#include "TapDesignFile.h"

namespace {

const std::vector<float>& batchValues() {
    static const auto values = [] {
        std::vector<float> all;
        for (autoxf::TapDesign d : samples::randomTapDesigns(15, 2000)) {
            designer::computeFrom<autoxf::TapFamily>(d, designer::DesignStep::Power,
                                                     designer::kBalancedDesign);
            designer::balanceDesign<autoxf::TapFamily>(d, designer::kBalancedDesign, {});
            for (const auto& value : autoxf::kTapFileValues)
                if (!value.isLamination())
                    all.push_back(value.of(d));
        }
        return all;
    }();
    return values;
}

template <class Write> void writeEach(benchmark::State& state, Write&& write) {
    const std::vector<float>& values = batchValues();
    char text[console::ShortestFloatWriter::kMaxLength];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(write(text, values[i]));
        i = i + 1 == values.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ToChars(benchmark::State& state) {
    writeEach(state, [](char* text, float v) {
        return std::to_chars(text, text + console::ShortestFloatWriter::kMaxLength, v).ptr;
    });
}
void BM_ShortestFloat(benchmark::State& state) {
    writeEach(state, [](char* text, float v) { return console::writeShortestFloat(text, v); });
}
void BM_ShortestFloatWriter(benchmark::State& state) {
    auto writer = std::make_unique<console::ShortestFloatWriter>(',');
    writeEach(state, [&](char* text, float v) { return writer->writeCell(text, v); });
}

} // namespace

BENCHMARK(BM_ToChars);
BENCHMARK(BM_ShortestFloat);
BENCHMARK(BM_ShortestFloatWriter);
