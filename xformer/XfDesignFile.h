#pragma once
#include <optional>
#include <string>

#include "DesignIndex.h"
#include "Expected.h"
#include "XfDesign.h"

namespace xformer {

// The index and the files the transformer designers save to.
inline constexpr const designer::DesignIndex& kXfIndex = designer::kTransformerIndex;

// The seven CR LF lines of a design file (65 numbers in the free form).
std::string xfDesignFileText(const XfDesign& d);
// Reads a design file back; an error, with the reason, for a damaged one.
console::Expected<XfDesign> readXfDesignFile(std::string content);
// The screen symbol of the first value that could not be saved as a number.
std::optional<std::string_view> nonFiniteValue(const XfDesign& d);

} // namespace xformer
