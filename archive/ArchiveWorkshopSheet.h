#pragma once
#include <string>

#include "ArchiveLayout.h"
#include "WindingDesign.h"
#include "WorkshopSheetSource.h"

namespace archive {

// What the workshop sheet of a saved design shows of what every design file
// holds: the archive's program and the designer the class names, the core
// with the archive's own dimension rows or the column-core window, losses,
// weights and the costs apart ($ x kg of each). The family adds its inputs,
// its winding rows and the load. `designName` is the name looked up,
// `fileName` its design file; without `classRead` the class is unknown.
designer::SheetSource archiveSheetSource(const ArchiveLayout& layout,
                                         const designer::WindingDesign& d,
                                         const std::string& designName, const std::string& fileName,
                                         bool classRead = true);

} // namespace archive
