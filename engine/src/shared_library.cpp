/*
 * Opens a shared library and looks up symbols in it, keeping the reason for a failure in _problem.
 */
#include "engine/shared_library.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const std::string& soname) : _soname(soname) {
    _handle = dlopen(soname.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!_handle) {
        const char* error = dlerror();
        _problem = error ? error : "cannot open " + soname;
    }
}

void* SharedLibrary::address(const char* name) {
    if (!_handle)
        return nullptr;
    dlerror();
    void* found = dlsym(_handle, name);
    // A symbol whose address is null is reported as missing too.
    if (!found)
        _problem = _soname + " has no " + name;
    return found;
}

}  // namespace engine
