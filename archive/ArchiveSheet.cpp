#include "ArchiveSheet.h"

#include <algorithm>
#include <utility>

namespace archive {

std::vector<designer::ScreenField> sheetFields(std::vector<designer::ScreenField> inputs,
                                               const designer::WindingDesign& d, int itemsRead,
                                               int laminationItem) {
    std::vector<designer::ScreenField> fields = std::move(inputs);
    const std::vector<designer::ScreenField> results = designer::windingResultFields(d);
    fields.insert(fields.end(), results.begin(), results.end());
    // One field per item, but the lamination number, which has two: the
    // number and "NUCLEO a COLUMNAS", one of them shown.
    const int fieldsRead = itemsRead >= laminationItem ? itemsRead + 1 : itemsRead;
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
