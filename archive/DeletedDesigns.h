#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DesignIndex.h"
#include "Expected.h"
#include "FileLock.h"

namespace archive {

// Where a deletion keeps the designs it takes out of an index: a folder beside
// the index, with an index of the same name of its own, so that the archive
// run inside it finds and shows what was deleted.
inline constexpr std::string_view kDeletedFolder = "BORRADOS";

// The names a design file `fileName` may take in the folder, in the order
// tried: its own, then its stem with 1, 2, ... added, cut so that it stays
// eight characters at the most. Empty past the last number.
std::string keptName(const designer::DesignIndex& index, std::string_view fileName, int attempt);

// The designs of a deletion on their way into the folder, made ready before
// the index changes, so that what is left to do once it has changed are
// renames, which a full disk does not stop.
class KeptAside {
  public:
    // Makes the folder of `dir` on first use (refused when a link or anything
    // but a folder stands in its place), takes the lock of its index, gives
    // each design file there (`files`, a file missing skipped) the first of
    // its kept names that no entry of the folder has in any case, and writes
    // the folder's new index whole under `temporaryIndex`: its lines, then
    // the entry of each design (`lines`, as they stood, or the entry of the
    // new name). On an error nothing is left of it.
    static console::Expected<KeptAside> prepare(const std::filesystem::path& dir,
                                                const designer::DesignIndex& index,
                                                std::string_view temporaryIndex,
                                                const std::vector<std::string>& files,
                                                const std::vector<std::string>& lines);

    // Moves each design into the folder under its name, never over a file,
    // and renames the new index over the folder's. A design that cannot be
    // moved stays where it was, out of the folder's index, and that is an
    // error.
    console::Expected<void> keep();

    // Gives up before anything was moved: the new index of the folder goes.
    void discard();

  private:
    struct Design {
        std::string file, keptName, entry;
    };
    KeptAside(std::filesystem::path dir, std::filesystem::path folder,
              const designer::DesignIndex& index, std::string_view temporaryIndex,
              console::FileLock lock, std::optional<unsigned> indexMode, std::string oldIndex,
              std::vector<Design> designs)
        : dir_(std::move(dir)), folder_(std::move(folder)), index_(&index),
          temporaryIndex_(temporaryIndex), lock_(std::move(lock)), indexMode_(indexMode),
          oldIndex_(std::move(oldIndex)), designs_(std::move(designs)) {}
    // The folder's index with the entries of these designs added, written
    // whole under the temporary name.
    console::Expected<void> writeIndex(const std::vector<Design>& designs) const;

    std::filesystem::path dir_, folder_;
    const designer::DesignIndex* index_;
    std::string_view temporaryIndex_;
    console::FileLock lock_;
    std::optional<unsigned> indexMode_;
    std::string oldIndex_;
    std::vector<Design> designs_;
};

} // namespace archive
