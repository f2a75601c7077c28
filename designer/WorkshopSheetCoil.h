#pragma once
#include "WorkshopSheet.h"
#include "WorkshopSheetSource.h"

namespace designer {

// The parts of the workshop sheet a winder winds from: the turn of each tap,
// each secondary on load, the layers of each winding, the coil's fit in the
// window with the assumptions it makes, and the coil drawn in its window.
void addWindingParts(WorkshopSheet& sheet, const SheetSource& source);

} // namespace designer
