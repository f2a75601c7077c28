#include "DeletedDesigns.h"

#include "Files.h"

namespace archive {

namespace fs = std::filesystem;

namespace {

// The stem of an 8.3 name and the most a kept name adds to it.
constexpr std::size_t kStemLength = 8;
constexpr int kMostAttempts = 9999999;

} // namespace

console::Expected<fs::path> deletedFolder(const fs::path& dir, const designer::DesignIndex& index) {
    auto folder = console::makeFolder(dir, kDeletedFolder);
    if (!folder)
        return folder;
    if (auto indexMode = console::checkReplaceable(*folder, index.indexName()); !indexMode)
        return indexMode.error();
    return folder;
}

std::string keptName(const designer::DesignIndex& index, std::string_view fileName, int attempt) {
    if (attempt == 0)
        return std::string(fileName);
    if (attempt > kMostAttempts)
        return {};
    const std::string number = std::to_string(attempt);
    std::string stem(fileName.substr(0, fileName.size() - index.extension().size()));
    stem.resize(std::min(stem.size(), kStemLength - number.size()));
    return stem + number + std::string(index.extension());
}

console::Expected<void> keepDeletedDesign(const fs::path& dir, const fs::path& folder,
                                          const designer::DesignIndex& index,
                                          const std::string& fileName,
                                          const std::string& entryLine) {
    if (!console::findFile(dir, fileName))
        return {};
    for (int attempt = 0;; ++attempt) {
        const std::string name = keptName(index, fileName, attempt);
        if (name.empty())
            return console::Error{"no free name in the folder of deleted designs"};
        // A name taken in another case would be found in place of this one.
        if (console::entryExists(folder, name))
            continue;
        const auto moved = console::moveWithoutReplacing(dir, fileName, folder, name);
        if (!moved)
            return moved.error();
        if (!*moved)
            continue;
        const std::string entry =
            attempt == 0 ? entryLine
                         : index.entryText(name.substr(0, name.size() - index.extension().size()));
        return index.append(folder, entry);
    }
}

} // namespace archive
