#include "XfBatch.h"

#include "XfProgram.h"

namespace xformer {
namespace {

constexpr std::string_view kInputs[] = {"Ep",  "B",   "Ph",  "Di",  "Fr",  "Es1", "Es2",
                                        "Es3", "Es4", "Es5", "Es6", "Es7", "Is1", "Is2",
                                        "Is3", "Is4", "Is5", "Is6", "Is7", "$Cu", "$Fe"};
constexpr std::string_view kResistances[] = {"Rpr", "Rs1", "Rs2", "Rs3",
                                             "Rs4", "Rs5", "Rs6", "Rs7"};

} // namespace

const designer::BatchColumns& xfBatchColumns() {
    static const designer::BatchColumns kColumns{kInputs, kResistances};
    return kColumns;
}

console::Expected<bool> runXfBatch(const DesignVariant& variant, std::string_view text,
                                   std::ostream& out, std::ostream& errors) {
    return designer::runBatch<XfDesigner>(text, xfBatchColumns(), variant, out, errors);
}

} // namespace xformer
