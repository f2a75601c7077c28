#include "TapBatch.h"

#include "TapProgram.h"

namespace autoxf {
namespace {

constexpr std::string_view kInputs[] = {"W",   "B",   "Ph",  "Di",  "Fr",  "Ee1", "Ee2", "Ee3",
                                        "Ee4", "Ee5", "Ee6", "Ee7", "Ee8", "$Cu", "$Fe"};
constexpr std::string_view kResistances[] = {"Rp1", "Rp2", "Rp3", "Rp4",
                                             "Rp5", "Rp6", "Rp7", "Rp8"};

} // namespace

const designer::BatchColumns& tapBatchColumns() {
    static const designer::BatchColumns kColumns{kInputs, kResistances};
    return kColumns;
}

console::Expected<bool> runTapBatch(const TapVariant& variant, std::string_view text,
                                    std::ostream& out, std::ostream& errors) {
    return designer::runBatch<TapDesigner>(text, tapBatchColumns(), variant, out, errors);
}

} // namespace autoxf
