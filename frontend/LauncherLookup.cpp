#include "LauncherLookup.h"

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

#include "AsciiCase.h"

namespace frontend {
namespace {

bool isExecutableFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// The launcher of one directory: MENU.exe in any case, else MENU in any case;
// among names differing only in case, the first in byte order. Those anyone
// may rewrite are passed over and noted.
std::optional<fs::path> launcherIn(const fs::path& dir, std::vector<fs::path>& passedOver) {
    std::error_code ec;
    std::vector<fs::path> withExe, bare;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isLauncherName(name) || !isExecutableFile(it->path()))
            continue;
        if (anyoneMayRewrite(it->path()))
            passedOver.push_back(it->path());
        else
            (console::equalsIgnoringCase(name, "MENU.exe") ? withExe : bare).push_back(it->path());
    }
    for (auto* found : {&withExe, &bare}) {
        if (!found->empty())
            return *std::min_element(found->begin(), found->end());
    }
    return std::nullopt;
}

} // namespace

bool anyoneMayRewrite(const fs::path& path) {
    std::error_code ec;
    const fs::perms perms = fs::status(path, ec).permissions();
    return ec || (perms & fs::perms::others_write) != fs::perms::none;
}

bool isLauncherName(std::string_view name) {
    return console::equalsIgnoringCase(name, "MENU.exe") ||
           console::equalsIgnoringCase(name, "MENU");
}

LauncherSearch findLauncher(const fs::path& workDir, const fs::path& ownDir,
                            std::string_view pathVariable) {
    std::vector<fs::path> dirs = {workDir};
    if (!ownDir.empty())
        dirs.push_back(ownDir);
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = pathVariable.find(':', start);
        const std::string_view entry = pathVariable.substr(
            start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
        if (!pathVariable.empty()) {
            const fs::path dir(entry);
            dirs.push_back(entry.empty() ? workDir : dir.is_relative() ? workDir / dir : dir);
        }
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    LauncherSearch search;
    for (const fs::path& dir : dirs) {
        if ((search.found = launcherIn(dir, search.passedOver)))
            break;
    }
    return search;
}

std::optional<fs::path> findExecutable(const fs::path& dir, std::string_view name) {
    const fs::path path = dir / std::string(name);
    if (isExecutableFile(path) && !anyoneMayRewrite(path))
        return path;
    return std::nullopt;
}

fs::path ownDirectory(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty())
        return self.parent_path();
    if (argv0 && std::string_view(argv0).find('/') != std::string_view::npos) {
        const fs::path path = fs::absolute(argv0, ec);
        if (!ec)
            return path.parent_path();
    }
    return {};
}

} // namespace frontend
