#pragma once
#include <cstddef>
#include <string>

#include "Expected.h"

namespace frontend {

// The most a key script may hold: far beyond any typed by hand or made by a
// tool, and small enough to keep with the keys it types.
inline constexpr std::size_t kKeyScriptLimit = std::size_t{64} << 20;

// The whole input at `path` ("-": standard input), `what` naming it in the
// errors: one that cannot be read to its end (a directory, a read error), or
// one longer than `maxBytes`, which is refused having read at most one byte
// more, so that an endless input (/dev/zero, a pipe that never ends) ends too.
console::Expected<std::string> readInputUpTo(const std::string& path, const std::string& what,
                                             std::size_t maxBytes);

} // namespace frontend
