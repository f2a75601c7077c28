#pragma once
#include <string>
#include <vector>

#include "ArchiveLayout.h"
#include "DesignFile.h"
#include "FamilyArchive.h"
#include "ScreenFields.h"
#include "TapDesign.h"
#include "WorkshopSheetSource.h"

namespace autoxf {

// What the archive of the autotransformer designs (tapfiles) takes from the
// family: the index AUTOTR.NOM and its .ARF files, the designers' sheet, and
// how the file's values go on the sheets.
struct TapArchive {
    using Design = TapDesign;
    static const archive::ArchiveLayout& layout();
    static designer::DesignFileRead readItems(std::string content, TapDesign& d);
    static std::vector<designer::ScreenField> inputFields(const TapDesign& d);
    // W, the working inputs, the taps and the prices; a row per section with
    // its turns, wire and resistance (the step voltage from the taps, the
    // current of section 1 only: the file keeps neither the section current
    // nor wire lengths and weights); the load.
    static void takeHeldSheet(const TapDesign& d, designer::SheetSource& source);
};

// The archive of the saved autotransformer designs.
using TapfilesProgram = archive::FamilyArchive<TapArchive>;

} // namespace autoxf
