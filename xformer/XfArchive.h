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
    // What a designer's sheet takes from the design (inputs, the primary and
    // each secondary given as rows, the load, the voltages on load), but the
    // wire lengths and weights, which the file does not keep.
    static void takeHeldSheet(const XfDesign& d, designer::SheetSource& source);
};

// The archive of the saved transformer designs.
using XffilesProgram = archive::FamilyArchive<XfArchive>;

} // namespace xformer
