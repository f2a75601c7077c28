// A module planted where the programs look for theirs: being loaded is all it
// does, and it leaves a mark each time, so that a test can count how often a
// program loaded it.
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

__attribute__((constructor)) void markLoaded() {
    const char* mark = std::getenv("SUITE_PLANTED_MARK");
    if (!mark)
        return;
    const int fd = ::open(mark, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, "x", 1);
        ::close(fd);
    }
}

} // namespace
