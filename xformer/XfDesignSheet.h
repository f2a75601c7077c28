#pragma once
#include "WorkshopSheetSource.h"
#include "XfCalculation.h"
#include "XfDesign.h"

namespace xformer {

// What the workshop sheet of a transformer design shows: Ep, the working
// inputs, each secondary given, the prices; the primary (Ep with the primary
// current) and each secondary (Es with Is) as rows; the core, losses and
// cost, the load being the sum of Es x Is. The date and the names are the
// caller's.
designer::SheetSource xfSheetSource(const XfDesign& d, const DesignVariant& variant);

// The inputs of a transformer design as the sheet lists them.
std::vector<designer::SheetInput> xfSheetInputs(const XfDesign& d);
// The winding rows as the sheet lists them: the primary, then each secondary
// given, each with its voltage and current.
std::vector<designer::SheetWinding> xfSheetWindings(const XfDesign& d);
// What the load takes: the sum of Es x Is over the secondaries given (W).
double xfLoadPower(const XfDesign& d);

} // namespace xformer
