#pragma once
// What the batch tests of both families share: running a batch in the test
// process and reading its output.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DesignBatch.h"

struct Batch {
    std::optional<bool> allDesigned; // none for an input that is not a batch
    std::string error, out, errors;
};

using BatchRun = std::function<console::Expected<bool>(const designer::BatchRead&, std::ostream&,
                                                       std::ostream&, unsigned jobs)>;

// Reads `text` as a file or a pipe would give it, at most `most` bytes a read.
inline designer::BatchRead textReader(const std::string& text, std::size_t most = SIZE_MAX) {
    return [&text, most, at = std::size_t{0}](char* into, std::size_t room) mutable {
        const std::size_t n = std::min({room, most, text.size() - at});
        std::memcpy(into, text.data() + at, n);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    };
}

inline Batch run(const BatchRun& program, const std::string& text, unsigned jobs = 1,
                 std::size_t readSize = SIZE_MAX) {
    std::ostringstream out, errors;
    const auto designed = program(textReader(text, readSize), out, errors, jobs);
    Batch b;
    if (designed)
        b.allDesigned = *designed;
    else
        b.error = designed.error().message;
    b.out = out.str();
    b.errors = errors.str();
    return b;
}

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');)
        cells.push_back(cell);
    return cells;
}

// The design lines of a batch's output, without the header.
inline std::vector<std::string> designLines(const Batch& b) {
    std::vector<std::string> lines = splitLines(b.out);
    if (!lines.empty())
        lines.erase(lines.begin());
    return lines;
}

// What a line of the batch holds for a design after its inputs, in the order
// of its design file: the winding rows, the results, the resistances, the class.
inline std::vector<float> withSavedResults(const designer::WindingDesign& d,
                                           std::vector<float> values) {
    for (const auto* rows : {&d.turns, &d.wireDiameter, &d.wireSection})
        values.insert(values.end(), rows->begin() + 1, rows->end());
    for (float v : {d.primaryCurrent, d.totalPower, d.ironWeight, d.copperWeight, d.copperArea,
                    d.coreSection, d.core.stackHeight, d.cost, d.ironLoss, d.copperLoss,
                    static_cast<float>(d.core.laminationNumber)})
        values.push_back(v);
    values.insert(values.end(), d.resistance.begin() + 1, d.resistance.end());
    values.push_back(d.coreClass);
    return values;
}
// Each cell holds the value to the bit, as the shortest text that reads back to it.
inline void expectCellsHold(const std::vector<std::string>& line,
                            const std::vector<float>& values) {
    ASSERT_GE(line.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i + 1) + ": " + line[i]);
        float read = 0;
        const auto parsed = std::from_chars(line[i].data(), line[i].data() + line[i].size(), read);
        EXPECT_EQ(parsed.ptr, line[i].data() + line[i].size());
        EXPECT_EQ(std::memcmp(&read, &values[i], sizeof read), 0) << values[i];
        char shortest[32];
        const auto written = std::to_chars(shortest, shortest + sizeof shortest, values[i]);
        EXPECT_EQ(line[i], std::string(shortest, written.ptr));
    }
}
