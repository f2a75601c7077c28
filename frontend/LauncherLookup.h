#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "TrustedFile.h"

namespace frontend {

namespace fs = std::filesystem;

// True for a name the programs give the launcher: "MENU.exe" or "MENU", in
// any case.
bool isLauncherName(std::string_view name);

// Why a program found by name is not started: someone other than the user
// (or root) could have put another program in its place.
using console::StartRisk;

// A launcher looked at and not started, and why.
struct PassedOver {
    fs::path path;
    StartRisk risk;
    bool operator==(const PassedOver&) const = default;
};

struct LauncherSearch {
    std::optional<fs::path> found;
    // The launchers passed over before it (or instead of it).
    std::vector<PassedOver> passedOver;
};

// The risk of starting the program `path`, nullopt when there is none: the
// file and the directory that holds it (for a link, also the directory of the
// file it names) are owned by the user or by root and writable by neither
// group nor others.
std::optional<StartRisk> startRisk(const fs::path& path);

// The launcher a program starts when it leaves: an executable regular file
// named MENU.exe or MENU in any case (MENU.exe first) that carries no start
// risk, looked for in the working directory, then in the program's own
// directory, then in each directory of `pathVariable` (colon-separated). Empty
// and relative entries are skipped: they would name whatever directory the
// program happens to run in.
LauncherSearch findLauncher(const fs::path& workDir, const fs::path& ownDir,
                            std::string_view pathVariable);

// The executable `name` of the directory `dir` (exact name), if there is one
// and it carries no start risk.
std::optional<fs::path> findExecutable(const fs::path& dir, std::string_view name);

// The directory of the running program's executable (from /proc/self/exe,
// else from `argv0`); empty when it cannot be known.
fs::path ownDirectory(const char* argv0);

} // namespace frontend
