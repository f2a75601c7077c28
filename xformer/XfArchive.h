#pragma once
#include <string>
#include <vector>

#include "ArchiveLayout.h"
#include "DesignFile.h"
#include "FamilyArchive.h"
#include "ScreenFields.h"
#include "WorkshopSheetSource.h"
#include "XfDesign.h"

namespace xformer {

// What the archive of the transformer designs (xffiles) takes from the
// family: the index NOMBRE.NOM and its .TRF files, the designers' sheet, and
// how the file's values go on the sheets.
struct XfArchive {
    using Design = XfDesign;
    static const archive::ArchiveLayout& layout();
    static designer::DesignFileRead readItems(std::string content, XfDesign& d);
    static std::vector<designer::ScreenField> inputFields(const XfDesign& d);
    // Ep, the working inputs, the secondaries and the prices; the primary and
    // each secondary given as rows with their voltage, current, turns, wire
    // and resistance (the file keeps no wire lengths or weights); the load.
    static void takeHeldSheet(const XfDesign& d, designer::SheetSource& source);
};

// The archive of the saved transformer designs.
using XffilesProgram = archive::FamilyArchive<XfArchive>;

} // namespace xformer
