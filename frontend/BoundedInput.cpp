#include "BoundedInput.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace frontend {
namespace {

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    if (bytes >= kMiB && bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// What is read, or why not; the descriptor stays open.
enum class Reading { Complete, Failed, TooLong };

Reading readAll(int fd, std::size_t maxBytes, std::string& content) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // A file known to be too long is refused unread; a shorter one may
        // still grow while it is read, which the loop catches.
        if (static_cast<std::size_t>(st.st_size) > maxBytes)
            return Reading::TooLong;
        content.reserve(static_cast<std::size_t>(st.st_size));
    }
    for (;;) {
        char block[8192];
        // One byte past the bound is enough to know the input is too long.
        const std::size_t room = maxBytes + 1 - content.size();
        const ssize_t got = ::read(fd, block, std::min(sizeof block, room));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Reading::Failed;
        if (got == 0)
            return Reading::Complete;
        content.append(block, static_cast<std::size_t>(got));
        if (content.size() > maxBytes)
            return Reading::TooLong;
    }
}

} // namespace

console::Expected<std::string> readInputUpTo(const std::string& path, const std::string& what,
                                             std::size_t maxBytes) {
    const std::string named = "the " + what + " '" + path + "'";
    const bool fromInput = path == "-";
    const int fd = fromInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return console::Error{"cannot read " + named};
    std::string content;
    const Reading reading = readAll(fd, maxBytes, content);
    if (!fromInput)
        ::close(fd);
    if (reading == Reading::TooLong)
        return console::Error{named + " is longer than " + sizeText(maxBytes) + ": not read"};
    if (reading == Reading::Failed)
        return console::Error{"cannot read " + named};
    return content;
}

} // namespace frontend
