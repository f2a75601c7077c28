#include "ArchiveSheet.h"

#include <algorithm>

#include "TapDesignFile.h"
#include "TapScreens.h"

namespace archive {

std::vector<designer::ScreenField> sheetFields(const autoxf::TapDesign& d, int itemsRead) {
    std::vector<designer::ScreenField> fields = autoxf::inputResultFields(d);
    const std::vector<designer::ScreenField> results = designer::windingResultFields(d);
    fields.insert(fields.end(), results.begin(), results.end());
    // One field per item, but the lamination number, which has two: the
    // number and "NUCLEO a COLUMNAS", one of them shown.
    const int fieldsRead = itemsRead >= autoxf::kTapLaminationItem ? itemsRead + 1 : itemsRead;
    for (std::size_t i = static_cast<std::size_t>(std::max(fieldsRead, 0)); i < fields.size(); ++i)
        fields[i].shown = false;
    return fields;
}

std::string_view readClassText(float coreClass) {
    return coreClass == 1 ? " CLASE A " : " CLASE E ";
}

std::string_view heldClassText(float coreClass) {
    if (coreClass == 1)
        return " CLASE A ";
    if (coreClass == 2)
        return " CLASE E ";
    return {};
}

} // namespace archive
