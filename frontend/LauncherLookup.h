#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace frontend {

namespace fs = std::filesystem;

// True for a name the programs give the launcher: "MENU.exe" or "MENU", in
// any case.
bool isLauncherName(std::string_view name);

struct LauncherSearch {
    std::optional<fs::path> found;
    // Launchers passed over before it (or instead of it) because anyone may
    // rewrite them: a file anyone could replace is not started.
    std::vector<fs::path> passedOver;
};

// The launcher a program starts when it leaves: an executable regular file
// named MENU.exe or MENU in any case (MENU.exe first), looked for in the
// working directory, then in the program's own directory, then in each
// directory of `pathVariable` (colon-separated; an empty or relative entry is
// taken from the working directory).
LauncherSearch findLauncher(const fs::path& workDir, const fs::path& ownDir,
                            std::string_view pathVariable);

// True when anyone may rewrite the file at `path` (or its permissions cannot
// be read): such a file is neither started nor loaded.
bool anyoneMayRewrite(const fs::path& path);

// The executable `name` of the directory `dir` (exact name), if there is one.
std::optional<fs::path> findExecutable(const fs::path& dir, std::string_view name);

// The directory of the running program's executable (from /proc/self/exe,
// else from `argv0`); empty when it cannot be known.
fs::path ownDirectory(const char* argv0);

} // namespace frontend
