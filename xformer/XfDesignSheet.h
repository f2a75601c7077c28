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

// What a transformer's sheet takes from its design, the archive's too: the
// inputs, the primary and each secondary given as rows (each with its
// voltage and current), the load (the sum of Es x Is) and the secondaries'
// voltage on load.
void takeXfDesign(const XfDesign& d, designer::SheetSource& s);

} // namespace xformer
