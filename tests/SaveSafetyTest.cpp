/*
 * Runs the programs that save and delete designs in directories prepared to make the work fail:
 * links, directories and read-only files in the way, a held lock, a file size limit, values that
 * are not finite. Most tests go over kDesigners, save through saveAs, look for the notice with
 * saveFailedShown and then compare file contents and the listing from names with what was there
 * before, so a stray temporary fails a test as surely as a changed file. Notices are read from
 * fixed screen cells, so the rows and columns here must follow the programs' layout.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileLock.h"
#include "Files.h"
#include "ScriptedRun.h"
#include "SheetPdf.h"
#include "TapArchive.h"
#include "TapScripts.h"
#include "XfProgram.h"

using testing_support::runScript;
using testing_support::ScriptedRun;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<console::Program> makeXfopt(console::Console& c, const fs::path& dir) {
    return std::make_unique<xformer::XfProgram>(c, designer::kBalancedDesign, dir);
}
std::unique_ptr<console::Program> makeTapfiles(console::Console& c, const fs::path& dir) {
    return std::make_unique<autoxf::TapfilesProgram>(c, dir);
}

// The answers to the design questions, one to a line; saveAs adds the F2 and the name after them.
const std::string k220VDesign = "220\n12\n1.5\n3\n50\n12\n0\n2\n2\n1\n";

// A designer, its design inputs and the index it saves to.
struct Designer {
    // The executable's name under SUITE_BIN_DIR, used when the program must run as a process of
    // its own; `factory` serves runScript instead.
    const char* program;
    testing_support::Factory factory;
    std::string inputs;
    // The index has a full file name, while a design file is the name given plus `extension`: TR1
    // saved by tapopt is TR1.ARF, with a line in AUTOTR.NOM.
    const char* index;
    const char* extension;
};
const Designer kDesigners[] = {
    {"tapopt", makeTapopt, k500WDesign, "AUTOTR.NOM", ".ARF"},
    {"xfopt", makeXfopt, k220VDesign, "NOMBRE.NOM", ".TRF"},
};

// Does not check that the save worked: the caller must ask saveFailedShown about the run it gets
// back.
ScriptedRun saveAs(const Designer& d, const TempDir& dir, const std::string& name) {
    return runScript(d.factory, d.inputs + "<F2>\n" + name + "\n", dir.path());
}

// Looks at the first row of the notice only; the reason, such as a file in use, stands on rows
// below it.
bool saveFailedShown(const ScriptedRun& run) {
    return run.at(32, 66, 13) == "  NO SE PUDO ";
}

// Replaces what the file held. Binary mode keeps \r\n as given, and the stream is closed at the
// end of the statement, so the content is there before a program is run.
void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// The names in the directory, temporaries of ours included.
std::vector<std::string> names(const TempDir& dir) {
    std::vector<std::string> all;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        all.push_back(entry.path().filename().string());
    // A directory_iterator has no set order. Lists compared with this one must be in byte order
    // too: a dot first, then capitals, then small letters.
    std::sort(all.begin(), all.end());
    return all;
}

// Plants a link or a directory under one of the two names that a save writes, for each designer,
// and expects the save to refuse and leave just what was planted.
TEST(SaveSafety, NoIndexOrDesignFileIsWrittenThroughALinkOrInPlaceOfAnythingElse) {
    for (const Designer& d : kDesigners) {
        for (const char* planted : {"index", "design", "index directory"}) {
            SCOPED_TRACE(std::string(d.program) + " " + planted);
            TempDir dir;
            writeFile(dir.path() / "SECRET", "private\r\n");
            fs::permissions(dir.path() / "SECRET", fs::perms::owner_read | fs::perms::owner_write);
            // For tapopt this is TR1.ARF when the design is planted and AUTOTR.NOM in the two
            // index cases.
            const std::string place =
                std::string(planted) == "design" ? std::string("TR1") + d.extension : d.index;
            if (std::string(planted) == "index directory")
                fs::create_directory(dir.path() / place);
            else
                fs::create_symlink("SECRET", dir.path() / place);
            const ScriptedRun run = saveAs(d, dir, "TR1");
            EXPECT_TRUE(saveFailedShown(run));
            // The private file is neither shown, copied nor changed, and the
            // link is still the link.
            EXPECT_EQ(run.at(14, 66, 7), std::string(7, ' '));
            EXPECT_EQ(dir.read("SECRET"), "private\r\n");
            // The mask leaves the nine read, write and execute bits, to be compared with the 0600
            // set above.
            EXPECT_EQ(fs::status(dir.path() / "SECRET").permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
            // Nothing else may be there: when the index is the one refused, no TR1 design file may
            // stay behind, nor a temporary.
            std::vector<std::string> expected = {place, "SECRET"};
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(names(dir), expected);
        }
    }
}

TEST(SaveSafety, AReadOnlyFileIsNotReplacedAndAReplacedFileKeepsItsMode) {
    for (const Designer& d : kDesigners) {
        SCOPED_TRACE(d.program);
        const std::string design = std::string("TR1") + d.extension;
        // One of the two files is read-only at a time, yet both are compared afterwards: a save
        // may not replace the writable one and then stop at the other.
        for (const std::string& readOnly : {std::string(d.index), design}) {
            SCOPED_TRACE(readOnly);
            TempDir dir;
            // The first save has to work, or the failure expected of the second would prove
            // nothing about the mode.
            ASSERT_FALSE(saveFailedShown(saveAs(d, dir, "TR1")));
            const std::string index = dir.read(d.index), file = dir.read(design);
            // POSIX rename asks for write permission on the directory, not on the file it
            // replaces, so a replacement by rename would not stop at this mode by itself.
            fs::permissions(dir.path() / readOnly, fs::perms::owner_read | fs::perms::group_read);
            EXPECT_TRUE(saveFailedShown(saveAs(d, dir, "TR1")));
            EXPECT_EQ(dir.read(d.index), index);
            EXPECT_EQ(dir.read(design), file);
        }
        TempDir dir;
        ASSERT_FALSE(saveFailedShown(saveAs(d, dir, "TR1")));
        // 0600 is narrower than what a new file gets under a usual umask, so it is still there
        // after the second save only if it was carried over to the new file.
        const auto privateMode = fs::perms::owner_read | fs::perms::owner_write;
        fs::permissions(dir.path() / d.index, privateMode);
        fs::permissions(dir.path() / design, privateMode);
        ASSERT_FALSE(saveFailedShown(saveAs(d, dir, "TR1")));
        EXPECT_EQ(fs::status(dir.path() / d.index).permissions() & fs::perms::all, privateMode);
        EXPECT_EQ(fs::status(dir.path() / design).permissions() & fs::perms::all, privateMode);
    }
}

// The index starts as OLD or OLD\r, and both must end the same way, for tapopt as OLD\r\n followed
// by the line of TR1. In the second case only the \n is lacking, so adding a whole \r\n would give
// \r\r\n.
TEST(SaveSafety, AnIndexWhoseLastLineLacksItsEndGetsTheNewEntryOnALineOfItsOwn) {
    for (const Designer& d : kDesigners) {
        for (const char* end : {"", "\r"}) {
            SCOPED_TRACE(std::string(d.program) + (*end ? " CR" : " nothing"));
            TempDir dir;
            writeFile(dir.path() / d.index, std::string("OLD") + end);
            ASSERT_FALSE(saveFailedShown(saveAs(d, dir, "TR1")));
            const std::string entry = designer::DesignIndex("", d.extension).entryText("TR1");
            EXPECT_EQ(dir.read(d.index), "OLD\r\n" + entry + "\r\n");
        }
    }
}

TEST(SaveSafety, ASaveThatFailsAtTheIndexPutsTheOldDesignBack) {
    for (const Designer& d : kDesigners) {
        SCOPED_TRACE(d.program);
        TempDir dir;
        const std::string design = std::string("TR1") + d.extension;
        writeFile(dir.path() / design, "the old design\r\n");
        // A directory under the index's name makes the index step fail while the design file
        // itself could be written, which is the case where the old design has to come back.
        fs::create_directory(dir.path() / d.index);
        EXPECT_TRUE(saveFailedShown(saveAs(d, dir, "TR1")));
        EXPECT_EQ(dir.read(design), "the old design\r\n");
        // Neither a temporary nor a copy of the old design may be left over.
        EXPECT_EQ(names(dir), (std::vector<std::string>{d.index, design}));
    }
}

// The lock of a designer's index, as another program saving or deleting holds it.
console::FileLock holdIndexLock(const Designer& d, const TempDir& dir) {
    // A wait of zero: the tests expect the lock to be free at this point, so one that is not free
    // at once counts as a failure.
    auto lock = console::FileLock::acquire(dir.path(),
                                           designer::DesignIndex(d.index, d.extension).lockName(),
                                           std::chrono::milliseconds(0));
    EXPECT_TRUE(lock) << lock.error().message;
    // Ownership passes to the caller, and the lock is held until the returned object, or the one
    // it is moved to, is destroyed.
    return std::move(*lock);
}

// The first block holds the lock through the whole save and expects the notice; the second lets it
// go during the save and expects the save to succeed.
TEST(SaveSafety, ASaveWaitsForTheIndexLockAndGivesUpWithANoticeChangingNothing) {
    for (const Designer& d : kDesigners) {
        SCOPED_TRACE(d.program);
        TempDir dir;
        ASSERT_FALSE(saveFailedShown(saveAs(d, dir, "TR1")));
        const std::string index = dir.read(d.index);
        const std::vector<std::string> before = names(dir);
        {
            // Held for longer than a save waits.
            const console::FileLock held = holdIndexLock(d, dir);
            const ScriptedRun run = saveAs(d, dir, "TR2");
            EXPECT_TRUE(saveFailedShown(run));
            EXPECT_EQ(run.at(38, 66, 13), "  (ARCHIVO   ");
            EXPECT_EQ(run.at(40, 66, 13), "   EN USO)   ");
            EXPECT_EQ(dir.read(d.index), index);
        }
        EXPECT_EQ(names(dir), before);
        {
            // Let go while the save waits: the save goes on.
            console::FileLock held = holdIndexLock(d, dir);
            // The thread moves the lock into a local of its own, so it is released when the lambda
            // ends, after 300 ms. That time must stay shorter than a save is ready to wait, or the
            // save would give up.
            std::thread holder([&held] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                console::FileLock gone = std::move(held);
            });
            const ScriptedRun run = saveAs(d, dir, "TR2");
            // Joined before the checks and before `held` goes out of scope, since the thread
            // refers to it.
            holder.join();
            EXPECT_FALSE(saveFailedShown(run));
            EXPECT_EQ(run.at(32, 66, 13), " GUARDADO EN ");
        }
        const std::string entry = designer::DesignIndex("", d.extension).entryText("TR2");
        // The line of TR1 stays first and that of TR2 is added after it.
        EXPECT_EQ(dir.read(d.index), index + entry + "\r\n");
    }
}

TEST(SaveSafety, ADeletionWaitsForTheIndexLockAndGivesUpWithANoticeChangingNothing) {
    TempDir dir;
    ASSERT_FALSE(saveFailedShown(saveAs(kDesigners[0], dir, "TR1")));
    const std::string index = dir.read("AUTOTR.NOM");
    const std::vector<std::string> before = names(dir);
    {
        const console::FileLock held = holdIndexLock(kDesigners[0], dir);
        const ScriptedRun run = runScript(makeTapfiles, "<F3>\nTR1\n", dir.path());
        EXPECT_EQ(run.at(16, 68, 9), " EN USO: ");
        EXPECT_EQ(run.at(18, 68, 9), "  NO SE  ");
        EXPECT_EQ(run.at(20, 68, 9), " BORRÓ   ");
        EXPECT_EQ(dir.read("AUTOTR.NOM"), index);
    }
    EXPECT_EQ(names(dir), before);
    // The same keys once the lock is free: the notice's place is now blank and TR1.ARF is gone
    // from the directory itself.
    const ScriptedRun run = runScript(makeTapfiles, "<F3>\nTR1\n", dir.path());
    EXPECT_EQ(run.at(16, 68, 9), std::string(9, ' '));
    // The design is kept aside in BORRADOS.
    EXPECT_EQ(names(dir), (std::vector<std::string>{"AUTOTR.NOM", "BORRADOS"}));
}

// Runs a program of the suite with a limit on the size of the files it writes.
struct LimitedRun {
    bool exited;
    // The exit code when `exited` is true, otherwise the number of the signal that ended the
    // program.
    int status;
};
// Starts the real executable in a child process, because a size limit holds for the whole process
// and an ordinary user cannot raise a lowered hard limit again.
LimitedRun runWithFileSizeLimit(const TempDir& dir, const std::string& program,
                                const std::string& script, rlim_t bytes) {
    // Written by the parent, so the limit does not apply to it. It stays in the directory and has
    // to appear in the listing a caller expects.
    writeFile(dir.path() / "keys.txt", script);
    const pid_t child = ::fork();
    if (child == 0) {
        const struct rlimit limit = {bytes, bytes};
        // The child changes directory first, so that keys.txt and the saved files are found by
        // relative names; the limit then lasts through execl. Code 99 means that this setting up
        // failed and 98 that the program could not be started. _exit leaves out the exit handlers
        // and buffers copied from the parent.
        if (::chdir(dir.path().c_str()) != 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(99);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        const std::string path = std::string(SUITE_BIN_DIR) + "/" + program;
        ::execl(path.c_str(), program.c_str(), "--keys", "keys.txt", static_cast<char*>(nullptr));
        ::_exit(98);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status)};
}

TEST(SaveSafety, AFileSizeLimitGivesTheNoticeAndChangesNothing) {
    for (const Designer& d : kDesigners) {
        SCOPED_TRACE(d.program);
        TempDir dir;
        const std::string design = std::string("TR1") + d.extension;
        writeFile(dir.path() / design, "the old design\r\n");
        // An index larger than the limit, a design file within it: the
        // design would be written, the index not.
        const std::string bigIndex(3000, 'x');
        writeFile(dir.path() / d.index, bigIndex + "\r\n");
        // The old index has 3002 bytes, already above the 2048 allowed, so a new one with a line
        // more cannot be written whole.
        const LimitedRun run = runWithFileSizeLimit(dir, d.program, d.inputs + "<F2>\nTR1\n", 2048);
        // Writing past the limit raises SIGXFSZ, which ends a process by default. A program that
        // ignores it sees the write fail with EFBIG instead and can show its notice.
        EXPECT_TRUE(run.exited) << "signal " << run.status;
        EXPECT_EQ(dir.read(design), "the old design\r\n");
        EXPECT_EQ(dir.read(d.index), bigIndex + "\r\n");
        EXPECT_EQ(names(dir), (std::vector<std::string>{d.index, design, "keys.txt"}));
    }
}

// The highest number in use counts for all kinds of sheet together: with 7 as text and 3 as a
// picture, the next sheet is 8 in each format.
TEST(SaveSafety, SheetsAndScreenCopiesTakeTheNextNumberWholeAndNeverOverwrite) {
    TempDir dir;
    writeFile(dir.path() / "HOJA0007.TXT", "keep");
    writeFile(dir.path() / "hoja0003.png", "keep");
    fs::create_symlink("SECRET", dir.path() / "PANT0001.PNG");
    // A temporary left by a run that was killed, and one of a run still going.
    writeFile(dir.path() / ".~HOJA.TXT.999999999.0.tmp", "half");
    // The number in the name is a process id. The parent of the test is alive, so this file must
    // stay, while the one with 999999999 must be gone from the listing.
    const std::string live = ".~HOJA.PNG." + std::to_string(::getppid()) + ".0.tmp";
    writeFile(dir.path() / live, "being written");
    const ScriptedRun run =
        runScript(makeTapopt, k500WDesign + "<F12>\n<PrintScreen>\n", dir.path());
    EXPECT_EQ(run.at(15, 67, 12), "HOJA0008.TXT");
    EXPECT_EQ(run.at(16, 67, 12), "HOJA0008.PNG");
    EXPECT_EQ(dir.read("HOJA0007.TXT"), "keep");
    std::vector<std::string> expected = {live,           "HOJA0007.TXT", "HOJA0008.PNG",
                                         "HOJA0008.TXT", "PANT0001.PNG", "PANT0002.PNG",
                                         "hoja0003.png"};
    // Place 2 is after the live temporary and HOJA0007.TXT and before HOJA0008.PNG, which keeps
    // the list sorted.
    if (designer::canWritePdf())
        expected.insert(expected.begin() + 2, "HOJA0008.PDF");
    EXPECT_EQ(names(dir), expected);
    // The link has no target, so a check that follows links would take the number 1 as free. It
    // must count as used, and the screen copy becomes PANT0002.PNG.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "PANT0001.PNG"));
    EXPECT_FALSE(fs::exists(dir.path() / "SECRET"));
}

// Links are put in turn under the name of the search's scratch file and under that of the index,
// and the archive must leave what they point to as it was.
TEST(SaveSafety, TheArchiveReadsAndWritesNothingThroughALink) {
    TempDir dir;
    ASSERT_FALSE(saveFailedShown(saveAs(kDesigners[0], dir, "TR1")));
    writeFile(dir.path() / "SECRET", "SECRET  .ARF\r\n");
    fs::create_symlink("SECRET", dir.path() / "archivo.del");
    // The search goes on without its scratch file, which is not written through.
    const ScriptedRun shown = runScript(makeTapfiles, "<F2>\nTR1\n", dir.path());
    EXPECT_EQ(shown.at(6, 8, 5), "  500");
    EXPECT_EQ(dir.read("SECRET"), "SECRET  .ARF\r\n");
    // A linked index is not read (listed) nor replaced (deleted from).
    fs::rename(dir.path() / "AUTOTR.NOM", dir.path() / "SAVED.NOM");
    // The link leads to a good index with TR1 in it, so the link itself is the one reason left for
    // not listing or deleting.
    fs::create_symlink("SAVED.NOM", dir.path() / "AUTOTR.NOM");
    const ScriptedRun listing = runScript(makeTapfiles, "<F4>\n", dir.path());
    EXPECT_EQ(listing.at(13, 66, 15), std::string(15, ' '));
    const ScriptedRun deletion = runScript(makeTapfiles, "<F3>\nTR1\n", dir.path());
    EXPECT_EQ(deletion.at(20, 68, 9), " BORRAR  ");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "AUTOTR.NOM"));
    EXPECT_TRUE(fs::exists(dir.path() / "TR1.ARF"));
    // The name is filled up to 8 characters, then come the extension and two blanks: 14 characters
    // before the \r\n.
    EXPECT_EQ(dir.read("SAVED.NOM"), "TR1     .ARF  \r\n");
}

// The numbers typed in are finite; it is a value worked out from them, named by `symbol`, that the
// program has to report in place of asking for a name.
TEST(SaveSafety, ADesignWithAValueThatIsNoFiniteNumberIsNotSaved) {
    const std::string huge = "340000000000000000000000000000000000000";
    const std::string tiny = "0.000000000000000000000000000000000000"; // then 1 or 2: 1E-37, 2E-37
    struct Case {
        testing_support::Factory factory;
        std::string inputs;
        const char* symbol;
    } cases[] = {
        {makeTapopt, "500\n10\n1.2\n3\n50\n220\n240\n0\n" + huge + "\n" + huge + "\n", "COSTO"},
        {makeTapopt, "500\n10\n1.2\n3\n50\n" + tiny + "1\n" + tiny + "2\n0\n10\n2\n", "DIAMETRO"},
        {makeXfopt, "220\n12\n1.5\n3\n50\n12\n0\n2\n" + huge + "\n" + huge + "\n", "COSTO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        TempDir dir;
        const ScriptedRun run = runScript(c.factory, c.inputs + "<F2>\n", dir.path());
        EXPECT_EQ(run.at(32, 66, 13), " VALOR NO    ");
        EXPECT_EQ(run.at(34, 66, 13), " FINITO:     ");
        // The label is cut to the 13 columns of the panel: five blanks and DIAMETRO fill them
        // exactly, while COSTO is left with three blanks after it.
        EXPECT_EQ(run.at(36, 66, 13), (std::string("     ") + c.symbol + "     ").substr(0, 13));
        // The design stays: a key brings the value keys back, nothing is written.
        const ScriptedRun after = runScript(c.factory, c.inputs + "<F2>\n\n", dir.path());
        EXPECT_EQ(after.at(29, 66, 13), " MOVER VALOR ");
        // An empty listing: not even an index was started.
        EXPECT_EQ(names(dir), std::vector<std::string>{});
    }
}

} // namespace
