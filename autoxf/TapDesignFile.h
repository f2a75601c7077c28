#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "TapDesign.h"

namespace autoxf {

inline constexpr std::string_view kTapIndexName = "AUTOTR.NOM";

// Why a typed design name cannot be used, if it cannot.
enum class NameProblem { None, Empty, BadCharacter, EmptyFileName };
// Letters, digits, blanks, '_' and '-' only, so the name maps to a file of
// the working directory and nothing else.
NameProblem checkDesignName(std::string_view name);

// The index text of a design name: the name and 11 blanks, with characters
// 9 to 12 replaced by ".ARF".
std::string indexEntry(std::string_view name);
// The design file an index entry names, read as an 8.3 name: the characters
// before the dot without blanks, then ".ARF". Empty when there are none.
std::string designFileName(std::string_view entry);

// The seven CR LF lines of a design file (59 numbers in the free form).
std::string tapDesignFileText(const TapDesign& d);
// Reads a design file back: the 58 values and, when present, the class.
// Nullopt, with the reason, for a file that holds fewer or damaged numbers.
std::optional<TapDesign> readTapDesignFile(std::string content, std::string* error = nullptr);

} // namespace autoxf
