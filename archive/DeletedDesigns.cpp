/*
 * Puts the files of deleted designs aside in a folder with an index of its own, in two stages.
 * `prepare` picks the free names and writes the new index under a temporary name; after it either
 * `keep` moves the files and puts that index in place, or `discard` drops it. The object holds the
 * folder's lock from one stage to the next. It keeps only a pointer to the design index and a view
 * of the temporary name, so both must outlive it.
 */
#include "DeletedDesigns.h"

#include <algorithm>

#include "AsciiCase.h"
#include "Files.h"

namespace archive {

namespace fs = std::filesystem;

namespace {

// The stem of an 8.3 name and the most a kept name adds to it.
constexpr std::size_t kStemLength = 8;
// Seven digits still leave one letter of the stem; a ninth digit would make the subtraction in
// `keptName` wrap.
constexpr int kMostAttempts = 9999999;

} // namespace

std::string keptName(const designer::DesignIndex& index, std::string_view fileName, int attempt) {
    if (attempt == 0)
        return std::string(fileName);
    if (attempt > kMostAttempts)
        return {};
    const std::string number = std::to_string(attempt);
    // The name must be at least as long as the extension. With a four-character extension, attempt
    // 12 of TRANSFOR.DAT cuts the stem to six letters and gives TRANSF12.DAT, while a stem of two
    // letters is not cut.
    std::string stem(fileName.substr(0, fileName.size() - index.extension().size()));
    stem.resize(std::min(stem.size(), kStemLength - number.size()));
    return stem + number + std::string(index.extension());
}

// `files` and `lines` go together by position, so `lines` needs an element for each file.
console::Expected<KeptAside> KeptAside::prepare(const fs::path& dir,
                                                const designer::DesignIndex& index,
                                                std::string_view temporaryIndex,
                                                const std::vector<std::string>& files,
                                                const std::vector<std::string>& lines) {
    auto folder = console::makeFolder(dir, kDeletedFolder);
    if (!folder)
        return folder.error();
    // The folder's index changes as any index does: under its lock.
    auto lock = index.lock(*folder);
    if (!lock)
        return lock.error();
    const auto indexMode = console::checkReplaceable(*folder, index.indexName());
    if (!indexMode)
        return indexMode.error();
    std::string oldIndex;
    // A folder without an index starts with an empty one. One that exists but cannot be read stops
    // the work, since the new index would replace it without its entries.
    if (auto content = console::readWholeFile(*folder, index.indexName()))
        oldIndex = std::move(*content);
    else if (console::entryExists(*folder, index.indexName()))
        return console::Error{"the index of the deleted designs cannot be read"};

    std::vector<Design> designs;
    // Names given out earlier in this call count as taken too: nothing has been moved yet, so the
    // folder does not show them.
    auto taken = [&](const std::string& name) {
        return console::entryExists(*folder, name) ||
               std::any_of(designs.begin(), designs.end(), [&](const Design& d) {
                   return console::equalsIgnoringCase(d.keptName, name);
               });
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& file = files[i];
        // Two deleted entries may name the same file, which can be moved only once.
        const bool twice = std::any_of(designs.begin(), designs.end(),
                                       [&](const Design& d) { return d.file == file; });
        if (twice || !console::findFile(dir, file))
            continue;
        for (int attempt = 0;; ++attempt) {
            const std::string name = keptName(index, file, attempt);
            if (name.empty())
                return console::Error{"no free name in the folder of deleted designs"};
            if (taken(name))
                continue;
            // A new name needs a new entry, built from its stem, or the folder's index would not
            // lead to the file.
            const std::string entry =
                attempt == 0
                    ? lines[i]
                    : index.entryText(name.substr(0, name.size() - index.extension().size()));
            designs.push_back({file, name, entry});
            break;
        }
    }
    KeptAside aside(dir, *folder, index, temporaryIndex, std::move(*lock), *indexMode,
                    std::move(oldIndex), std::move(designs));
    if (auto written = aside.writeIndex(aside.designs_); !written)
        return written.error();
    return aside;
}

// Starts from the old content at each call, so `keep` can write the index again with fewer
// designs.
console::Expected<void> KeptAside::writeIndex(const std::vector<Design>& designs) const {
    std::string content = oldIndex_;
    for (const Design& d : designs)
        content = console::withLineAdded(std::move(content), d.entry);
    auto written = console::writeFileAfresh(folder_, temporaryIndex_, content, indexMode_);
    // One cut short (a full disk) is not left behind; a link or anything else
    // in its place is not ours to remove.
    if (!written && console::findFile(folder_, temporaryIndex_))
        console::removeFile(folder_, temporaryIndex_);
    return written;
}

void KeptAside::discard() {
    console::removeFile(folder_, temporaryIndex_);
}

console::Expected<void> KeptAside::keep() {
    std::vector<Design> kept;
    std::optional<console::Error> failed;
    // One failure does not hold back the designs after it, and the first is the one reported.
    for (const Design& d : designs_) {
        const auto moved = console::moveWithoutReplacing(dir_, d.file, folder_, d.keptName);
        if (moved && *moved)
            kept.push_back(d);
        else if (!failed)
            failed = moved ? console::Error{"a file took the name meanwhile"} : moved.error();
    }
    // The folder's index names only what is there.
    if (failed) {
        if (auto written = writeIndex(kept); !written)
            return written.error();
    }
    if (auto renamed = console::renameOver(folder_, temporaryIndex_, index_->indexName());
        !renamed) {
        console::removeFile(folder_, temporaryIndex_);
        return renamed.error();
    }
    // Reported only once the index is in place, so that the designs that did move can be found.
    if (failed)
        return *failed;
    return {};
}

} // namespace archive
