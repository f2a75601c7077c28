#include "LauncherLookup.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "AsciiCase.h"
#include "ModuleLoader.h"

namespace frontend {
namespace {

bool isExecutableFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// Links followed before a chain is taken for a loop, as the system does.
constexpr int kMaxLinks = 40;

std::optional<StartRisk> riskOf(const fs::path& path, bool directory) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return StartRisk::NotCheckable;
    return console::ownerAndModeRisk(st, directory);
}

// The launcher of one directory: MENU.exe in any case, else MENU in any case;
// among names differing only in case, the first in byte order. Those with a
// start risk are passed over and noted.
std::optional<fs::path> launcherIn(const fs::path& dir, std::vector<PassedOver>& passedOver) {
    std::error_code ec;
    std::vector<fs::path> candidates;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (isLauncherName(it->path().filename().string()) && isExecutableFile(it->path()))
            candidates.push_back(it->path());
    }
    // In byte order, whatever order the directory gives: the same launcher and
    // the same list of those passed over every time.
    std::sort(candidates.begin(), candidates.end());
    std::vector<fs::path> withExe, bare;
    for (const fs::path& candidate : candidates) {
        const std::string name = candidate.filename().string();
        if (const auto risk = startRisk(candidate))
            passedOver.push_back({candidate, *risk});
        else
            (console::equalsIgnoringCase(name, "MENU.exe") ? withExe : bare).push_back(candidate);
    }
    for (auto* found : {&withExe, &bare}) {
        if (!found->empty())
            return found->front();
    }
    return std::nullopt;
}

} // namespace

std::optional<StartRisk> startRisk(const fs::path& path) {
    // Every directory holding a link of the chain could swap the link, the
    // last one the file itself.
    fs::path current = path;
    for (int links = 0;; ++links) {
        if (const auto risk = riskOf(current.parent_path(), true))
            return risk;
        std::error_code ec;
        if (!fs::is_symlink(current, ec))
            break;
        const fs::path target = fs::read_symlink(current, ec);
        if (ec || links == kMaxLinks)
            return StartRisk::NotCheckable;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return riskOf(current, false);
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
        const fs::path entry(pathVariable.substr(
            start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (entry.is_absolute())
            dirs.push_back(entry);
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
    if (isExecutableFile(path) && !startRisk(path))
        return path;
    return std::nullopt;
}

fs::path ownDirectory(const char* argv0) {
    if (fs::path self = console::programDirectory(); !self.empty())
        return self;
    std::error_code ec;
    if (argv0 && std::string_view(argv0).find('/') != std::string_view::npos) {
        const fs::path path = fs::absolute(argv0, ec);
        if (!ec)
            return path.parent_path();
    }
    return {};
}

} // namespace frontend
