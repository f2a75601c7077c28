#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Expected.h"
#include "FileLock.h"

namespace designer {

// Why a typed design name cannot be used, if it cannot.
enum class NameProblem { None, Empty, BadCharacter, EmptyFileName };

// The design file a save wrote, as the directory names it (an older file of
// the name in another case keeps its own), and whether a design was there.
struct SavedDesign {
    std::string fileName;
    bool replaced;
};

// A name index of saved designs and the kind of design file it lists: one
// entry per line (CR LF), in the order of saving; a line left empty by a
// deletion is skipped by every reader.
class DesignIndex {
  public:
    constexpr DesignIndex(std::string_view indexName, std::string_view extension)
        : indexName_(indexName), extension_(extension) {}

    std::string_view indexName() const { return indexName_; }
    std::string_view extension() const { return extension_; }

    // Letters, digits, blanks, '_' and '-' only, so the name maps to a file of
    // the working directory and nothing else.
    NameProblem checkName(std::string_view name) const;
    // The entry text of a design name: the name and 11 blanks, with characters
    // 9 to 12 replaced by the extension.
    std::string entryText(std::string_view name) const;
    // The design file an entry names, read as an 8.3 name: the characters
    // before the dot without blanks, then the extension. Empty when there are
    // none, or when they hold a character a design name may not (so no entry
    // names a path or a file outside the working directory).
    std::string fileName(std::string_view entry) const;
    // The entry a line of the index holds: the line without its outer blanks.
    static std::string entryOfLine(std::string_view line);

    // The lines of index content as they stand, without their line ends (CR
    // LF, LF or CR alone).
    static std::vector<std::string> linesOf(std::string_view content);
    // The lines of the index in `dir` (see `linesOf`); nullopt when there is
    // no index.
    std::optional<std::vector<std::string>> readLines(const std::filesystem::path& dir) const;
    // The entries of the index in `dir`, empty lines skipped; none when it is missing.
    std::vector<std::string> readEntries(const std::filesystem::path& dir) const;
    // The lock file of the index: its name with the extension ".LCK".
    std::string lockName() const;
    // The lock every change of the index holds from its reading to its
    // replacement (see console::FileLock), waited for up to a few seconds.
    // Without it two programs changing the index at once would each write it
    // from the copy read before the other's change, which would be lost.
    console::Expected<console::FileLock> lock(const std::filesystem::path& dir) const;

    // Adds an entry at the end (the index is created when missing), under
    // the lock; on an error the index is as it was.
    console::Expected<void> append(const std::filesystem::path& dir, std::string_view entry) const;
    // Saves a design under its entry: the design file whole, then its entry
    // added to the index, both under the lock, so that no other save or
    // deletion comes between them. On an error both are as they were (a design
    // file it replaced is put back), so the index never names a file that is
    // not there and a failed save changes nothing.
    console::Expected<SavedDesign> saveDesign(const std::filesystem::path& dir,
                                              std::string_view entry,
                                              const std::string& designText) const;
    // Writes the index anew with these lines, whole.
    bool rewrite(const std::filesystem::path& dir, const std::vector<std::string>& lines) const;

  private:
    std::string_view indexName_;
    std::string_view extension_;
};

inline constexpr DesignIndex kAutotransformerIndex{"AUTOTR.NOM", ".ARF"};
inline constexpr DesignIndex kTransformerIndex{"NOMBRE.NOM", ".TRF"};

} // namespace designer
