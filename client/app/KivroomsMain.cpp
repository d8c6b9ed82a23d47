// kivrooms: the chat client.
//
// The windows show on the display (SDL2) when there is one ($DISPLAY or $WAYLAND_DISPLAY set and
// ZX_HEADLESS not set); otherwise the program runs headless.

#include "client/app/KivroomsProgram.h"
#include "platform/framework/CWinApp.h"
#include "platform/present/DisplayStart.h"
#include "platform/resources/Resources.h"

#include <memory>

int main(int argc, char** argv)
{
    std::unique_ptr<win::present::SdlPresenter> presenter = win::present::StartDisplayPresenter("kivrooms");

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
