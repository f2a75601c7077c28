// The programs in directories that work against them: read-only for a user
// other than root, a full disk, indexes that are no files, lines of 10 000
// characters, lone line ends and binary bytes. Each save or deletion that
// cannot be done shows its notice; none loses or changes what was saved.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ScriptedRun.h"
#include "TapArchive.h"
#include "TapScripts.h"
#include "XfProgram.h"

using testing_support::runScript;
using testing_support::ScriptedRun;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// TapScripts.h and XfScripts.h both name designOf: the transformer's factory
// and design are spelled here.
std::unique_ptr<console::Program> makeXfopt(console::Console& c, const fs::path& dir) {
    return std::make_unique<xformer::XfProgram>(c, designer::kBalancedDesign, dir);
}
const std::string k220VDesign = "220\n12\n1.5\n3\n50\n12\n0\n2\n2\n1\n";
std::unique_ptr<console::Program> makeTapfiles(console::Console& c, const fs::path& dir) {
    return std::make_unique<autoxf::TapfilesProgram>(c, dir);
}

const std::string k200WDesign = "200\n10\n1.2\n3\n50\n220\n240\n0\n10\n2\n";
const std::string k24VDesign = "220\n12\n1.5\n3\n50\n24\n0\n1\n2\n1\n";

// A screen text: its place and what it says.
struct Text {
    int row, col;
    std::string text;
};

// What a program does in a hostile directory: its keys there, and the texts
// of the notice that says it could not.
struct Action {
    const char* what;
    testing_support::Factory factory;
    std::string keys;
    const char* index;
    std::vector<Text> notice;
};

const std::vector<Text> kSaveFailed = {{32, 66, "  NO SE PUDO "}};
const std::vector<Text> kPrintFailed = {{13, 66, "  NO SE PUDO "}, {14, 66, "  IMPRIMIR   "}};
const std::vector<Text> kDeleteFailed = {{16, 68, "  NO SE  "}, {20, 68, " BORRAR  "}};

// Saving TR1 anew and deleting A, where A and TR1 were saved before.
const Action kSaves[] = {
    {"tapopt saving", makeTapopt, k500WDesign + "<F2>\nTR1\n", "AUTOTR.NOM", kSaveFailed},
    {"xfopt saving", makeXfopt, k220VDesign + "<F2>\nTR1\n", "NOMBRE.NOM", kSaveFailed},
};
const Action kDeletion = {"tapfiles deleting", makeTapfiles, "<F3>\nA\n", "AUTOTR.NOM",
                          kDeleteFailed};

// The directory as designs A and TR1 saved by the action's designer leave it.
void saveEarlierDesigns(const Action& action, const fs::path& dir) {
    const bool transformer = action.factory == makeXfopt;
    const testing_support::Factory designer = transformer ? makeXfopt : makeTapopt;
    runScript(designer, (transformer ? k220VDesign : k500WDesign) + "<F2>\nA\n", dir);
    runScript(designer, (transformer ? k24VDesign : k200WDesign) + "<F2>\nTR1\n", dir);
}

// The entries of a directory by name: a file's content (only its size when it
// is large), where a link points, or that it is a directory.
using Files = std::map<std::string, std::string>;
Files filesIn(const fs::path& dir) {
    Files files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string& seen = files[entry.path().filename().string()];
        if (entry.is_symlink()) {
            seen = "a link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            seen = "a directory";
        } else if (entry.file_size() > 16384) {
            seen = std::to_string(entry.file_size()) + " bytes";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            seen.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string textsShown(const ScriptedRun& run, const std::vector<Text>& texts) {
    std::string shown;
    for (const Text& t : texts)
        shown += run.at(t.row, t.col, static_cast<int>(t.text.size())) + "\n";
    return shown;
}

std::string textsOf(const std::vector<Text>& texts) {
    std::string all;
    for (const Text& t : texts)
        all += t.text + "\n";
    return all;
}

// The user the hostile runs are made as: another than root. Root is
// refused by no permission, so a run as root becomes nobody for the run.
struct OtherUser {
    uid_t uid;
    gid_t gid;
};
std::optional<OtherUser> otherUser() {
    if (::geteuid() != 0)
        return OtherUser{::geteuid(), ::getegid()};
    const struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return std::nullopt;
    return OtherUser{nobody->pw_uid, nobody->pw_gid};
}

// Runs the action in `dir` as `user` in a child process; returns the texts it
// showed at the places of the action's notice, or nullopt when the child could
// not become that user.
std::optional<std::string> textsShownAs(const OtherUser& user, const Action& action,
                                        const fs::path& dir) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
            ::_exit(3);
        const std::string shown =
            textsShown(runScript(action.factory, action.keys, dir), action.notice);
        const bool sent =
            ::write(pipeEnds[1], shown.data(), shown.size()) == static_cast<ssize_t>(shown.size());
        ::_exit(sent ? 0 : 4);
    }
    ::close(pipeEnds[1]);
    std::string shown;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buf, sizeof buf)) > 0;)
        shown.append(buf, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return shown;
}

