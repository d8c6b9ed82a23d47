// The SDL2 presenter on a real X server (Xvfb): the sample frame as native windows, a click
// given through the display reaching its window, and an exclusive-or outline across two native
// windows that shows in a screenshot of the display and goes when drawn again; what a paint
// changes is all that is copied to the display, and at rest nothing is.

#include "SampleFrame.h"
#include "testing/xvfb/NativeWindows.h"
#include "testing/xvfb/SdlDisplay.h"

#include "platform/base/Clock.h"
#include "platform/present/Compositor.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <utility>
#include <vector>

namespace win::test {
namespace {

// A private X server with the presenter started on it.
struct OnDisplay
{
    XvfbServer server;
    std::string display;
    std::string why;
    LeakCheckPause leakCheckPause;
    present::SdlPresenter presenter;

    bool start()
    {
        display = StartSdlDisplay(server, why);
        if (display.empty())
            return false;
        if (!presenter.start())
            why = presenter.error();
        return why.empty();
    }
};

TEST(SdlPresenterTest, FrameUnderXvfbTakesAClickAndShowsTheOverlay)
{
    if (const std::string missing = MissingDisplayTools(); !missing.empty())
        GTEST_SKIP() << missing;
    clock::UseReal();
    OnDisplay on;
    ASSERT_TRUE(on.start()) << on.why;
    present::SdlPresenter& presenter = on.presenter;
    const std::string& display = on.display;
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

// A popup menu takes the display's keyboard while it shows; closed with Escape, it gives it back,
// so that what is typed next reaches the window that had the focus.
TEST(SdlPresenterTest, TypingReachesTheFocusedWindowAfterAPopupMenuClosesWithEscape)
{
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!HaveProgram(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    clock::UseReal();
    OnDisplay on;
    ASSERT_TRUE(on.start()) << on.why;
    present::SdlPresenter& presenter = on.presenter;
    {
        SampleFrame s;
        ASSERT_TRUE(PumpUntil(presenter, [&] { return presenter.isShown(s.frame); }));
        RECT child;
        GetWindowRect(s.child, &child);
        ASSERT_EQ(RunProgram({"xdotool", "mousemove", "--sync", std::to_string(child.left + 30),
                              std::to_string(child.top + 15), "click", "1"}),
                  0);
        ASSERT_TRUE(PumpUntil(presenter, [&] { return s.childClicks > 0; }));
        SetFocus(s.child);
        ASSERT_EQ(RunProgram({"xdotool", "type", "a"}), 0);
        ASSERT_TRUE(PumpUntil(presenter, [&] { return s.childChars == 1; })) << "the keys never arrived";

        // The menu shows from the child's place; once it is on the display, Escape closes it.
        HMENU menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, 1, "&One");
        AppendMenu(menu, MF_STRING, 2, "&Two");
        static present::SdlPresenter* shown = nullptr;
        static bool escaped = false;
        shown = &presenter;
        escaped = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
            shown->pump();
            if (escaped)
                return;
            for (const wm::TopLevelView& v : wm::VisibleTopLevels())
                if ((v.exStyle & WS_EX_TOPMOST) && shown->isShown(v.hwnd)) {
                    escaped = true;
                    RunProgram({"xdotool", "key", "Escape"});
                }
        });
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, child.left + 40, child.top + 20, 0, s.frame, nullptr), 0);
        KillTimer(nullptr, timer);
        DestroyMenu(menu);
        EXPECT_TRUE(escaped) << "the menu never showed";
        EXPECT_EQ(GetFocus(), s.child);

        ASSERT_EQ(RunProgram({"xdotool", "type", "b"}), 0);
        EXPECT_TRUE(PumpUntil(presenter, [&] { return s.childChars == 2; }))
            << "typing after the menu went nowhere; the focus is with " << GetFocus();
    }
    presenter.stop();
    wm::SetScreenSize(1024, 768);
}

