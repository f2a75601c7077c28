#include "TapBatch.h"

#include "TapDesignFile.h"
#include "TapProgram.h"

namespace autoxf {

console::Expected<bool> runTapBatch(const TapVariant& variant, std::string_view text,
                                    std::ostream& out, std::ostream& errors) {
    return designer::runBatch<TapDesigner>(text, kTapFileValues, variant, out, errors);
}

} // namespace autoxf
