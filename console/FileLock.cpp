#include "FileLock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace console {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

Error lockFileError(int error) {
    return error == ELOOP ? Error{"a link stands in the place of the lock file"}
                          : Error{std::string("the lock file: ") + std::strerror(error)};
}

// The lock file, opened for reading only (a lock needs no more, and a file
// never written cannot be damaged), without following a link and without
// blocking on a FIFO; created with the mode of a new file when missing.
Expected<int> openLockFile(const std::filesystem::path& path) {
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // An existing file is opened without O_CREAT, which a sticky directory
        // refuses for a file of another user.
        int fd = ::open(path.c_str(), kFlags);
        if (fd < 0 && errno == ENOENT)
            fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
        if (fd < 0 && (errno == EEXIST || errno == ENOENT))
            continue; // made or removed by another program meanwhile
        if (fd < 0)
            return lockFileError(errno);
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return Error{"the lock file is not a regular file"};
        }
        return fd;
    }
    return Error{"the lock file keeps appearing and vanishing"};
}

// Whether `path` still names the file open as `fd`: a holder that let go of
// the lock removed the file it held it through.
bool stillNamed(int fd, const std::filesystem::path& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

Expected<FileLock> FileLock::acquire(const std::filesystem::path& dir, std::string_view name,
                                     milliseconds wait) {
    const std::filesystem::path path = dir / std::string(name);
    const auto deadline = Clock::now() + wait;
    // Tried again after short pauses rather than waited for in flock itself,
    // so that the wait has an end without a signal.
    milliseconds pause(1);
    for (;;) {
        const auto fd = openLockFile(path);
        if (!fd)
            return fd.error();
        for (;;) {
            if (::flock(*fd, LOCK_EX | LOCK_NB) == 0) {
                if (stillNamed(*fd, path))
                    return FileLock(*fd, path);
                break; // a file its holder removed: the one there now
            }
            if (errno == EINTR)
                continue;
            const int error = errno;
            const auto now = Clock::now();
            if (error != EWOULDBLOCK || now >= deadline) {
                ::close(*fd);
                if (error != EWOULDBLOCK)
                    return Error{std::string("the lock: ") + std::strerror(error)};
                return Error{"another program holds the lock", true};
            }
            std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
            pause = std::min(pause * 2, milliseconds(10));
        }
        ::close(*fd);
    }
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

void FileLock::release() {
    if (fd_ < 0)
        return;
    // Removed while still held, so that nobody takes the lock of a file that
    // is about to go; closing the only descriptor of the open file then
    // drops the lock.
    if (stillNamed(fd_, path_))
        ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

} // namespace console
