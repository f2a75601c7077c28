#include "DesignIndex.h"

#include "Files.h"

namespace designer {

NameProblem DesignIndex::checkName(std::string_view name) const {
    if (name.empty())
        return NameProblem::Empty;
    for (unsigned char c : name) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '-';
        if (!allowed)
            return NameProblem::BadCharacter;
    }
    if (fileName(entryText(name)).empty())
        return NameProblem::EmptyFileName;
    return NameProblem::None;
}

std::string DesignIndex::entryText(std::string_view name) const {
    std::string entry = std::string(name) + std::string(11, ' ');
    entry.replace(8, 4, extension_);
    return entry;
}

std::string DesignIndex::fileName(std::string_view entry) const {
    const auto dot = entry.find('.');
    std::string stem;
    for (char c : entry.substr(0, dot))
        if (c != ' ')
            stem.push_back(c);
    if (stem.empty())
        return {};
    return stem + std::string(extension_);
}

std::vector<std::string> DesignIndex::readEntries(const std::filesystem::path& dir) const {
    std::vector<std::string> entries;
    auto index = console::TextReader::open(dir, indexName_);
    if (!index)
        return entries;
    while (!index->atEnd()) {
        std::string entry = index->readText();
        if (!entry.empty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

bool DesignIndex::append(const std::filesystem::path& dir, std::string_view entry) const {
    return console::appendToFile(dir, indexName_, std::string(entry) + "\r\n").has_value();
}

bool DesignIndex::rewrite(const std::filesystem::path& dir,
                          const std::vector<std::string>& lines) const {
    std::string content;
    for (const std::string& line : lines)
        content += line + "\r\n";
    return console::saveFile(dir, indexName_, content).has_value();
}

} // namespace designer