TEST(HostileEnvironment, AReadOnlyDirectoryOrIndexForAnotherUserGivesTheNoticeAndLosesNothing) {
    const auto user = otherUser();
    if (!user)
        GTEST_SKIP() << "no user other than root to run as (no 'nobody' here)";
    std::vector<Action> actions(std::begin(kSaves), std::end(kSaves));
    actions.push_back(kDeletion);
    for (const Action& action : actions) {
        for (const bool readOnlyDirectory : {true, false}) {
            SCOPED_TRACE(std::string(action.what) +
                         (readOnlyDirectory ? " in a read-only directory" : " a read-only index"));
            TempDir dir;
            saveEarlierDesigns(action, dir.path());
            for (const auto& entry : fs::directory_iterator(dir.path()))
                ASSERT_EQ(::chown(entry.path().c_str(), user->uid, user->gid), 0);
            ASSERT_EQ(::chown(dir.path().c_str(), user->uid, user->gid), 0);
            if (readOnlyDirectory)
                fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                                fs::perms::group_read | fs::perms::group_exec);
            else
                fs::permissions(dir.path() / action.index,
                                fs::perms::owner_read | fs::perms::group_read);
            const Files before = filesIn(dir.path());
            const auto shown = textsShownAs(*user, action, dir.path());
            if (!shown)
                GTEST_SKIP() << "cannot run as the user " << user->uid << " here";
            EXPECT_EQ(*shown, textsOf(action.notice));
            EXPECT_EQ(filesIn(dir.path()), before);
        }
    }
}

TEST(HostileEnvironment, TheIndexADeletionWritesHasTheModeOfTheOldIndex) {
    TempDir dir;
    for (const char* name : {"A", "B"})
        runScript(makeTapopt, k500WDesign + "<F2>\n" + name + "\n", dir.path());
    const mode_t mask = ::umask(0);
    ::umask(mask);
    runScript(makeTapfiles, "<F3>\nA\n", dir.path());
    const auto mode = fs::symlink_status(dir.path() / "AUTOTR.NOM").permissions();
    EXPECT_EQ(static_cast<mode_t>(mode), 0644 & ~mask);
    // And it can be deleted from again; a private index stays private.
    fs::permissions(dir.path() / "AUTOTR.NOM", fs::perms::owner_read | fs::perms::owner_write);
    runScript(makeTapfiles, "<F3>\nB\n", dir.path());
    EXPECT_EQ(dir.read("AUTOTR.NOM"), "\r\n");
    EXPECT_FALSE(fs::exists(dir.path() / "B.ARF"));
    EXPECT_EQ(fs::symlink_status(dir.path() / "AUTOTR.NOM").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

// A small file system of its own for the test, in a mount namespace of the
// test process alone; nullopt (with the reason) where mounting is not allowed.
class SmallDisk {
  public:
    static constexpr std::size_t kPage = 4096;
    explicit SmallDisk(const fs::path& where) : where_(where) {}
    ~SmallDisk() {
        if (mounted_)
            ::umount2(where_.c_str(), MNT_DETACH);
    }
    std::optional<std::string> mount() {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("no mount namespace: ") + std::strerror(errno);
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("mounts not private: ") + std::strerror(errno);
        if (::mount("suite-test", where_.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            return std::string("no tmpfs: ") + std::strerror(errno);
        mounted_ = true;
        return std::nullopt;
    }
    // Fills the disk up to `pagesLeft` pages with a file of no use.
    void fill(std::size_t pagesLeft) {
        const fs::path filler = where_ / "FILLER";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::string page(kPage, 'f');
        std::size_t written = 0;
        while (::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size()))
            written += page.size();
        ASSERT_GE(written, pagesLeft * kPage);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(written - pagesLeft * kPage)), 0);
        ::close(fd);
    }

  private:
    fs::path where_;
    bool mounted_ = false;
};

TEST(HostileEnvironment, AFullDiskGivesTheNoticeAndLosesNothing) {
    struct Case {
        Action action;
        std::size_t pagesLeft; // 1: room for a design file, not for the index too
    };
    std::vector<Case> cases;
    for (const Action& save : kSaves) {
        cases.push_back({save, 0});
        cases.push_back({save, 1});
    }
    cases.push_back(
        {{"tapopt printing", makeTapopt, k500WDesign + "<F12>\n", "AUTOTR.NOM", kPrintFailed}, 1});
    cases.push_back({kDeletion, 0});
    // Room for the new index, not for the index of the deleted designs too.
    cases.push_back({kDeletion, 1});
    TempDir outer;
    const fs::path dir = outer.path() / "disk";
    fs::create_directory(dir);
    SmallDisk disk(dir);
    if (const auto why = disk.mount())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << *why << ")";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action.what) + " with " + std::to_string(c.pagesLeft) +
                     " pages left");
        for (const auto& entry : fs::directory_iterator(dir))
            fs::remove_all(entry.path());
        saveEarlierDesigns(c.action, dir);
        disk.fill(c.pagesLeft);
        const Files before = filesIn(dir);
        const ScriptedRun run = runScript(c.action.factory, c.action.keys, dir);
        EXPECT_EQ(textsShown(run, c.action.notice), textsOf(c.action.notice));
        EXPECT_EQ(filesIn(dir), before);
    }
}

