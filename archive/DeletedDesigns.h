#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "DesignIndex.h"
#include "Expected.h"

namespace archive {

// Where a deletion keeps the designs it takes out of an index: a folder beside
// the index, with an index of the same name of its own, so that the archive
// run inside it finds and shows what was deleted.
inline constexpr std::string_view kDeletedFolder = "BORRADOS";

// The folder of `dir` the deleted designs go to, made on first use; refused
// when a link or anything but a folder stands in its place, or when its index
// could not take an entry.
console::Expected<std::filesystem::path> deletedFolder(const std::filesystem::path& dir,
                                                       const designer::DesignIndex& index);

// The names a design file `fileName` may take in the folder, in the order
// tried: its own, then its stem with 1, 2, ... added, cut so that it stays
// eight characters at the most. Empty past the last number.
std::string keptName(const designer::DesignIndex& index, std::string_view fileName, int attempt);

// Moves the design file `fileName` of `dir` into `folder` under the first of
// its kept names not taken there (in any case), so that no file of the folder
// is ever replaced, and adds the entry that names it to the folder's index:
// `entryLine` as it stood when the file keeps its name, the entry of the new
// name otherwise. Nothing is done when the file is not there.
console::Expected<void> keepDeletedDesign(const std::filesystem::path& dir,
                                          const std::filesystem::path& folder,
                                          const designer::DesignIndex& index,
                                          const std::string& fileName,
                                          const std::string& entryLine);

} // namespace archive
