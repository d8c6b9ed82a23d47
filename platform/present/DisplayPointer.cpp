#include "platform/present/DisplayPointer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <dlfcn.h>

namespace win::present {

namespace {

// A function of libX11 as SDL loaded it; null when it has not (the display libraries stay out of
// our own link).
void* X11Function(const char* name)
{
    void* handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    void* function = dlsym(handle, name);
    dlclose(handle); // only drops the reference this call took
    return function;
}

} // namespace

std::optional<DisplayPointerState> DisplayPointer(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return std::nullopt;
    using QueryPointer = Bool (*)(Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned int*);
    auto query = reinterpret_cast<QueryPointer>(X11Function("XQueryPointer"));
    if (!query)
        return std::nullopt;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (!query(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, &x, &y, &mask))
        return std::nullopt; // the pointer is on another screen
    return DisplayPointerState{rootX, rootY, (mask & Button1Mask) != 0, (mask & Button2Mask) != 0,
                               (mask & Button3Mask) != 0};
}

} // namespace win::present
