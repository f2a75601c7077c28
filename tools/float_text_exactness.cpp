// Writes every 32-bit value (all 2^32 bit patterns, or every STEP-th) with
// console::writeShortestFloat and as a cell of console::ShortestFloatWriter,
// compares them with std::to_chars and reports each that differs; each cell
// is written twice, the second time from the table of recent values, and a
// value that is not finite must give no cell.   float-text-exactness [STEP [THREADS]]
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ShortestFloat.h"

int main(int argc, char** argv) {
    const std::uint64_t step = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const unsigned threads = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 8;
    if (step == 0 || threads == 0) {
        std::fprintf(stderr, "usage: float-text-exactness [STEP [THREADS]]\n");
        return 2;
    }
    std::mutex report;
    std::uint64_t written = 0, differ = 0;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            auto writer = std::make_unique<console::ShortestFloatWriter>(',');
            std::uint64_t mine = 0, wrong = 0;
            for (std::uint64_t bits = t * step; bits < (std::uint64_t{1} << 32);
                 bits += threads * step) {
                const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
                char expected[32];
                const char* expectedEnd = std::to_chars(expected, expected + 32, value).ptr;
                const auto length = static_cast<std::size_t>(expectedEnd - expected);
                const bool finite = std::isfinite(value);
                for (int time = 0; time < 3; ++time) {
                    char got[32];
                    const char* gotEnd = got;
                    if (time == 0) {
                        gotEnd = console::writeShortestFloat(got, value);
                    } else if (const char* cellEnd = writer->writeCell(got, value)) {
                        // The cell without its separator; one written for a value
                        // that is not finite is shown empty.
                        if (finite)
                            gotEnd = cellEnd[-1] == ',' ? cellEnd - 1 : cellEnd;
                    } else if (!finite) {
                        continue;
                    }
                    ++mine;
                    if (static_cast<std::size_t>(gotEnd - got) == length &&
                        std::memcmp(got, expected, length) == 0)
                        continue;
                    ++wrong;
                    const std::lock_guard lock(report);
                    std::printf("%08llx: to_chars %.*s, written %.*s\n",
                                static_cast<unsigned long long>(bits), static_cast<int>(length),
                                expected, static_cast<int>(gotEnd - got), got);
                }
            }
            const std::lock_guard lock(report);
            written += mine;
            differ += wrong;
        });
    for (std::thread& worker : workers)
        worker.join();
    std::printf("%llu values written, %llu differ\n", static_cast<unsigned long long>(written),
                static_cast<unsigned long long>(differ));
    return differ == 0 ? 0 : 1;
}
