#pragma once
#include <ostream>
#include <string_view>

#include "DesignBatch.h"
#include "TapCalculation.h"

namespace autoxf {

// Designs each line of a batch as tapopt (balanced) or taplam (standard
// lamination) does after its data entry; see designer::runBatch.
console::Expected<bool> runTapBatch(const TapVariant& variant, const designer::BatchRead& read,
                                    std::ostream& out, std::ostream& errors, unsigned jobs);

} // namespace autoxf
