#pragma once
#include <optional>
#include <string>

#include "DesignIndex.h"
#include "XfDesign.h"

namespace xformer {

// The index and the files the transformer designers save to.
inline constexpr const designer::DesignIndex& kXfIndex = designer::kTransformerIndex;

// The seven CR LF lines of a design file (65 numbers in the free form).
std::string xfDesignFileText(const XfDesign& d);
// Reads a design file back; nullopt, with the reason, for a damaged one.
std::optional<XfDesign> readXfDesignFile(std::string content, std::string* error = nullptr);

} // namespace xformer
