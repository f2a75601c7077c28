// Writes random designs as a batch input (CSV), for the benchmarks and the
// exactness checks:  random-designs tap|xf COUNT [SEED]
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "DesignBatch.h"
#include "RandomDesigns.h"
#include "TapDesignFile.h"
#include "TapProgram.h"
#include "XfDesignFile.h"
#include "XfProgram.h"

namespace {

// The header, then each design's inputs in the order of its entry fields.
template <class Designer>
void writeBatch(std::span<const designer::FileValue<typename Designer::Design>> values,
                std::vector<typename Designer::Design> designs) {
    std::string text;
    // Each name brings its own comma, and the last comma then becomes the line end. This needs at
    // least one column, since back() must not be called on an empty string.
    for (std::string_view name : designer::batchInputColumns(values))
        text += std::string(name) + ",";
    text.back() = '\n';
    for (auto& d : designs) {
        // No field is skipped, not even one whose askedWhen value is 0, so the cells stay under
        // their columns.
        for (const designer::EntryField& field : Designer::entryFields(d)) {
            char buf[32];
            // Without a precision, to_chars gives the shortest text that reads back as the same
            // value: a float 0.8 becomes "0.8", not 0.800000012. That keeps the batch exact, and
            // such text fits easily in 32 characters.
            const auto res = std::to_chars(buf, buf + sizeof buf, *field.target);
            text.append(buf, res.ptr);
            text += ',';
        }
        text.back() = '\n';
    }
    std::cout << text;
}

} // namespace

int main(int argc, char** argv) {
    const std::string family = argc > 1 ? argv[1] : "";
    // The usage text goes to the error stream, so standard output carries nothing but CSV.
    if (argc < 3 || argc > 4 || (family != "tap" && family != "xf")) {
        std::cerr << "usage: random-designs tap|xf COUNT [SEED]\n";
        return 2;
    }
    // Text that is not a number gives 0, and then only the header is written.
    const int count = std::atoi(argv[2]);
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 15;
    if (family == "tap")
        writeBatch<autoxf::TapDesigner>(autoxf::kTapFileValues,
                                        samples::randomTapDesigns(seed, count));
    else
        writeBatch<xformer::XfDesigner>(xformer::kXfFileValues,
                                        samples::randomXfDesigns(seed, count));
    return 0;
}
