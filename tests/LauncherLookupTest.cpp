/*
 * Builds small directory trees with chosen modes, links and owners, then checks which launcher the
 * lookup picks and which candidates it passes over, with the reason for each. Most of the search
 * rules stand as rows of one table, and a single test turns each row into a fresh tree and a PATH
 * string. Relative PATH entries, links and ownership have tests of their own. The ownership test
 * needs root, and asks the same question again from a forked child that has switched to another
 * user.
 */
#include <filesystem>
#include <functional>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LauncherLookup.h"
#include "ScriptedRun.h"

namespace {

namespace fs = std::filesystem;
using frontend::StartRisk;
using testing_support::TempDir;

// Used both for files, through alsoWritableBy, and for directories, or-ed onto kPrivateDir in
// dirModes.
constexpr fs::perms kGroupWrite = fs::perms::group_write;
constexpr fs::perms kOthersWrite = fs::perms::others_write;
// rwxr-xr-x, what a directory of the user's own usually has.
constexpr fs::perms kPrivateDir = fs::perms::owner_all | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec;
// rwxrwxrwt, as /tmp.
constexpr fs::perms kStickyShared = fs::perms::all | fs::perms::sticky_bit;

// Rows fill this by position, so one that needs the last member must spell out both flags before
// it, as in {"work", "MENU.exe", true, false, kOthersWrite}.
struct File {
    std::string dir; // "work", "own", "path1" or "path2"
    std::string name;
    // False leaves the owner read and write, mode 0600: the name still matches, but the file
    // cannot be run.
    bool executable = true;
    // Makes a directory of that name instead. The test then goes straight on to the next file, so
    // executable and alsoWritableBy have no effect.
    bool directory = false;
    fs::perms alsoWritableBy = fs::perms::none;
};

// One tree and the answer expected from it. Members left out at the end of a row mean nothing
// passed over and no special directory modes.
struct Case {
    const char* name;
    std::vector<File> files;
    std::string path;                 // PATH, with the directories by their names
    std::optional<std::string> found; // "dir/name", or none
    // Compared by order as well as content: the sticky row expects work/MENU before work/MENU.exe,
    // though it creates them the other way round.
    std::vector<std::pair<std::string, StartRisk>> passedOver = {};
    std::vector<std::pair<std::string, fs::perms>> dirModes = {}; // else rwxr-xr-x
};

// Where a row expects a candidate to be skipped, it often puts a usable launcher later in the
// search, so that giving up at the first bad one fails the row too. "MENU.exe before MENU" creates
// MENU first, so that creation order does not favour the expected answer.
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
     {{"work", "MENU.exe", true, false, kOthersWrite}, {"own", "MENU"}},
     "",
     "own/MENU",
     {{"work/MENU.exe", StartRisk::WritableByGroupOrOthers}}},
    {"nor one its group may rewrite",
     {{"own", "MENU.exe", true, false, kGroupWrite}, {"own", "MENU"}},
     "",
     "own/MENU",
     {{"own/MENU.exe", StartRisk::WritableByGroupOrOthers}}},
    {"nor when it is the only one",
     {{"path1", "menu", true, false, kOthersWrite}},
     "path1",
     std::nullopt,
     {{"path1/menu", StartRisk::WritableByGroupOrOthers}}},
    {"nor one in a directory others may write",
     {{"path1", "MENU.exe"}, {"path2", "MENU"}},
     "path1:path2",
     "path2/MENU",
     {{"path1/MENU.exe", StartRisk::DirectoryWritableByGroupOrOthers}},
     {{"path1", kPrivateDir | kOthersWrite}}},
    {"nor in one its group may write",
     {{"own", "MENU"}, {"path1", "MENU"}},
     "path1",
     "path1/MENU",
     {{"own/MENU", StartRisk::DirectoryWritableByGroupOrOthers}},
     {{"own", kPrivateDir | kGroupWrite}}},
    {"nor in a sticky one anyone may write, as /tmp",
     {{"work", "MENU.exe"}, {"work", "MENU"}, {"own", "menu"}},
     "",
     "own/menu",
     {{"work/MENU", StartRisk::DirectoryWritableByGroupOrOthers},
      {"work/MENU.exe", StartRisk::DirectoryWritableByGroupOrOthers}},
     {{"work", kStickyShared}}},
    {"an empty PATH entry is not the working directory again",
     {{"work", "MENU", true, false, kOthersWrite}},
     ":path1:",
     std::nullopt,
     {{"work/MENU", StartRisk::WritableByGroupOrOthers}}},
    {"a PATH entry that is not there", {{"path2", "MENU"}}, "missing:path2", "path2/MENU"},
    {"nowhere", {}, "path1:path2", std::nullopt},
};

