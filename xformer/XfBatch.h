#pragma once
#include <ostream>
#include <string_view>

#include "DesignBatch.h"
#include "XfCalculation.h"

namespace xformer {

// Designs each line of a batch as xfopt (balanced) or xflam (standard
// lamination) does after its data entry; see designer::runBatch.
console::Expected<bool> runXfBatch(const DesignVariant& variant, const designer::BatchRead& read,
                                   std::ostream& out, std::ostream& errors, unsigned jobs);

} // namespace xformer
