// Times a scripted run of 400 tapopt designs one after another (F11 between
// them), inside the benchmark's process: the program's drawing, text and
// calculation as a scripted run does them, the screen dump and the PNG of
// the end included; the start of a process is not.
#include <benchmark/benchmark.h>

#include "Console.h"
#include "DesignKeys.h"
#include "HeadlessDevice.h"
#include "KeyScript.h"
#include "Png.h"
#include "TapProgram.h"

namespace {

void BM_FourHundredDesignsScripted(benchmark::State& state) {
    const int designs = 400;
    const auto keys = frontend::parseKeyScript(bench::manyDesignsKeys(designs, 1));
    if (!keys) {
        state.SkipWithError(keys.error().message.c_str());
        return;
    }
    for (auto _ : state) {
        frontend::HeadlessDevice device(*keys);
        console::Console console(device);
        autoxf::TapProgram program(console, autoxf::kBalancedDesign);
        const console::RunEnd end = console.run([&] { program.start(); });
        if (end.kind != console::RunEnd::Kind::KeysRanOut) {
            state.SkipWithError("the script did not run to its end");
            return;
        }
        benchmark::DoNotOptimize(console.screen().gridText());
        benchmark::DoNotOptimize(console::encodePng(console.screen().picture()));
    }
    state.counters["designs/s"] = benchmark::Counter(static_cast<double>(designs),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FourHundredDesignsScripted)->Unit(benchmark::kMillisecond);

} // namespace
