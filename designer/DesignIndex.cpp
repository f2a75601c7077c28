/*
 * Keeps a directory's index of designs, a text file with an entry a line, in step with the design
 * files the entries name. A typed name becomes a padded entry, and the entry gives the file name.
 * Saving and appending hold a lock file while they change the directory; the reading methods and
 * rewrite take no lock themselves.
 */
#include "DesignIndex.h"

#include "Files.h"

namespace designer {

namespace {

// Long enough for the saves of several programs one after the other, short
// enough for a person waiting on a key.
constexpr std::chrono::seconds kLockWait{5};

// Spelled out as ASCII ranges so that the locale has no say. Dots and path separators are refused,
// so a name cannot point into another directory.
bool isNameCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '_' || c == '-';
}

} // namespace

NameProblem DesignIndex::checkName(std::string_view name) const {
    if (name.empty())
        return NameProblem::Empty;
    for (unsigned char c : name)
        if (!isNameCharacter(c))
            return NameProblem::BadCharacter;
    // A name of blanks only passes the character test but leaves no stem, so the name is tried as
    // the entry it would become.
    if (fileName(entryText(name)).empty())
        return NameProblem::EmptyFileName;
    return NameProblem::None;
}

std::string DesignIndex::entryText(std::string_view name) const {
    // Eleven blanks bring even a one-character name to 12, so the four places from the ninth on
    // exist to be replaced. "ABC" gets five blanks before the extension; in a longer name the
    // ninth to twelfth characters are overwritten.
    std::string entry = std::string(name) + std::string(11, ' ');
    entry.replace(8, 4, extension_);
    return entry;
}

// Takes what stands before the first dot, without its blanks, and adds the index's own extension
// whatever the entry had. "AB C" and "ABC" therefore give the same file. Empty means that the
// entry names no file.
std::string DesignIndex::fileName(std::string_view entry) const {
    const auto dot = entry.find('.');
    std::string stem;
    for (char c : entry.substr(0, dot)) {
        if (!isNameCharacter(static_cast<unsigned char>(c)))
            return {};
        if (c != ' ')
            stem.push_back(c);
    }
    if (stem.empty())
        return {};
    return stem + std::string(extension_);
}

std::string DesignIndex::entryOfLine(std::string_view line) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(line.substr(first, line.find_last_not_of(" \t") - first + 1));
}

// CR, LF and CR LF each end a line. Blank lines are kept as empty strings, but a line end at the
// very end adds none: "A\r\n\r\nB\r\n" gives "A", "" and "B".
std::vector<std::string> DesignIndex::linesOf(std::string_view content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(content.substr(start));
            break;
        }
        lines.emplace_back(content.substr(start, end - start));
        start =
            end +
            (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::optional<std::vector<std::string>>
DesignIndex::readLines(const std::filesystem::path& dir) const {
    const auto content = console::readWholeFile(dir, indexName_);
    if (!content)
        return std::nullopt;
    return linesOf(*content);
}

std::vector<std::string> DesignIndex::readEntries(const std::filesystem::path& dir) const {
    std::vector<std::string> entries;
    // An index that cannot be read counts as one without entries; readLines keeps the two apart.
    for (const std::string& line : readLines(dir).value_or(std::vector<std::string>{}))
        if (std::string entry = entryOfLine(line); !entry.empty())
            entries.push_back(std::move(entry));
    return entries;
}

std::string DesignIndex::lockName() const {
    return std::string(indexName_.substr(0, indexName_.rfind('.'))) + ".LCK";
}

console::Expected<console::FileLock> DesignIndex::lock(const std::filesystem::path& dir) const {
    return console::FileLock::acquire(dir, lockName(), kLockWait);
}

console::Expected<void> DesignIndex::append(const std::filesystem::path& dir,
                                            std::string_view entry) const {
    // The lock lasts as long as this local, so it covers the append below.
    const auto held = lock(dir);
    if (!held)
        return held.error();
    return console::appendLine(dir, indexName_, entry);
}

console::Expected<SavedDesign> DesignIndex::saveDesign(const std::filesystem::path& dir,
                                                       std::string_view entry,
                                                       const std::string& designText) const {
    const std::string file = fileName(entry);
    if (file.empty())
        return console::Error{"the entry names no design file"};
    const auto held = lock(dir);
    if (!held)
        return held.error();
    // An index that cannot take the entry stops the save before the design
    // file is touched.
    if (auto index = console::checkReplaceable(dir, indexName_); !index)
        return index.error();
    // The earlier design, if there is one, is kept under another name until the index has its
    // entry, so that a failed append can be undone.
    const auto old = console::keepCopy(dir, file);
    if (!old)
        return old.error();
    auto forgetOld = [&] {
        if (*old)
            console::removeFile(dir, **old);
    };
    if (auto saved = console::saveFile(dir, file, designText); !saved) {
        forgetOld();
        return saved.error();
    }
    if (auto added = console::appendLine(dir, indexName_, entry); !added) {
        // Without its entry the new file must not stay: the old design goes back over it, or,
        // where there was none, the new file is removed.
        if (*old)
            static_cast<void>(console::renameOver(dir, **old, file));
        else
            console::removeFile(dir, file);
        return added.error();
    }
    forgetOld();
    // The name is given as the directory holds it, or as computed when the look-up finds nothing;
    // the flag tells whether an earlier design was replaced.
    const auto written = console::findFile(dir, file);
    return SavedDesign{written ? written->filename().string() : file, old->has_value()};
}

// Replaces the whole index, ending each line with CR LF whatever ended it before. An empty list
// leaves an empty index.
bool DesignIndex::rewrite(const std::filesystem::path& dir,
                          const std::vector<std::string>& lines) const {
    std::string content;
    for (const std::string& line : lines)
        content += line + "\r\n";
    return console::saveFile(dir, indexName_, content).has_value();
}

} // namespace designer