// Index lines the designers and the archive meet in the wild.
struct StrangeIndex {
    const char* what;
    std::string lines; // before the entries of A and TR1 that the designs saved
};
const StrangeIndex kStrangeIndexes[] = {
    {"a line of 10 000 characters", std::string(10000, 'W') + "\r\n"},
    {"an entry of 10 000 characters", "LONG    .ARF" + std::string(9988, 'L') + "\r\n"},
    {"lone line ends", "CR      .ARF\rLF      .ARF\n\r\r\n\n"},
    {"binary bytes", std::string("\x01\xff\xfe") + '\0' + "q\x1b[2J\r\n"},
};

TEST(HostileEnvironment, StrangeIndexLinesAreKeptByASave) {
    for (const Action& save : kSaves) {
        const std::string designA =
            std::string("A") + (save.factory == makeXfopt ? ".TRF" : ".ARF");
        for (const StrangeIndex& strange : kStrangeIndexes) {
            SCOPED_TRACE(std::string(save.what) + ", " + strange.what);
            TempDir dir;
            saveEarlierDesigns(save, dir.path());
            const Files saved = filesIn(dir.path());
            const std::string entries = saved.at(save.index);
            writeFile(dir.path() / save.index, strange.lines + entries);
            const ScriptedRun run = runScript(save.factory, save.keys, dir.path());
            EXPECT_NE(textsShown(run, save.notice), textsOf(save.notice));
            // The index gains the entry of TR1 again, after every line as it was.
            const std::string tr1 = entries.substr(entries.find("TR1"));
            const Files after = filesIn(dir.path());
            EXPECT_EQ(after.at(save.index), strange.lines + entries + tr1);
            EXPECT_EQ(after.at(designA), saved.at(designA));
        }
    }
}

// The entries of index content, in order.
std::vector<std::string> entriesOf(const std::string& content) {
    std::vector<std::string> entries;
    for (const std::string& line : designer::DesignIndex::linesOf(content))
        if (!designer::DesignIndex::entryOfLine(line).empty())
            entries.push_back(line);
    return entries;
}

TEST(HostileEnvironment, StrangeIndexLinesAreListedSearchedAndKeptByADeletion) {
    for (const StrangeIndex& strange : kStrangeIndexes) {
        SCOPED_TRACE(strange.what);
        TempDir dir;
        for (const char* name : {"A", "B"})
            runScript(makeTapopt, k500WDesign + "<F2>\n" + name + "\n", dir.path());
        const std::string entries = dir.read("AUTOTR.NOM");
        dir.write("AUTOTR.NOM", strange.lines + entries);
        const Files before = filesIn(dir.path());
        // The listing pages on to the last entry, which is B's.
        const ScriptedRun listing =
            runScript(makeTapfiles, "<F4>\n" + std::string(20, '\n'), dir.path());
        EXPECT_EQ(listing.end.kind, console::RunEnd::Kind::KeysRanOut);
        const ScriptedRun search = runScript(makeTapfiles, "<F2>\nB\n", dir.path());
        EXPECT_EQ(search.at(6, 8, 5), "  500");
        Files afterSearch = filesIn(dir.path());
        afterSearch.erase("archivo.del");
        EXPECT_EQ(afterSearch, before);
        // Deleting A keeps every other line, each with its line end made CR LF.
        runScript(makeTapfiles, "<F3>\nA\n", dir.path());
        std::vector<std::string> kept = entriesOf(strange.lines + entries);
        kept.erase(kept.end() - 2);
        EXPECT_EQ(entriesOf(dir.read("AUTOTR.NOM")), kept);
        EXPECT_EQ(dir.read("B.ARF"), before.at("B.ARF"));
        EXPECT_FALSE(fs::exists(dir.path() / "A.ARF"));
    }
}

TEST(HostileEnvironment, AnIndexThatIsALinkOrADirectoryIsNeitherListedNorSearched) {
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a directory");
        TempDir dir;
        runScript(makeTapopt, k500WDesign + "<F2>\nTR1\n", dir.path());
        fs::rename(dir.path() / "AUTOTR.NOM", dir.path() / "SAVED.NOM");
        if (link)
            fs::create_symlink("SAVED.NOM", dir.path() / "AUTOTR.NOM");
        else
            fs::create_directory(dir.path() / "AUTOTR.NOM");
        const Files before = filesIn(dir.path());
        const ScriptedRun listing = runScript(makeTapfiles, "<F4>\n", dir.path());
        EXPECT_EQ(listing.at(13, 66, 15), std::string(15, ' '));
        const ScriptedRun search = runScript(makeTapfiles, "<F2>\nTR1\n", dir.path());
        EXPECT_EQ(search.at(20, 68, 9), " EXISTE  ");
        EXPECT_EQ(search.at(6, 8, 5), std::string(5, ' '));
        Files after = filesIn(dir.path());
        after.erase("archivo.del");
        EXPECT_EQ(after, before);
        EXPECT_EQ(fs::is_symlink(dir.path() / "AUTOTR.NOM"), link);
    }
}

} // namespace
