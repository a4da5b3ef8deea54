#include "LazyNetworkLibraries.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace OrbiskSDK::Detail {

void* LazySymbol(const char* soname, const char* name)
{
    // Kept open for the process: its functions are called until the end.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    void* function = library ? dlsym(library, name) : nullptr;
    if (!function) {
        const char* error = dlerror();
        std::fprintf(stderr, "Cannot use %s from %s: %s\n", name, soname, error ? error : "not found");
        std::abort();
    }
    return function;
}

}  // namespace OrbiskSDK::Detail
