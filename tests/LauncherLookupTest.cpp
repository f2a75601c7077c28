#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LauncherLookup.h"
#include "ScriptedRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

struct File {
    std::string dir; // "work", "own", "path1" or "path2"
    std::string name;
    bool executable = true;
    bool directory = false;
    bool anyoneMayWrite = false;
};

struct Case {
    const char* name;
    std::vector<File> files;
    std::string path;                         // PATH, with the directories by their names
    std::optional<std::string> found;         // "dir/name", or none
    std::vector<std::string> passedOver = {}; // anyone may rewrite them: not started
};

const Case kCases[] = {
    {"working directory first",
     {{"work", "MENU.exe"}, {"own", "MENU.exe"}},
     "path1",
     "work/MENU.exe"},
    {"then the program's own directory",
     {{"own", "menu"}, {"path1", "MENU.exe"}},
     "path1",
     "own/menu"},
    {"then the PATH in order",
     {{"path1", "Menu.Exe"}, {"path2", "MENU.exe"}},
     "path1:path2",
     "path1/Menu.Exe"},
    {"later PATH entries are looked in", {{"path2", "MENU"}}, "path1:path2", "path2/MENU"},
    {"any case", {{"work", "mEnU.eXe"}}, "", "work/mEnU.eXe"},
    {"MENU.exe before MENU", {{"own", "MENU"}, {"own", "menu.exe"}}, "", "own/menu.exe"},
    {"not executable: looked for further",
     {{"work", "MENU.exe", false}, {"own", "MENU"}},
     "",
     "own/MENU"},
    {"a directory is not the launcher",
     {{"work", "MENU.exe", true, true}, {"path1", "menu"}},
     "path1",
     "path1/menu"},
    {"other names are not",
     {{"work", "MENUS"}, {"work", "menu.com"}, {"work", "menu.exe.bak"}, {"own", "xmenu"}},
     "",
     std::nullopt},
    {"one anyone may rewrite is not started",
     {{"work", "MENU.exe", true, false, true}, {"own", "MENU"}},
     "",
     "own/MENU",
     {"work/MENU.exe"}},
    {"nor when it is the only one",
     {{"path1", "menu", true, false, true}},
     "path1",
     std::nullopt,
     {"path1/menu"}},
    {"a PATH entry that is not there", {{"path2", "MENU"}}, "missing:path2", "path2/MENU"},
    {"nowhere", {}, "path1:path2", std::nullopt},
};

TEST(LauncherLookup, WorkingDirectoryThenOwnDirectoryThenPath) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        for (const char* dir : {"work", "own", "path1", "path2"})
            fs::create_directories(root.path() / dir);
        for (const File& f : c.files) {
            const fs::path path = root.path() / f.dir / f.name;
            if (f.directory) {
                fs::create_directories(path);
                continue;
            }
            root.write(f.dir + "/" + f.name, "#!/bin/sh\n");
            fs::permissions(path,
                            (f.executable ? fs::perms::owner_all
                                          : fs::perms::owner_read | fs::perms::owner_write) |
                                (f.anyoneMayWrite ? fs::perms::others_write : fs::perms::none));
        }
        std::string path;
        for (std::size_t start = 0; start <= c.path.size();) {
            const std::size_t colon = std::min(c.path.find(':', start), c.path.size());
            const std::string entry = c.path.substr(start, colon - start);
            if (start > 0)
                path += ":";
            if (!entry.empty())
                path += (root.path() / entry).string();
            start = colon + 1;
        }
        const auto search = frontend::findLauncher(root.path() / "work", root.path() / "own", path);
        if (c.found)
            EXPECT_EQ(search.found, root.path() / *c.found);
        else
            EXPECT_EQ(search.found, std::nullopt);
        std::vector<fs::path> passedOver;
        for (const std::string& p : c.passedOver)
            passedOver.push_back(root.path() / p);
        EXPECT_EQ(search.passedOver, passedOver);
    }
}

TEST(LauncherLookup, RelativePathEntriesAreTakenFromTheWorkingDirectory) {
    TempDir root;
    fs::create_directories(root.path() / "work/bin");
    root.write("work/bin/MENU", "#!/bin/sh\n");
    fs::permissions(root.path() / "work/bin/MENU", fs::perms::owner_all);
    EXPECT_EQ(frontend::findLauncher(root.path() / "work", {}, "bin").found,
              root.path() / "work/bin/MENU");
}

TEST(LauncherLookup, LauncherNames) {
    for (const char* name : {"MENU.exe", "menu.exe", "MENU.EXE", "MENU", "menu", "Menu"})
        EXPECT_TRUE(frontend::isLauncherName(name)) << name;
    for (const char* name : {"tapopt", "MENU.com", "MENU.exe ", "MENUexe", "", "menu/"})
        EXPECT_FALSE(frontend::isLauncherName(name)) << name;
}

TEST(LauncherLookup, ProgramsOfTheSuiteFromAGivenDirectory) {
    TempDir dir;
    dir.write("tapopt", "#!/bin/sh\n");
    fs::permissions(dir.path() / "tapopt", fs::perms::owner_all);
    dir.write("taplam", "not executable");
    EXPECT_EQ(frontend::findExecutable(dir.path(), "tapopt"), dir.path() / "tapopt");
    EXPECT_EQ(frontend::findExecutable(dir.path(), "taplam"), std::nullopt);
    EXPECT_EQ(frontend::findExecutable(dir.path(), "TAPOPT"), std::nullopt); // names are exact
    EXPECT_EQ(frontend::ownDirectory(nullptr), fs::path(SUITE_BIN_DIR));
}

} // namespace
