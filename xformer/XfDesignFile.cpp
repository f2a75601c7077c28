/*
 * Writes, checks and reads transformer design files through one table, kXfFileValues, so all three
 * keep the same values in the same order.
 */
#include "XfDesignFile.h"

namespace xformer {

std::string xfDesignFileText(const XfDesign& d) {
    return designer::designFileText<XfDesign>(d, kXfFileValues);
}

std::optional<std::string_view> nonFiniteValue(const XfDesign& d) {
    if (const auto* value = designer::firstNonFiniteValue<XfDesign>(d, kXfFileValues))
        return value->symbol;
    return std::nullopt;
}

console::Expected<XfDesign> readXfDesignFile(std::string content) {
    XfDesign d;
    // On failure d is dropped and the caller gets the error alone.
    if (auto read = designer::readDesignFile<XfDesign>(std::move(content), d, kXfFileValues); !read)
        return read.error();
    return d;
}

} // namespace xformer
