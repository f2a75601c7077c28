#pragma once
#include <filesystem>

#include "Expected.h"
#include "TrustedFile.h"

namespace console {

// Loads the module opened and checked as `file` (through its descriptor, so
// that what is loaded is what was checked, whatever now stands under its
// name) and finds its function `name`; the error says why when either cannot
// be had. The file must carry no start risk. The module stays loaded until
// the process ends: its code (a device, the handlers its libraries register
// for the exit) may run until then.
Expected<void*> loadModuleFunction(const TrustedFile& file, const char* name);

// The directory of the running program's executable (from /proc/self/exe),
// where the modules stand; empty when it cannot be known.
std::filesystem::path programDirectory();

} // namespace console
