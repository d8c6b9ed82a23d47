// kivrooms: the chat client.
//
// The windows show on the display (SDL2) when there is one ($DISPLAY or $WAYLAND_DISPLAY set and
// ZX_HEADLESS not set); otherwise the program runs headless.

#include "client/app/KivroomsProgram.h"
#include "platform/base/Trace.h"
#include "platform/framework/CWinApp.h"
#include "platform/present/SdlPresenter.h"
#include "platform/resources/Resources.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// The display's presenter when there is a display to show on; null runs headless. A display
// that is named but does not answer is said on standard error (whoever started the program
// expects a window), and the program runs headless as it does without one.
std::unique_ptr<win::present::SdlPresenter> StartPresenter()
{
    if (Set("ZX_HEADLESS") || (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")))
        return nullptr;
    auto presenter = std::make_unique<win::present::SdlPresenter>();
    if (!presenter->start()) {
        const std::string display = Set("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
        const std::string line = "kivrooms: cannot open the display " + display + " (" + presenter->error() +
                                 "); running headless";
        std::fprintf(stderr, "%s\n", line.c_str());
        win::trace::Write(line);
        return nullptr;
    }
    return presenter;
}

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<win::present::SdlPresenter> presenter = StartPresenter();

    // The edition functions are bound to the resource library the program was linked with.
    win::HMODULE editionLibrary = win::LoadLibrary("ZxRes.dll");
    int code = 0;
    {
        KivroomsProgram program(editionLibrary);
        code = win::AfxWinMain(argc, argv);
    }
    if (presenter)
        presenter->stop();
    if (editionLibrary)
        win::FreeLibrary(editionLibrary);
    return code;
}
