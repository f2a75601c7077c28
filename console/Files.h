#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Expected.h"

namespace console {

namespace fs = std::filesystem;

// A file name that stays inside its directory: not empty, no separators,
// not "." or "..", no control characters.
bool isPlainFileName(std::string_view name);

// The regular file of `dir` named `name` without regard to case (an exact
// match first); a link is not followed.
std::optional<fs::path> findFile(const fs::path& dir, std::string_view name);
// Something of that name is there, whatever it is.
bool entryExists(const fs::path& dir, std::string_view name);

// Every file is read and replaced without following a link: a link, a
// directory or anything else that is not a regular file in the place of the
// file is refused, and so is a file the user may not write.

// Whether `saveFile` could replace the file (or create it, when missing).
// Its mode when there is a file to replace.
Expected<std::optional<unsigned>> checkReplaceable(const fs::path& dir, std::string_view name);
// Writes `content` whole under a temporary name, synced, and renames it into
// place, replacing the file of that name (matched without regard to case),
// which keeps its mode. On failure nothing is replaced and the error says why.
Expected<void> saveFile(const fs::path& dir, std::string_view name, const std::string& content);
// Adds a CR LF line at the end of the text file (created when missing), by the
// same whole-file replacement, starting a new line first when the last one
// lacks its end.
Expected<void> appendLine(const fs::path& dir, std::string_view name, std::string_view line);
// Text file content with a CR LF line added at its end, as appendLine adds it.
std::string withLineAdded(std::string content, std::string_view line);
// A second name (a hard link) for the file, under a temporary name of ours, so
// that it can be put back after it is replaced; nullopt when there is no file.
Expected<std::optional<std::string>> keepCopy(const fs::path& dir, std::string_view name);
// Writes each content whole under a temporary name, then links them, in the
// order given, to new names stem + number + extension, all of one number above
// the highest in use: a file appears whole or not at all, and nothing is ever
// overwritten. Returns the names in order.
std::optional<std::vector<fs::path>>
writeNewFiles(const fs::path& dir, std::string_view stem,
              const std::vector<std::pair<std::string, std::string>>& extensionsAndContents);
std::optional<fs::path> writeNewFile(const fs::path& dir, std::string_view stem,
                                     std::string_view extension, const std::string& content);
// Writes `content` whole into the file `name` of `dir` and syncs it: created
// when missing, emptied first when it is a regular file, given `mode` when
// one is given. A link or anything else of that name is refused and left as
// it is.
Expected<void> writeFileAfresh(const fs::path& dir, std::string_view name,
                               const std::string& content,
                               std::optional<unsigned> mode = std::nullopt);
// Renames `from` over `to` (matched without regard to case) in one step, so
// that `to` is always the old or the new file, and syncs the directory.
Expected<void> renameOver(const fs::path& dir, std::string_view from, std::string_view to);
// Removes the entry (a link itself, never what it points to).
bool removeFile(const fs::path& dir, std::string_view name);
bool renameFile(const fs::path& dir, std::string_view from, std::string_view to);
// The folder `name` of `dir`, made when missing: its path. A link or anything
// else that is not a folder in its place is refused, never followed.
Expected<fs::path> makeFolder(const fs::path& dir, std::string_view name);
// Removes the folder `name` of `dir` when it is empty (a link is never
// followed); false when it is not there or not empty.
bool removeEmptyFolder(const fs::path& dir, std::string_view name);
// Moves the regular file `name` of `dir` (matched without regard to case)
// into `toDir` as `newName`, in one step and never over an entry of that name:
// false, with nothing moved, when `newName` is taken there.
Expected<bool> moveWithoutReplacing(const fs::path& dir, std::string_view name,
                                    const fs::path& toDir, std::string_view newName);
// The whole regular file; nullopt when it is missing, not a regular file or
// larger than any file of the suite.
std::optional<std::string> readWholeFile(const fs::path& dir, std::string_view name);
// The same, or why not, in words that follow "cannot open NAME: ": "no such
// file", "it is a link (links are not followed)", "not a regular file",
// "unreadable (REASON)", "larger than any file of the suite".
Expected<std::string> readWholeFileOrWhy(const fs::path& dir, std::string_view name);

// Line-oriented text as the design files and indexes hold it: numbers in the
// free form with their trailing blank, texts as they stand, lines ended by CR LF.
class TextWriter {
  public:
    TextWriter& number(float value);
    TextWriter& text(std::string_view value);
    TextWriter& endLine();
    const std::string& content() const { return content_; }

  private:
    std::string content_;
};

// Reads items back, defensively: a damaged number is reported, never guessed.
class TextReader {
  public:
    explicit TextReader(std::string content) : content_(std::move(content)) {}
    static std::optional<TextReader> open(const fs::path& dir, std::string_view name);

    // Skips blanks and line ends, reads up to the next blank, comma or line end.
    // Nullopt at the end or when the item is not a finite number.
    std::optional<float> readNumber();
    // The rest of the line up to a comma or the line end, without outer blanks.
    std::string readText();
    // Only blanks and line ends remain.
    bool atEnd() const;

  private:
    std::string content_;
    std::size_t pos_ = 0;
};

} // namespace console
