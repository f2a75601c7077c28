#pragma once
#include <ostream>
#include <string_view>

#include "DesignBatch.h"
#include "TapCalculation.h"

namespace autoxf {

// The columns of an autotransformer batch: W, B, Ph, Di, Fr, Ee1..Ee8, $Cu,
// $Fe in, the resistances Rp1..Rp8 out.
const designer::BatchColumns& tapBatchColumns();

// Designs each line of a batch as tapopt (balanced) or taplam (standard
// lamination) does after its data entry; see designer::runBatch.
console::Expected<bool> runTapBatch(const TapVariant& variant, std::string_view text,
                                    std::ostream& out, std::ostream& errors);

} // namespace autoxf
