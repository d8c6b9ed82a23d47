#pragma once
// What the SDL2 smoke tests share on their private X server: pointing SDL at it, pausing the leak
// checker while SDL runs, turning the message loop until something shows, and screenshots.

#include "platform/gdi/Png.h"
#include "platform/present/SdlPresenter.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/Deadline.h"
#include "testing/xvfb/XvfbServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace win::test {

// Starts the server (800 x 600 unless told) and sends SDL's video there; the display's name, or
// empty (why says why).
inline std::string StartSdlDisplay(XvfbServer& server, std::string& why, int width = 800, int height = 600)
{
    std::string display = server.start(width, height, why);
    if (!display.empty()) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    return display;
}

// SDL links to the session bus through a library it loads itself, which keeps a few blocks for
// the life of the process; the leak checker (when there is one) does not count what this thread
// allocates while one of these lives. The headless tests check the window manager's own memory.
class LeakCheckPause
{
public:
    LeakCheckPause()
    {
        if (__lsan_disable)
            __lsan_disable();
    }
    ~LeakCheckPause()
    {
        if (__lsan_enable)
            __lsan_enable();
    }
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

// Dispatches messages until done() holds, waiting in the message loop; false when the display
// has not answered within the limit (stretched by the deadline factor). What done() waits for
// may come without a message (time passing, another program's doing), and the presenter wakes
// the loop only when something happens, so the loop also looks again every few milliseconds
// while it waits.
template <typename Done> bool PumpUntil(present::SdlPresenter& p, Done done)
{
    struct LookAgain
    {
        UINT_PTR timer = SetTimer(nullptr, 0, 10, nullptr);
        ~LookAgain() { KillTimer(nullptr, timer); }
    } lookAgain;
    auto limit = win::test::DeadlineAfter(std::chrono::seconds(20));
    for (;;) {
        p.pump();
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > limit)
            return false;
        WaitMessage();
    }
}

// The whole display as the import tool saves it; null when that fails.
inline std::shared_ptr<gdi::Surface> Screenshot(const std::string& display, const std::string& name)
{
    std::string path =
        (std::filesystem::temp_directory_path() / ("zx-screen-" + display.substr(1) + "-" + name + ".png"))
            .string();
    if (RunProgram({"import", "-display", display, "-window", "root", path}) != 0)
        return nullptr;
    return gdi::LoadPng(path);
}

} // namespace win::test
