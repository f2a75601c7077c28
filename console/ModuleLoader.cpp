/*
 * Opens a shared object with dlopen, finds a function in it by name, and locates the running
 * executable's directory. Failures come back as an Error or an empty path.
 */
#include "ModuleLoader.h"

#include <string>

#include <dlfcn.h>

namespace console {
namespace {

std::string lastLoaderError() {
    // dlerror returns null when no error is pending, and a std::string must not be built from
    // null.
    const char* why = ::dlerror();
    return why ? why : "unknown error";
}

} // namespace

Expected<void*> loadModuleFunction(const TrustedFile& file, const char* name) {
    if (file.risk())
        return Error{"the module is not trusted"};
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps the
    // module's symbols from serving libraries loaded afterwards.
    void* module = ::dlopen(file.openedPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return Error{lastLoaderError()};
    void* function = ::dlsym(module, name);
    if (!function)
        return Error{lastLoaderError()};
    return function;
}

std::filesystem::path programDirectory() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

} // namespace console
