/*
 * Checks that a lock file admits one holder at a time, disappears when its holder does, and is
 * never made through something else that stands under its name. The locks are held by scope: the
 * result of acquire keeps the lock until it is destroyed.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "FileLock.h"
#include "ScriptedRun.h"

using console::FileLock;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kNoWait{0};

TEST(FileLock, OneHolderAtATimeAndTheFileGoesWithTheLock) {
    TempDir dir;
    {
        const auto first = FileLock::acquire(dir.path(), "X.LCK", kNoWait);
        ASSERT_TRUE(first) << first.error().message;
        EXPECT_TRUE(fs::is_regular_file(dir.path() / "X.LCK"));
        // The wait runs out after 30 ms because first is still in scope, and the error is marked
        // busy.
        const auto second = FileLock::acquire(dir.path(), "X.LCK", std::chrono::milliseconds(30));
        ASSERT_FALSE(second);
        EXPECT_TRUE(second.error().busy);
        // Another file's lock is another lock.
        EXPECT_TRUE(FileLock::acquire(dir.path(), "Y.LCK", kNoWait));
    }
    EXPECT_FALSE(fs::exists(dir.path() / "X.LCK"));
    // The unnamed result dies at the end of this statement and releases the lock, so the directory
    // is empty on the next line.
    EXPECT_TRUE(FileLock::acquire(dir.path(), "X.LCK", kNoWait));
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(FileLock, ALockFileLeftBehindIsTakenOverAndRemoved) {
    TempDir dir;
    // A file that nobody holds does not block: its mere presence is not the lock.
    dir.write("X.LCK", "");
    EXPECT_TRUE(FileLock::acquire(dir.path(), "X.LCK", kNoWait));
    EXPECT_FALSE(fs::exists(dir.path() / "X.LCK"));
}

TEST(FileLock, ALinkOrAnythingButARegularFileInItsPlaceIsRefusedAtOnce) {
    const char* const planted[] = {"link to a file", "dangling link", "directory", "FIFO"};
    // Copying into a std::string makes the comparisons below compare text, not pointers.
    for (const std::string what : planted) {
        SCOPED_TRACE(what);
        TempDir dir;
        dir.write("SECRET", "private");
        const fs::path lock = dir.path() / "X.LCK";
        if (what == "link to a file")
            fs::create_symlink("SECRET", lock);
        else if (what == "dangling link")
            fs::create_symlink("MADE", lock);
        else if (what == "directory")
            fs::create_directory(lock);
        else
            ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
        // Refused for what it is, not waited on as a lock someone holds.
        const auto taken = FileLock::acquire(dir.path(), "X.LCK", std::chrono::seconds(60));
        // A wait of 60 seconds was allowed, so busy must be false: a planted object does not count
        // as a held lock.
        ASSERT_FALSE(taken);
        EXPECT_FALSE(taken.error().busy);
        EXPECT_EQ(dir.read("SECRET"), "private");
        EXPECT_FALSE(fs::exists(dir.path() / "MADE"));
        // symlink_status looks at the link itself; following the dangling link would report that
        // nothing exists.
        EXPECT_TRUE(fs::exists(fs::symlink_status(lock)));
    }
}

} // namespace
