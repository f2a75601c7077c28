#include "IndexDeletion.h"

#include <algorithm>

#include "DeletedDesigns.h"
#include "Files.h"

namespace archive {

namespace fs = std::filesystem;

DeletionPlan planDeletion(const designer::DesignIndex& index,
                          const std::vector<std::string>& indexLines, std::string_view key) {
    DeletionPlan plan;
    for (const std::string& line : indexLines) {
        const std::string entry = designer::DesignIndex::entryOfLine(line);
        if (entry.empty())
            continue;
        if (entry != key) {
            plan.lines.push_back(line);
            continue;
        }
        plan.lines.emplace_back();
        if (std::string file = index.fileName(entry); !file.empty()) {
            plan.designFiles.push_back(std::move(file));
            plan.designLines.push_back(line);
        }
    }
    return plan;
}

console::Expected<void> deleteEntries(const std::filesystem::path& dir,
                                      const designer::DesignIndex& index,
                                      std::string_view temporaryIndex, std::string_view key) {
    // No index: nothing was saved, nothing to delete (and no lock file made
    // where nothing will be written).
    if (!console::entryExists(dir, index.indexName()))
        return {};
    // Read, changed and replaced under the index's lock: a save meanwhile
    // would otherwise be lost, or bring back what is deleted here.
    const auto held = index.lock(dir);
    if (!held)
        return held.error();
    const auto lines = index.readLines(dir);
    if (!lines) {
        // Something else in the place of the index is not an index to rewrite.
        std::error_code ec;
        if (fs::exists(fs::symlink_status(dir / std::string(index.indexName()), ec)))
            return console::Error{"the index cannot be read"};
        return {};
    }
    // An index the user may not write is not replaced by the renaming either.
    const auto indexMode = console::checkReplaceable(dir, index.indexName());
    if (!indexMode)
        return indexMode.error();
    const DeletionPlan plan = planDeletion(index, *lines, key);
    std::string content;
    for (const std::string& line : plan.lines)
        content += line + "\r\n";
    // The new index keeps the mode the old one had.
    if (auto written = console::writeFileAfresh(dir, temporaryIndex, content, *indexMode);
        !written) {
        // A temporary index cut short (a full disk) is not left behind; a
        // link or anything else in its place is not ours to remove.
        if (console::findFile(dir, temporaryIndex))
            console::removeFile(dir, temporaryIndex);
        return written.error();
    }
    // The designs are made ready to go aside before the index changes: what
    // is left to do after it are renames.
    std::optional<KeptAside> aside;
    if (std::any_of(plan.designFiles.begin(), plan.designFiles.end(),
                    [&](const std::string& file) { return console::findFile(dir, file); })) {
        auto prepared =
            KeptAside::prepare(dir, index, temporaryIndex, plan.designFiles, plan.designLines);
        if (!prepared) {
            // A folder made for nothing does not stay.
            console::removeFile(dir, temporaryIndex);
            console::removeEmptyFolder(dir, kDeletedFolder);
            return prepared.error();
        }
        aside.emplace(std::move(*prepared));
    }
    if (auto renamed = console::renameOver(dir, temporaryIndex, index.indexName()); !renamed) {
        console::removeFile(dir, temporaryIndex);
        if (aside)
            aside->discard();
        return renamed.error();
    }
    if (aside)
        return aside->keep();
    return {};
}

} // namespace archive
