/*
 * Reports a broken property on stderr and aborts; the name set by setInputName is kept in one
 * static string, empty until then, and added to the report.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzTarget.h"

namespace fuzzing {
namespace {

std::string& inputName() {
    static std::string name;
    return name;
}

} // namespace

void check(bool holds, std::string_view what) {
    if (holds)
        return;
    std::fprintf(stderr, "broken property: %.*s%s%s\n", static_cast<int>(what.size()), what.data(),
                 inputName().empty() ? "" : " in ", inputName().c_str());
    std::abort();
}

void setInputName(std::string_view name) {
    inputName() = name;
}

} // namespace fuzzing
