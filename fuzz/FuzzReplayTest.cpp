// Replays a fuzz target over its seed corpus and its regression cases: the
// inputs that once broke a property or the sanitizers are run by every build.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FuzzTarget.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> casesIn(const fs::path& dir) {
    std::vector<fs::path> cases;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file())
            cases.push_back(it->path());
    std::sort(cases.begin(), cases.end());
    return cases;
}

void replay(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string input = bytes.str();
    fuzzing::setInputName(file.string());
    fuzzOne(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

TEST(FuzzReplay, EverySeedAndRegressionCaseKeepsItsProperties) {
    const std::vector<fs::path> seeds = casesIn(FUZZ_CORPUS_DIR);
    ASSERT_FALSE(seeds.empty()) << "no seed corpus in " << FUZZ_CORPUS_DIR;
    for (const fs::path& file : seeds)
        replay(file);
    for (const fs::path& file : casesIn(FUZZ_REGRESSION_DIR))
        replay(file);
    // The empty input, which every target meets first.
    fuzzing::setInputName("the empty input");
    fuzzOne(nullptr, 0);
}

} // namespace
