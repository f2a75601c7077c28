// The reader of the name indexes and the archive's plan of a deletion. The
// first line of the input is the typed key, the rest the index.
#include <string>

#include "DesignIndex.h"
#include "Files.h"
#include "FuzzTarget.h"
#include "IndexDeletion.h"

namespace {

// Ends every line with CR LF, the last one too, so an empty line still stands in the text and can
// be read back.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines)
        content += line + "\r\n";
    return content;
}

// An empty name passes, since a line need not name a design file.
void checkDesignFileName(const designer::DesignIndex& index, const std::string& file) {
    if (file.empty())
        return;
    fuzzing::check(console::isPlainFileName(file), "an entry names a path");
    // Strictly longer than the extension, so something stands before it; the test also comes first
    // to keep the subtraction from wrapping below zero.
    fuzzing::check(file.size() > index.extension().size() &&
                       file.substr(file.size() - index.extension().size()) == index.extension(),
                   "an entry names a file of another kind");
}

} // namespace

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzing::asText(data, size);
    const std::size_t keyEnd = input.find('\n');
    const std::string_view typed =
        keyEnd == std::string_view::npos ? input : input.substr(0, keyEnd);
    // With no line end the whole input is the key and the index is empty; npos + 1 would wrap to 0
    // and take the key as index too.
    const std::string_view content =
        keyEnd == std::string_view::npos ? std::string_view{} : input.substr(keyEnd + 1);
    const designer::DesignIndex& index = designer::kAutotransformerIndex;

    const std::vector<std::string> lines = designer::DesignIndex::linesOf(content);
    for (const std::string& line : lines) {
        fuzzing::check(line.find_first_of("\r\n") == std::string::npos,
                       "an index line holds a line end");
        checkDesignFileName(index, index.fileName(designer::DesignIndex::entryOfLine(line)));
    }
    // The index as a deletion or a save writes it reads back line for line.
    fuzzing::check(designer::DesignIndex::linesOf(joinedLines(lines)) == lines,
                   "an index written again reads as other lines");

    // The typed name goes through the same two steps as a written entry, so key and entries
    // compare in one form.
    const std::string key = designer::DesignIndex::entryOfLine(index.entryText(typed));
    const archive::DeletionPlan plan = archive::planDeletion(index, lines, key);
    std::size_t kept = 0, emptied = 0;
    for (const std::string& line : plan.lines) {
        // A deleted entry leaves an empty line in the plan. With entries A, B, C and key B the
        // plan is A, an empty line, C: one emptied, two kept.
        if (line.empty()) {
            ++emptied;
            continue;
        }
        ++kept;
        fuzzing::check(designer::DesignIndex::entryOfLine(line) != key, "a deleted entry is kept");
    }
    // Lines without an entry are not counted, so empty lines already in the index must not
    // reappear in the plan, where they would count as emptied. An empty key matches nothing.
    std::size_t entries = 0, matching = 0;
    for (const std::string& line : lines) {
        const std::string entry = designer::DesignIndex::entryOfLine(line);
        entries += !entry.empty();
        matching += !entry.empty() && entry == key;
    }
    fuzzing::check(emptied == matching && kept == entries - matching,
                   "a deletion loses or adds entries");
    // Fewer files than matching entries is accepted, as an entry may name no file.
    fuzzing::check(plan.designFiles.size() <= matching, "a deletion removes more than it deletes");
    for (const std::string& file : plan.designFiles)
        checkDesignFileName(index, file);
    fuzzing::check(designer::DesignIndex::linesOf(joinedLines(plan.lines)) == plan.lines,
                   "the new index reads as other lines");
    return 0;
}
