#pragma once
#include <string>

#include "TapCalculation.h"
#include "TapDesign.h"

namespace autoxf {

// The design as a plain-text sheet for printing: every input and result
// with its label and unit, in Spanish.
std::string tapDesignSheet(const TapDesign& d, const TapVariant& variant);

} // namespace autoxf
