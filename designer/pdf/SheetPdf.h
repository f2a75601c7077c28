#pragma once
#include <optional>
#include <string>

#include "WorkshopSheet.h"

namespace designer {

// The workshop sheet as one A4 page of PDF, vector text and lines: the title
// and heading, the inputs, the winding table, the core with the E and I drawn
// and dimensioned, the losses and performance. The page is made by the PDF
// module beside the program (PdfModule.h), loaded at the first sheet: nothing
// else of the suite knows the library behind it. Without a module that may be
// loaded (a build without cairo, a module missing or not trusted) there is no
// PDF (nullopt), and neither for a page the library could not make.
std::optional<std::string> workshopSheetPdf(const WorkshopSheet& sheet);

// Whether PDF pages are written at all: the module is there and loads.
bool canWritePdf();

} // namespace designer
