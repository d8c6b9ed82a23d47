// The SDL2 presenter on a real X server (Xvfb): the sample frame as native windows, a click
// given through the display reaching its window, and an exclusive-or outline across two native
// windows that shows in a screenshot of the display and goes when drawn again.

#include "SampleFrame.h"
#include "testing/xvfb/SdlDisplay.h"

#include "platform/base/Clock.h"
#include "platform/present/Compositor.h"

#include <gtest/gtest.h>

namespace win::test {
namespace {

TEST(SdlPresenterTest, FrameUnderXvfbTakesAClickAndShowsTheOverlay)
{
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!HaveProgram(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    clock::UseReal();
    XvfbServer server;
    std::string why;
    std::string display = StartSdlDisplay(server, why);
    ASSERT_FALSE(display.empty()) << why;
    LeakCheckPause leakCheckPause;
    present::SdlPresenter presenter;
    ASSERT_TRUE(presenter.start()) << presenter.error();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    {
        SampleFrame s;
        ASSERT_TRUE(
            PumpUntil(presenter, [&] { return presenter.isShown(s.frame) && presenter.isShown(s.popup); }));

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
