// Times what a batch does for a line besides the balancing search and the
// writing of its numbers: reading the line's cells, taking them as the entry
// screen does, and the design's first pass from the design power on (wires,
// turns, core, weights, losses, cost). Over the random designs of the batch
// benchmarks, written as their batch input is.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

#include "DesignBatch.h"
#include "RandomDesigns.h"
#include "TapDesignFile.h"
#include "TapProgram.h"
#include "XfDesignFile.h"
#include "XfProgram.h"

namespace {

constexpr int kDesigns = 1000;

// Each design's inputs as a batch line, in the order of its entry fields.
template <class Designer>
std::vector<std::string> batchLines(std::vector<typename Designer::Design> designs) {
    std::vector<std::string> lines;
    for (auto& d : designs) {
        std::string line;
        for (const designer::EntryField& field : Designer::entryFields(d)) {
            char text[32];
            line.append(text, std::to_chars(text, text + sizeof text, *field.target).ptr);
            line += ',';
        }
        line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

template <class Designer, const auto& values>
void lineSteps(benchmark::State& state, const std::vector<std::string>& lines) {
    using Design = typename Designer::Design;
    const std::vector<std::string_view> inputs = designer::batchInputColumns<Design>(values);
    std::string header;
    for (std::string_view name : inputs)
        header.append(name) += ',';
    header.pop_back();
    const auto batchHeader = designer::BatchHeader::read(header, inputs);
    if (!batchHeader) {
        state.SkipWithError(batchHeader.error().message.c_str());
        return;
    }
    Design d;
    const std::vector<designer::EntryField> fields = Designer::entryFields(d);
    std::vector<float> cells(fields.size());
    std::vector<designer::CellText> texts(fields.size());
    std::size_t i = 0;
    for (auto _ : state) {
        d = Design{};
        const std::string& line = lines[i++ % lines.size()];
        if (!batchHeader->readValues(line, cells, texts) ||
            !designer::takeBatchEntries(fields, cells, inputs)) {
            state.SkipWithError("a line was refused");
            return;
        }
        designer::computeFrom<Designer>(d, designer::DesignStep::Power, designer::kBalancedDesign);
        benchmark::DoNotOptimize(d.lossRatio);
    }
}

void BM_TapLineSteps(benchmark::State& state) {
    static const auto lines =
        batchLines<autoxf::TapDesigner>(samples::randomTapDesigns(27, kDesigns));
    lineSteps<autoxf::TapDesigner, autoxf::kTapFileValues>(state, lines);
}
void BM_XfLineSteps(benchmark::State& state) {
    static const auto lines =
        batchLines<xformer::XfDesigner>(samples::randomXfDesigns(27, kDesigns));
    lineSteps<xformer::XfDesigner, xformer::kXfFileValues>(state, lines);
}

} // namespace

BENCHMARK(BM_TapLineSteps);
BENCHMARK(BM_XfLineSteps);
