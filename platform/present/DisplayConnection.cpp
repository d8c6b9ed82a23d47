#include "platform/present/DisplayConnection.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <dlfcn.h>

namespace win::present {

namespace {

// A function of a library SDL has loaded already, however it loaded it; null when it has not.
// Asking this way keeps the display libraries out of our own link.
void* LoadedFunction(const char* library, const char* name)
{
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    void* function = dlsym(handle, name);
    dlclose(handle); // only drops the reference this call took
    return function;
}

} // namespace

int DisplayConnectionFd(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info))
        return -1;
    switch (info.subsystem) {
    case SDL_SYSWM_X11: {
        using ConnectionNumber = int (*)(void*);
        auto number = reinterpret_cast<ConnectionNumber>(LoadedFunction("libX11.so.6", "XConnectionNumber"));
        return number && info.info.x11.display ? number(info.info.x11.display) : -1;
    }
    case SDL_SYSWM_WAYLAND: {
        using DisplayFd = int (*)(void*);
        auto fd = reinterpret_cast<DisplayFd>(LoadedFunction("libwayland-client.so.0", "wl_display_get_fd"));
        return fd && info.info.wl.display ? fd(info.info.wl.display) : -1;
    }
    default:
        return -1;
    }
}

} // namespace win::present
