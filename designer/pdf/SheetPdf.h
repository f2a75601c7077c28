#pragma once
#include <optional>
#include <string>

#include "WorkshopSheet.h"

namespace designer {

// The workshop sheet as one A4 page of PDF, vector text and lines: the title
// and heading, the inputs, the winding table, the core with the E and I drawn
// and dimensioned, the losses and performance. Nothing else of the suite knows
// the library behind it; a build without one has no PDF (nullopt), and so has
// a page the library could not make.
std::optional<std::string> workshopSheetPdf(const WorkshopSheet& sheet);

// Whether this build writes PDF pages at all.
bool canWritePdf();

} // namespace designer
