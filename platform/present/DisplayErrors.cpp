#include "platform/present/DisplayErrors.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace win::present {

namespace {

// A function of libX11 as SDL loaded it; null when it has not. Asking this way keeps the display
// libraries out of our own link.
void* X11Function(const char* name)
{
    void* handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    void* function = dlsym(handle, name);
    dlclose(handle); // only drops the reference this call took
    return function;
}

// A window gone from outside brings a burst of errors as the requests about it come back; the
// first is written, the rest would only repeat it.
int OnDisplayError(Display*, XErrorEvent* e)
{
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        std::fprintf(stderr,
                     "display error %d (request %d.%d, resource 0x%lx) ignored; further ones are not shown\n",
                     int(e->error_code), int(e->request_code), int(e->minor_code), e->resourceid);
    return 0;
}

} // namespace

void TolerateDisplayErrors()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return;
    using Handler = int (*)(Display*, XErrorEvent*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(X11Function("XSetErrorHandler")))
        set(OnDisplayError);
}

bool NativeWindowGone(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
    auto get = reinterpret_cast<GetAttributes>(X11Function("XGetWindowAttributes"));
    XWindowAttributes attributes;
    return get && info.info.x11.display && get(info.info.x11.display, info.info.x11.window, &attributes) == 0;
}

} // namespace win::present
