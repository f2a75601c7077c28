#pragma once
#include "TapCalculation.h"
#include "TapDesign.h"
#include "WorkshopSheetSource.h"

namespace autoxf {

// What the workshop sheet of an autotransformer design shows: W, the working
// inputs, the taps and the prices; a row per present section (section 1 at
// Ee1 with the primary current, the others at their step voltage and the
// section current); the core, losses and cost. The date and the names are
// the caller's.
designer::SheetSource tapSheetSource(const TapDesign& d, const TapVariant& variant);

// The inputs of an autotransformer design as the sheet lists them.
std::vector<designer::SheetInput> tapSheetInputs(const TapDesign& d);
// The row names: Ee1 to Ee8.
std::vector<std::string> tapRowNames();

} // namespace autoxf