// The frame's child spans the client area but for a margin, laid out again on each WM_SIZE.
LRESULT StretchingFrameProc(HWND hwnd, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_SIZE)
        if (HWND child = GetWindow(hwnd, GW_CHILD))
            MoveWindow(child, 10, 10, LOWORD(lp) - 20, 80, TRUE);
    return DefWindowProc(hwnd, m, wp, lp);
}

// A window manager moving or sizing the native window (xdotool here, Xvfb runs none): the window
// follows, its children lay out again, and a click lands on what shows under the pointer.
TEST(SdlPresenterTest, WindowFollowsItsNativeWindowMovedOrSizedFromOutside)
{
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!HaveProgram(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    clock::UseReal();
    OnDisplay on;
    ASSERT_TRUE(on.start()) << on.why;
    present::SdlPresenter& presenter = on.presenter;
    {
        SampleFrame s;
        SetWindowLongPtr(s.frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StretchingFrameProc));
        ASSERT_TRUE(PumpUntil(presenter, [&] { return presenter.isShown(s.frame); }));
        std::string native;
        ASSERT_TRUE(PumpUntil(presenter, [&] {
            native = MappedWindowTitled(getpid(), "Sample Frame");
            return !native.empty();
        }));
        RECT before, child;
        GetWindowRect(s.frame, &before);
        GetWindowRect(s.child, &child);
        const POINT inChild{child.left - before.left + 30, child.top - before.top + 15};

        ASSERT_EQ(RunProgram({"xdotool", "windowmove", "--sync", native, "300", "250"}), 0);
        RECT moved{};
        EXPECT_TRUE(PumpUntil(presenter, [&] {
            GetWindowRect(s.frame, &moved);
            return moved.left == 300 && moved.top == 250;
        })) << "the window stayed at " << moved.left << "," << moved.top;
        EXPECT_EQ(moved.right - moved.left, before.right - before.left);
        ASSERT_TRUE(ClickAt(300 + inChild.x, 250 + inChild.y));
        EXPECT_TRUE(PumpUntil(presenter, [&] { return s.childClicks == 1; }))
            << "a click on the moved window missed its child";

        // Wider: the child stretches, and a click on its new right end reaches it.
        const int width = before.right - before.left + 200;
        ASSERT_EQ(RunProgram({"xdotool", "windowsize", "--sync", native, std::to_string(width),
                              std::to_string(before.bottom - before.top)}),
                  0);
        EXPECT_TRUE(PumpUntil(presenter, [&] {
            GetWindowRect(s.child, &child);
            return child.right > before.right - before.left + 300;
        })) << "the child was not laid out again; it ends at " << child.right;
        RECT sized;
        GetWindowRect(s.frame, &sized);
        EXPECT_EQ(sized.left, 300);
        EXPECT_EQ(sized.right - sized.left, width);
        ASSERT_TRUE(ClickAt(child.right - 10, child.top + 15));
        EXPECT_TRUE(PumpUntil(presenter, [&] { return s.childClicks == 2; }))
            << "a click on the stretched child missed it";
        // The program's own move still moves the native window.
        SetWindowPos(s.frame, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        std::optional<NativeGeometry> g;
        EXPECT_TRUE(PumpUntil(presenter, [&] {
            g = GeometryOf(native);
            return g && g->x == 40 && g->y == 30 && g->width == width;
        }));
    }
    presenter.stop();
    wm::SetScreenSize(1024, 768);
}

// A native window destroyed from outside (xdotool windowclose): the display's errors about it do
// not end the program, and the window shows again and takes clicks.
TEST(SdlPresenterTest, NativeWindowDestroyedFromOutsideIsMadeAgain)
{
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!HaveProgram(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    clock::UseReal();
    OnDisplay on;
    ASSERT_TRUE(on.start()) << on.why;
    present::SdlPresenter& presenter = on.presenter;
    {
        SampleFrame s;
        std::string native;
        ASSERT_TRUE(PumpUntil(presenter, [&] {
            native = MappedWindowTitled(getpid(), "Sample Frame");
            return presenter.isShown(s.frame) && !native.empty();
        }));
        ASSERT_EQ(RunProgram({"xdotool", "windowclose", native}), 0);
        // The program draws on meanwhile, as it would.
        InvalidateRect(s.frame, nullptr, TRUE);
        InvalidateRect(s.child, nullptr, TRUE);
        std::string again;
        EXPECT_TRUE(PumpUntil(presenter, [&] {
            again = MappedWindowTitled(getpid(), "Sample Frame");
            return !again.empty() && again != native && presenter.isShown(s.frame);
        })) << "the frame never showed again";
        RECT child;
        GetWindowRect(s.child, &child);
        ASSERT_TRUE(ClickAt(child.left + 30, child.top + 15));
        EXPECT_TRUE(PumpUntil(presenter, [&] { return s.childClicks == 1; }))
            << "a click on the frame made again never arrived";
    }
    presenter.stop();
    wm::SetScreenSize(1024, 768);
}

// Turns the thread's message loop for `ms` of the clock (the virtual one jumps over the time
// nothing happens in).
void RunFor(UINT ms)
{
    const UINT_PTR done = SetTimer(nullptr, 0, ms, nullptr);
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0) > 0) {
        if (m.message == WM_TIMER && !m.hwnd && m.wParam == done)
            break;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    KillTimer(nullptr, done);
}

TEST(SdlPresenterTest, CopiesOnlyWhatAPaintTouchedAndNothingAtRest)
{
    if (!HaveProgram("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    clock::UseVirtual(1000);
    OnDisplay on;
    ASSERT_TRUE(on.start()) << on.why;
    present::SdlPresenter& presenter = on.presenter;
    const std::string& display = on.display;
    std::vector<std::pair<HWND, RECT>> copies;
    presenter.setCopyHook([&](HWND hwnd, const RECT& area) { copies.emplace_back(hwnd, area); });
    {
        SampleFrame s;
        ASSERT_TRUE(
            PumpUntil(presenter, [&] { return presenter.isShown(s.frame) && presenter.isShown(s.popup); }));
        // The first showing copies each window whole; then the display has nothing more to say.
        for (int slice = 0; slice < 50 && !copies.empty(); ++slice) {
            copies.clear();
            RunFor(200);
        }
        ASSERT_TRUE(copies.empty()) << "the windows never stopped being copied";

        // At rest, with a timer of the program's ticking: ten seconds, nothing copied.
        const UINT_PTR tick = SetTimer(s.frame, 7, 250, nullptr);
        RunFor(10000);
        KillTimer(s.frame, tick);
        EXPECT_TRUE(copies.empty()) << copies.size() << " copies at rest";

        // A balloon appears in the frame: its rectangle alone is composed and copied.
        copies.clear();
        HWND balloon = CreateWindowEx(0, "SampleChild", "Hello", WS_CHILD | WS_VISIBLE, 170, 20, 90, 50,
                                      s.frame, nullptr, nullptr, &s);
        ASSERT_NE(balloon, nullptr);
        RunFor(100);
        RECT frame, shown;
        GetWindowRect(s.frame, &frame);
        GetWindowRect(balloon, &shown);
        OffsetRect(&shown, -frame.left, -frame.top);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].first, s.frame);
        const RECT& copied = copies[0].second;
        EXPECT_TRUE(EqualRect(&copied, &shown))
            << copied.left << "," << copied.top << " " << copied.right << "," << copied.bottom
            << " for the balloon at " << shown.left << "," << shown.top << " " << shown.right << ","
            << shown.bottom;
        // What the display shows there is what the balloon drew.
        if (HaveProgram("import")) {
            auto screen = Screenshot(display, "balloon");
            ASSERT_TRUE(screen);
            auto composed = present::ComposeScreen();
            const POINT probe{frame.left + shown.left + 5, frame.top + shown.top + 5};
            EXPECT_EQ(screen->pixel(probe.x, probe.y) & 0xFFFFFF,
                      composed->pixel(probe.x, probe.y) & 0xFFFFFF);
        }
    }
    presenter.stop();
    wm::SetScreenSize(1024, 768);
    clock::UseReal();
}

} // namespace
} // namespace win::test
