#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "DesignIndex.h"
#include "Expected.h"

namespace archive {

// What deleting the entry `key` makes of the index lines.
struct DeletionPlan {
    // The new index: the lines that do not hold the key as they were, an empty
    // line where each entry of the key was, and no other empty line.
    std::vector<std::string> lines;
    // The design files of the deleted entries that are to be kept aside: only
    // those an entry names as a plain file of the working directory.
    std::vector<std::string> designFiles;
    // The index line of each of them, as it stood.
    std::vector<std::string> designLines;
};
DeletionPlan planDeletion(const designer::DesignIndex& index,
                          const std::vector<std::string>& indexLines, std::string_view key);

// Deletes every entry `key` of the index in `dir`, under the index's lock
// (an Error that says it is busy when another program keeps it): the new
// index is written whole under the name `temporaryIndex`, synced and renamed
// over the index in one step; the design files of the deleted entries are
// made ready to go into the folder of deleted designs before that (see
// `KeptAside`), and moved there after it (one already missing is skipped).
// Nothing is done when there is no index; an index that cannot be read or
// that the user may not write, or a folder of deleted designs that cannot be
// made or written, is an error, and then the index and the designs are as they
// were and no temporary index is left. A design that could not be moved once
// the index was replaced stays where it was, and that is an error too.
console::Expected<void> deleteEntries(const std::filesystem::path& dir,
                                      const designer::DesignIndex& index,
                                      std::string_view temporaryIndex, std::string_view key);

} // namespace archive
