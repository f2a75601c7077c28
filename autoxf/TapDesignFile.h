#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "DesignFile.h"
#include "DesignIndex.h"
#include "Expected.h"
#include "TapDesign.h"

namespace autoxf {

// The index and the files the autotransformer designers save to.
inline constexpr const designer::DesignIndex& kTapIndex = designer::kAutotransformerIndex;

// The seven CR LF lines of a design file (59 numbers in the free form).
std::string tapDesignFileText(const TapDesign& d);
// The screen symbol of the first value that could not be saved as a number.
std::optional<std::string_view> nonFiniteValue(const TapDesign& d);
// Reads a design file back: the 58 values and, when present, the class.
// An error, with the reason, for a file that holds fewer or damaged numbers.
console::Expected<TapDesign> readTapDesignFile(std::string content);
// Reads a design file into a record held from before, item by item, as far as
// the file is sound (see `designer::readDesignItems`).
designer::DesignFileRead readTapDesignItems(std::string content, TapDesign& d);

} // namespace autoxf
