/*
 * Ties the shared archive program to transformer designs: a fixed layout, a reader driven by
 * kXfFileValues, and sheet data built by the designers' own code less what the file lacks.
 */
#include "XfArchive.h"

#include "XfDesignFile.h"
#include "XfDesignSheet.h"
#include "XfScreens.h"

namespace xformer {

const archive::ArchiveLayout& XfArchive::layout() {
    static const archive::ArchiveLayout kLayout{
        &kXfIndex,           "NOMBRE1.NOM",
        "archivo.del",       static_cast<int>(kXfFileValues.size()),
        kXfLaminationItem,   drawDesignScreen,
        designSheetLabels(), "TRANSFORMADOR",
        "xffiles",           {"xfopt", "xflam"},
    };
    return kLayout;
}

designer::DesignFileRead XfArchive::readItems(std::string content, XfDesign& d) {
    return designer::readDesignItems<XfDesign>(std::move(content), d, kXfFileValues);
}

std::vector<designer::ScreenField> XfArchive::inputFields(const XfDesign& d) {
    return inputResultFields(d);
}

void XfArchive::takeHeldSheet(const XfDesign& d, designer::SheetSource& source) {
    // This has to come before the loop: it assigns the windings afresh, so lengths and weights
    // cleared earlier would come back.
    takeXfDesign(d, source);
    // The file keeps the wire of each winding, not its length or weight.
    for (designer::SheetWinding& w : source.windings) {
        w.wireLength.reset();
        w.copperWeight.reset();
    }
}

} // namespace xformer
