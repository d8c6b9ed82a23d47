/*
 * Wraps the dynamic linker's calls; RTLD_NOW makes unresolved symbols fail the open.
 */
#include "platform/base/OnDemandLibrary.h"

#include <dlfcn.h>

namespace win {

void* LibrarySymbols::Address(const char* name) const
{
    return dlsym(m_library, name);
}

void* OpenLibrary(const char* soname)
{
    return dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

bool LibraryLoaded(const char* soname)
{
    // RTLD_NOLOAD still adds a reference, which dlclose gives back.
    void* library = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return false;
    dlclose(library);
    return true;
}

} // namespace win
