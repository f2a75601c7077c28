#pragma once
#include <string>

#include "TapDesign.h"
#include "WorkshopSheetSource.h"

namespace archive {

// What the workshop sheet of a saved autotransformer design shows, from what
// its file holds: the inputs, a row per section with its turns, wire and
// resistance (the step voltage from the taps, the current of section 1 only:
// the file keeps neither the section current nor wire lengths and weights),
// the core with the archive's own dimension rows or the column-core window,
// losses, weights and the costs apart ($ x kg of each). `designName` is the
// name looked up, `fileName` its design file.
designer::SheetSource archiveSheetSource(const autoxf::TapDesign& d, const std::string& designName,
                                         const std::string& fileName);

} // namespace archive