TEST(LauncherLookup, WorkingDirectoryThenOwnDirectoryThenPath) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new root for each row, so that no file or mode carries over from the row before.
        TempDir root;
        // All four directories exist in every row, even when they stay empty; the name "missing"
        // in a PATH is therefore a directory that really is not there.
        for (const char* dir : {"work", "own", "path1", "path2"}) {
            fs::create_directories(root.path() / dir);
            // Set explicitly because create_directories obeys the umask: under umask 002 the
            // directories would be writable by their group, and every launcher in them would be
            // passed over.
            fs::permissions(root.path() / dir, kPrivateDir);
        }
        for (const File& f : c.files) {
            const fs::path path = root.path() / f.dir / f.name;
            if (f.directory) {
                fs::create_directories(path);
                continue;
            }
            root.write(f.dir + "/" + f.name, "#!/bin/sh\n");
            // Replaces whatever mode the file was written with. An executable with kOthersWrite
            // ends as 0702, and one without extra bits as 0700.
            fs::permissions(path, (f.executable ? fs::perms::owner_all
                                                : fs::perms::owner_read | fs::perms::owner_write) |
                                      f.alsoWritableBy);
        }
        // Overrides the rwxr-xr-x given above, for the directories the row names and no others.
        for (const auto& [dir, mode] : c.dirModes)
            fs::permissions(root.path() / dir, mode);
        std::string path;
        // Rewrites the row's PATH with full directories, keeping empty entries. The bound is <= so
        // that a trailing colon still yields its last, empty entry: ":path1:" has 7 characters and
        // start takes the values 0, 1 and 7, giving "", "path1" and "". An empty PATH gives one
        // empty entry and stays empty.
        for (std::size_t start = 0; start <= c.path.size();) {
            // After the last colon find returns npos, which min turns into the end of the string.
            const std::size_t colon = std::min(c.path.find(':', start), c.path.size());
            const std::string entry = c.path.substr(start, colon - start);
            if (start > 0)
                path += ":";
            // An empty entry has to stay empty. Joined to the root it would become the root
            // directory itself, and the row about empty entries would test something else.
            if (!entry.empty())
                path += (root.path() / entry).string();
            start = colon + 1;
        }
        const auto search = frontend::findLauncher(root.path() / "work", root.path() / "own", path);
        if (c.found)
            EXPECT_EQ(search.found, root.path() / *c.found);
        else
            EXPECT_EQ(search.found, std::nullopt);
        std::vector<frontend::PassedOver> passedOver;
        // The row holds paths relative to the root, while the lookup reports full ones.
        for (const auto& [p, risk] : c.passedOver)
            passedOver.push_back({root.path() / p, risk});
        EXPECT_EQ(search.passedOver, passedOver);
    }
}

// A relative entry names whatever directory the program runs in, which may be
// anyone's: it is not looked in.
TEST(LauncherLookup, RelativePathEntriesAreSkipped) {
    TempDir root;
    // The launcher lies in a bin below the working directory handed to the lookup, so joining
    // "bin" to that directory would find it.
    fs::create_directories(root.path() / "work/bin");
    root.write("work/bin/MENU", "#!/bin/sh\n");
    fs::permissions(root.path() / "work/bin/MENU", fs::perms::owner_all);
    for (const char* path : {"bin", "./bin", "work/bin:bin", ".:bin/"}) {
        SCOPED_TRACE(path);
        const auto search = frontend::findLauncher(root.path() / "work", {}, path);
        EXPECT_EQ(search.found, std::nullopt);
        // Such an entry is not reported as passed over either: the launcher behind it is never
        // considered.
        EXPECT_TRUE(search.passedOver.empty());
    }
}

