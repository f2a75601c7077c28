/*
 * Loads a shared module and looks up one function in it, turning either failure into an error with
 * the loader's own text.
 */
#include "ModuleLoader.h"

#include <string>

#include <dlfcn.h>

namespace frontend {
namespace {

std::string lastLoaderError() {
    // dlerror clears its message when read, so it is called once and kept.
    const char* why = ::dlerror();
    return why ? why : "unknown error";
}

} // namespace

console::Expected<void*> loadModuleFunction(const std::filesystem::path& path, const char* name) {
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return console::Error{lastLoaderError()};
    void* function = ::dlsym(module, name);
    if (!function)
        return console::Error{lastLoaderError()};
    return function;
}

} // namespace frontend
