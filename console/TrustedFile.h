#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct stat;

namespace console {

// Why a file found by name is not loaded or started: someone other than the
// user (or root) could have put another in its place, or what stands there
// is no file to run.
enum class StartRisk {
    Missing,
    NotRegularFile, // a link, a FIFO, a directory...
    OwnedByAnotherUser,
    WritableByGroupOrOthers,
    DirectoryOwnedByAnotherUser,
    DirectoryWritableByGroupOrOthers, // a sticky one such as /tmp too
    NotCheckable,                     // its owner and mode cannot be read
};

// The risk of trusting a file or directory of this owner and mode, nullopt
// when there is none: it belongs to the user or to root, and neither group
// nor others may write it.
std::optional<StartRisk> ownerAndModeRisk(const struct stat& st, bool directory);

// A file to load or start, opened once and judged on what was opened, so
// that nothing put in its place after the check is loaded or started: the
// directory is opened and checked, then the file in it without following a
// link and without blocking on a FIFO, and checked to be a regular file that
// carries no start risk (see `ownerAndModeRisk`). Whatever uses it loads or
// starts the descriptor, never the name.
class TrustedFile {
  public:
    static TrustedFile open(const std::filesystem::path& dir, std::string_view name);

    TrustedFile(TrustedFile&& other) noexcept;
    TrustedFile& operator=(TrustedFile&& other) noexcept;
    TrustedFile(const TrustedFile&) = delete;
    TrustedFile& operator=(const TrustedFile&) = delete;
    ~TrustedFile();

    // Why it may not be used; nullopt when it may.
    std::optional<StartRisk> risk() const { return risk_; }
    // The open file, when there is no risk (else -1).
    int fd() const { return fd_; }
    // A name of the open file itself, whatever now stands under its name in
    // its directory: /proc/self/fd/N.
    std::string openedPath() const;

  private:
    TrustedFile(int fd, std::optional<StartRisk> risk) : fd_(fd), risk_(risk) {}

    int fd_;
    std::optional<StartRisk> risk_;
};

} // namespace console
