#include "ArchiveWorkshopSheet.h"

#include "CoreDimensions.h"

namespace archive {
namespace {

std::string programOf(const ArchiveLayout& layout, float coreClass) {
    const std::string program(layout.programName);
    if (coreClass == 1 || coreClass == 2) {
        const std::string_view designer = layout.designerPrograms[coreClass == 1 ? 0 : 1];
        return program + " (diseño de " + std::string(designer) + ")";
    }
    return program;
}

} // namespace

designer::SheetSource archiveSheetSource(const ArchiveLayout& layout,
                                         const designer::WindingDesign& d,
                                         const std::string& designName, const std::string& fileName,
                                         bool classRead) {
    designer::SheetSource s;
    // A class the file did not give is none: the record keeps the one before.
    const float coreClass = classRead ? d.coreClass : 0;
    s.kind = layout.sheetKind;
    s.program = programOf(layout, coreClass);
    s.coreClass = coreClass == 1 ? 'A' : coreClass == 2 ? 'E' : '-';
    s.designName = designName;
    s.fileName = fileName;
    // The core and losses as a designer's, then what the archive holds apart:
    // its own dimension rows, the column-core window from the copper area and
    // the costs apart, which the file does not keep.
    designer::takeDesignedCore(s, d);
    designer::SheetCore& core = s.core;
    if (d.core.laminationNumber > 0) {
        core.dimensions = archiveLaminationDimensions(d.core.laminationNumber);
    } else {
        const ColumnWindow window = columnCoreWindow(d.copperArea);
        core.columnWindowWidth = window.width;
        core.columnWindowHeight = window.height;
    }
    s.ironCost = static_cast<float>(static_cast<double>(d.ironPrice) * d.ironWeight);
    s.copperCost = static_cast<float>(static_cast<double>(d.copperPrice) * d.copperWeight);
    return s;
}

} // namespace archive
