#pragma once
#include <string>

#include "WindingCalculation.h"
#include "XfDesign.h"

namespace xformer {

// The design as a plain-text sheet for printing: every input and result
// with its label and unit, in Spanish.
std::string xfDesignSheet(const XfDesign& d, const designer::DesignVariant& variant);

} // namespace xformer
