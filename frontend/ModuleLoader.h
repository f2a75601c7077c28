#pragma once
#include <filesystem>

#include "Expected.h"

namespace frontend {

// Loads the shared module at `path` and finds its function `name`; the error
// says why when either cannot be had. The module stays loaded until the
// process ends: its code (a device, the handlers its libraries register for
// the exit) may run until then.
console::Expected<void*> loadModuleFunction(const std::filesystem::path& path, const char* name);

} // namespace frontend
