#pragma once
#include <string>

#include "WorkshopSheet.h"

namespace designer {

// The sheet as plain text, the sections one under the other.
std::string workshopSheetText(const WorkshopSheet& sheet);

} // namespace designer
