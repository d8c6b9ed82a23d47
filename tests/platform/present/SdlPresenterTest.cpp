// The SDL2 presenter on a real X server (Xvfb): the sample frame as native windows, a click
// given through the display reaching its window, and an exclusive-or outline across two native
// windows that shows in a screenshot of the display and goes when drawn again.

#include "SampleFrame.h"
#include "testing/xvfb/XvfbServer.h"

#include "platform/base/Clock.h"
#include "platform/gdi/Png.h"
#include "platform/present/Compositor.h"
#include "platform/present/SdlPresenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

// SDL links to the session bus through a libdbus it loads and unloads itself, which keeps a few
// blocks for the life of the process; the leak checker (when there is one) does not count what
// is allocated while SDL runs here. The headless tests check the window manager's own memory.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace win::test {
namespace {

using Clock = std::chrono::steady_clock;

// Dispatches messages until done() holds, waiting in the message loop (the presenter's timer
// keeps it turning); false when the display has not answered within the limit.
template <typename Done>
bool PumpUntil(present::SdlPresenter& p, Done done)
{
    auto limit = Clock::now() + std::chrono::seconds(20);
    for (;;) {
        p.pump();
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        if (done())
            return true;
        if (Clock::now() > limit)
            return false;
        WaitMessage();
    }
}

std::shared_ptr<gdi::Surface> Screenshot(const std::string& display, const char* name)
{
    std::string path = (std::filesystem::temp_directory_path() /
                        ("zx-sdl-" + display.substr(1) + "-" + name + ".png"))
                           .string();
    if (RunProgram({"import", "-display", display, "-window", "root", path}) != 0)
        return nullptr;
    return gdi::LoadPng(path);
}

TEST(SdlPresenterTest, FrameUnderXvfbTakesAClickAndShowsTheOverlay)
{
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!HaveProgram(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    clock::UseReal();
    XvfbServer server;
    std::string why;
    std::string display = server.start(800, 600, why);
    ASSERT_FALSE(display.empty()) << why;
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    if (__lsan_disable)
        __lsan_disable();
    struct EnableAtEnd
    {
        ~EnableAtEnd()
        {
            if (__lsan_enable)
                __lsan_enable();
        }
    } enableAtEnd;
    present::SdlPresenter presenter;
    ASSERT_TRUE(presenter.start()) << presenter.error();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    {
        SampleFrame s;
        ASSERT_TRUE(PumpUntil(presenter, [&] { return presenter.isShown(s.frame) && presenter.isShown(s.popup); }));

        RECT child;
        GetWindowRect(s.child, &child);
        ASSERT_EQ(RunProgram({"xdotool", "mousemove", "--sync", std::to_string(child.left + 30),
                              std::to_string(child.top + 15), "click", "1"}),
                  0);
        EXPECT_TRUE(PumpUntil(presenter, [&] { return s.childClicks > 0; })) << "the click never arrived";

        auto plain = Screenshot(display, "plain");
        ASSERT_TRUE(plain);
        // An inverted band from the frame's client area across into the owned pop-up, and on
        // past both onto the bare display.
        RECT band{200, 150, 600, 190};
        auto invert = [&] {
            HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
            PatBlt(screen, band.left, band.top, band.right - band.left, band.bottom - band.top, DSTINVERT);
            DeleteDC(screen);
            presenter.pump();
        };
        invert();
        auto inverted = Screenshot(display, "inverted");
        ASSERT_TRUE(inverted);
        struct Probe
        {
            POINT p;
            bool ours; // inside one of the suite's windows
        };
        RECT popup;
        GetWindowRect(s.popup, &popup);
        const Probe probes[] = {{{250, 170}, true}, {{popup.left + 60, 170}, true}, {{580, 170}, false}};
        for (const Probe& pr : probes) {
            uint32_t before = plain->pixel(pr.p.x, pr.p.y) & 0xFFFFFF;
            uint32_t during = inverted->pixel(pr.p.x, pr.p.y) & 0xFFFFFF;
            if (pr.ours)
                EXPECT_EQ(during, before ^ 0xFFFFFF) << pr.p.x << "," << pr.p.y;
            else
                EXPECT_EQ(during, before) << "nothing shows outside the windows at " << pr.p.x;
        }
        invert();
        auto restored = Screenshot(display, "restored");
        ASSERT_TRUE(restored);
        for (const Probe& pr : probes)
            EXPECT_EQ(restored->pixel(pr.p.x, pr.p.y) & 0xFFFFFF, plain->pixel(pr.p.x, pr.p.y) & 0xFFFFFF)
                << pr.p.x << "," << pr.p.y;
        // The display shows what the windows drew.
        auto composed = present::ComposeScreen();
        EXPECT_EQ(plain->pixel(child.left + 5, child.top + 5) & 0xFFFFFF,
                  composed->pixel(child.left + 5, child.top + 5) & 0xFFFFFF);
    }
    presenter.stop();
    wm::SetScreenSize(1024, 768);
}

} // namespace
} // namespace win::test
