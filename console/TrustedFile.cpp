/*
 * Turns a directory and a file name into either an open descriptor or a reason to refuse it. The
 * directory is opened and judged first, then the file is opened relative to that same descriptor,
 * and ownerAndModeRisk judges both. A refusal closes what was opened and carries fd -1. An
 * accepted descriptor belongs to the object, which closes it when destroyed or assigned over.
 */
#include "TrustedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace console {

std::optional<StartRisk> ownerAndModeRisk(const struct stat& st, bool directory) {
    // Ownership is tested before the mode, so a file of another user that is also group-writable
    // is reported for its owner.
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return directory ? StartRisk::DirectoryOwnedByAnotherUser : StartRisk::OwnedByAnotherUser;
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return directory ? StartRisk::DirectoryWritableByGroupOrOthers
                         : StartRisk::WritableByGroupOrOthers;
    return std::nullopt;
}

TrustedFile TrustedFile::open(const std::filesystem::path& dir, std::string_view name) {
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (dirFd < 0 || ::fstat(dirFd, &st) != 0) {
        if (dirFd >= 0)
            ::close(dirFd);
        return TrustedFile(-1, StartRisk::NotCheckable);
    }
    if (const auto risk = ownerAndModeRisk(st, true)) {
        ::close(dirFd);
        return TrustedFile(-1, risk);
    }
    const int fd =
        ::openat(dirFd, std::string(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // Saved before the close below, which may change errno.
    const int openError = errno;
    ::close(dirFd);
    if (fd < 0) {
        if (openError == ENOENT)
            return TrustedFile(-1, StartRisk::Missing);
        // With O_NOFOLLOW a link as the last part of the name fails with ELOOP.
        return TrustedFile(-1, openError == ELOOP ? StartRisk::NotRegularFile
                                                  : StartRisk::NotCheckable);
    }
    std::optional<StartRisk> risk;
    if (::fstat(fd, &st) != 0)
        risk = StartRisk::NotCheckable;
    else if (!S_ISREG(st.st_mode))
        risk = StartRisk::NotRegularFile;
    else
        risk = ownerAndModeRisk(st, false);
    if (risk) {
        ::close(fd);
        return TrustedFile(-1, risk);
    }
    // Opened without blocking on a FIFO; what is read from it now must wait
    // as any file read does.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return TrustedFile(fd, std::nullopt);
}

TrustedFile::TrustedFile(TrustedFile&& other) noexcept : fd_(other.fd_), risk_(other.risk_) {
    // With -1 left behind, the source's destructor does not close the descriptor that moved.
    other.fd_ = -1;
}

TrustedFile& TrustedFile::operator=(TrustedFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        risk_ = other.risk_;
        other.fd_ = -1;
    }
    return *this;
}

TrustedFile::~TrustedFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::string TrustedFile::openedPath() const {
    // Holds only in this process and while this object keeps the descriptor open.
    return "/proc/self/fd/" + std::to_string(fd_);
}

} // namespace console
