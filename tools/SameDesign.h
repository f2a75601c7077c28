#pragma once
#include <string>

#include "WindingDesign.h"

namespace samples {

// The name of the first value in which two designs differ, to the bit (the
// rows as "turns[3]"); empty when they hold the same values. The name is not
// compared.
std::string firstDifference(const designer::WindingDesign& a, const designer::WindingDesign& b);

} // namespace samples