// Whoever may change a directory on the way may swap the link there, or the
// file it ends at.
TEST(LauncherLookup, ALinkIsJudgedByEveryDirectoryOnItsWay) {
    // Three stages share one link, work/MENU, which keeps pointing at safe/MENU; what changes is
    // where safe/MENU leads.
    TempDir root;
    for (const char* dir : {"work", "safe", "shared"}) {
        fs::create_directories(root.path() / dir);
        fs::permissions(root.path() / dir, kPrivateDir);
    }
    fs::permissions(root.path() / "shared", kStickyShared);
    for (const char* file : {"safe/menu-real", "shared/menu-real"}) {
        root.write(file, "#!/bin/sh\n");
        // Mode 0700 gives no write access to group or others, so the files themselves raise no
        // objection and the directories decide.
        fs::permissions(root.path() / file, fs::perms::owner_all);
    }
    // A relative target is read from the directory holding the link, here safe, so this ends at
    // safe/menu-real.
    fs::create_symlink("../safe/menu-real", root.path() / "safe/MENU");
    fs::create_symlink(root.path() / "safe/MENU", root.path() / "work/MENU");
    // The chain passes through work and safe, both closed to other writers. The path found is the
    // link that was looked up, not the file it ends at.
    EXPECT_EQ(frontend::findLauncher(root.path() / "work", {}, "").found,
              root.path() / "work/MENU");

    fs::remove(root.path() / "safe/MENU");
    // Now the chain runs from work through safe into shared. The first two directories are as good
    // as before, so the refusal can come only from the last one.
    fs::create_symlink(root.path() / "shared/menu-real", root.path() / "safe/MENU");
    const auto search = frontend::findLauncher(root.path() / "work", {}, "");
    EXPECT_EQ(search.found, std::nullopt);
    EXPECT_EQ(search.passedOver,
              (std::vector<frontend::PassedOver>{
                  {root.path() / "work/MENU", StartRisk::DirectoryWritableByGroupOrOthers}}));

    fs::remove(root.path() / "safe/MENU");
    // The two links point at each other, so following them never reaches a file.
    fs::create_symlink(root.path() / "safe/loop", root.path() / "safe/MENU");
    fs::create_symlink(root.path() / "safe/MENU", root.path() / "safe/loop");
    EXPECT_EQ(frontend::startRisk(root.path() / "work/MENU"), StartRisk::NotCheckable);
}

