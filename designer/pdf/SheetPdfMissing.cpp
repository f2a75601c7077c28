#include "SheetPdf.h"

namespace designer {

// Built without a PDF library: the sheet stays text.
std::optional<std::string> workshopSheetPdf(const WorkshopSheet&) {
    return std::nullopt;
}

bool canWritePdf() {
    return false;
}

} // namespace designer
