#pragma once
#include <cstdio>
#include <cstdlib>

namespace console {

[[noreturn]] inline void checkFailed(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

} // namespace console

// A condition the code relies on, checked in every build, NDEBUG or not:
// when it is false, standard error names the file, the line and the
// condition, and the program aborts. For conditions that are cheap to test;
// never inside a loop over pixels.
#define SUITE_CHECK(condition)                                                                     \
    (static_cast<bool>(condition) ? static_cast<void>(0)                                           \
                                  : ::console::checkFailed(__FILE__, __LINE__, #condition))