// What `check` says, computed in a child process running as `uid`.
std::string asUser(uid_t uid, const std::function<std::string()>& check) {
    // The child writes its answer to end 1 and the parent reads it from end 0.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "no pipe";
    // A separate process, because root that has switched with setuid cannot switch back, and the
    // rest of the test still needs root.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The group has to change first: once setuid has given up root, setgid to another group
        // would be refused. The same number serves as user and group.
        const std::string said = ::setgid(uid) == 0 && ::setuid(uid) == 0 ? check() : "no setuid";
        // The child leaves by _exit, so it neither runs the test program's exit handlers nor goes
        // on with the remaining tests.
        const ssize_t written = ::write(pipeEnds[1], said.data(), said.size());
        ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char block[256];
    // read returns 0 only when no write end is open any more, so the parent has to close its own
    // copy before this loop or it would wait for ever.
    for (ssize_t got; (got = ::read(pipeEnds[0], block, sizeof block)) > 0;)
        said.append(block, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    // Collects the ended child so that no zombie stays behind; the caller judges by the text
    // alone.
    int status = 0;
    ::waitpid(child, &status, 0);
    return said;
}

// Names just the two ownership risks. A risk from the modes shows up as "other", so a wrongly set
// up tree cannot pass for an ownership result.
std::string riskName(const std::optional<StartRisk>& risk) {
    if (!risk)
        return "none";
    switch (*risk) {
    case StartRisk::OwnedByAnotherUser:
        return "owned by another user";
    case StartRisk::DirectoryOwnedByAnotherUser:
        return "directory owned by another user";
    default:
        return "other";
    }
}

TEST(LauncherLookup, OnlyTheUsersOwnAndRootsAreStarted) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give files to other users, which this test needs";
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "no user 'nobody' to run as";
    // The stranger needs no account: chown takes any number, and this one has to differ from both
    // root and the user.
    const uid_t user = nobody->pw_uid, stranger = user - 1;
    TempDir root;
    // The child runs as another user and needs search permission on the top directory to reach the
    // files below it.
    fs::permissions(root.path(), kPrivateDir);
    // Each directory with its owner, each holding a MENU of the owner given.
    const struct {
        const char* dir;
        uid_t dirOwner, fileOwner;
    } places[] = {
        {"root", 0, 0},
        {"user", user, user},
        {"root-user", 0, user},
        {"stranger", 0, stranger},
        {"strangers-dir", stranger, 0},
    };
    for (const auto& place : places) {
        const fs::path dir = root.path() / place.dir;
        fs::create_directories(dir);
        fs::permissions(dir, kPrivateDir);
        root.write(std::string(place.dir) + "/MENU", "#!/bin/sh\n");
        // Mode 0715: nobody but the owner may write, which leaves ownership as the thing to judge,
        // and others may read and run the file.
        fs::permissions(dir / "MENU", fs::perms::owner_all | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
        ASSERT_EQ(::chown((dir / "MENU").c_str(), place.fileOwner, place.fileOwner), 0);
        ASSERT_EQ(::chown(dir.c_str(), place.dirOwner, place.dirOwner), 0);
    }
    // Works in the child as well, since fork copies the memory its references point to. The lines
    // come in the order of places.
    const auto risks = [&] {
        std::string said;
        for (const auto& place : places)
            said += std::string(place.dir) + ": " +
                    riskName(frontend::startRisk(root.path() / place.dir / "MENU")) + "\n";
        return said;
    };
    // Root runs only its own.
    EXPECT_EQ(risks(), "root: none\n"
                       "user: directory owned by another user\n"
                       "root-user: owned by another user\n"
                       "stranger: owned by another user\n"
                       "strangers-dir: directory owned by another user\n");
    // Another user runs root's and its own.
    EXPECT_EQ(asUser(user, risks), "root: none\n"
                                   "user: none\n"
                                   "root-user: none\n"
                                   "stranger: owned by another user\n"
                                   "strangers-dir: directory owned by another user\n");
    // The lookup passes the stranger's over, naming it, and starts the next.
    const auto search = frontend::findLauncher(root.path() / "stranger", root.path() / "root", "");
    // The stranger's file stands in the working directory, which is searched first, and root's in
    // the program's own directory.
    EXPECT_EQ(search.found, root.path() / "root/MENU");
    EXPECT_EQ(search.passedOver,
              (std::vector<frontend::PassedOver>{
                  {root.path() / "stranger/MENU", StartRisk::OwnedByAnotherUser}}));
}

TEST(LauncherLookup, LauncherNames) {
    for (const char* name : {"MENU.exe", "menu.exe", "MENU.EXE", "MENU", "menu", "Menu"})
        EXPECT_TRUE(frontend::isLauncherName(name)) << name;
    // Near misses: another ending, a trailing space, a missing dot, nothing at all and a trailing
    // slash. The whole name has to match.
    for (const char* name : {"tapopt", "MENU.com", "MENU.exe ", "MENUexe", "", "menu/"})
        EXPECT_FALSE(frontend::isLauncherName(name)) << name;
}

TEST(LauncherLookup, ProgramsOfTheSuiteFromAGivenDirectory) {
    TempDir dir;
    dir.write("tapopt", "#!/bin/sh\n");
    fs::permissions(dir.path() / "tapopt", fs::perms::owner_all);
    // Written without setting a mode, so it is there under the right name but cannot be run.
    dir.write("taplam", "not executable");
    EXPECT_EQ(frontend::findExecutable(dir.path(), "tapopt"), dir.path() / "tapopt");
    EXPECT_EQ(frontend::findExecutable(dir.path(), "taplam"), std::nullopt);
    EXPECT_EQ(frontend::findExecutable(dir.path(), "TAPOPT"), std::nullopt); // names are exact
    // SUITE_BIN_DIR is a string literal supplied by the build, so this expectation depends on the
    // build's directory layout.
    EXPECT_EQ(frontend::ownDirectory(nullptr), fs::path(SUITE_BIN_DIR));
}

} // namespace
