#pragma once
#include <chrono>
#include <filesystem>
#include <string_view>

#include "Expected.h"

namespace console {

// An exclusive advisory lock (flock) on a lock file of a directory, held while
// the object lives. Programs that change a file by reading it, changing it and
// replacing it hold the lock of that file for the whole span, so that none
// replaces it with a copy made before another's change. The system drops the
// lock when its holder ends, however it ends: a killed program never keeps it.
//
// The lock file stands only while the lock is held: the holder removes it as
// it lets go, and whoever then gets the lock of a file no longer in the
// directory tries again with the file that is. One a killed holder left is
// taken over as it is.
class FileLock {
  public:
    // Takes the lock held through the file `name` of `dir`, waiting up to
    // `wait` while another program holds it. The lock file is created when
    // missing and never written; a link, or anything else that is not a
    // regular file, in its place is refused. When the wait runs out the Error
    // says the lock is busy.
    static Expected<FileLock> acquire(const std::filesystem::path& dir, std::string_view name,
                                      std::chrono::milliseconds wait);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

  private:
    FileLock(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    void release();

    int fd_;
    std::filesystem::path path_;
};

} // namespace console
