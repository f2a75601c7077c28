/*
 * Connects the autotransformer to the shared file code through one table of values, so that
 * writing, reading and the finite check all follow the same order.
 */
#include "TapDesignFile.h"

namespace autoxf {

std::string tapDesignFileText(const TapDesign& d) {
    return designer::designFileText<TapDesign>(d, kTapFileValues);
}

console::Expected<TapDesign> readTapDesignFile(std::string content) {
    TapDesign d;
    // On failure the partly filled local design is dropped and only the error goes back.
    if (auto read = designer::readDesignFile<TapDesign>(std::move(content), d, kTapFileValues);
        !read)
        return read.error();
    return d;
}

std::optional<std::string_view> nonFiniteValue(const TapDesign& d) {
    if (const auto* value = designer::firstNonFiniteValue<TapDesign>(d, kTapFileValues))
        return value->symbol;
    return std::nullopt;
}

designer::DesignFileRead readTapDesignItems(std::string content, TapDesign& d) {
    return designer::readDesignItems<TapDesign>(std::move(content), d, kTapFileValues);
}

} // namespace autoxf
