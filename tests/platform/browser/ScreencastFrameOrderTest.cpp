// The control shows the page's screencast frames as Chromium captured them: Chromium encodes
// frames side by side and may send a later capture ahead of an earlier one, which must not stay
// on the screen. The frames are fed to the control's event handler as Chromium sends them; no
// Chromium runs.

#include "platform/browser/ChromiumWebBrowser.h"
#include "platform/user/core/WinUser.h"

#include <gtest/gtest.h>

#include <string>

namespace win::browser {
namespace {

// 16x16 pictures of one colour, as the screencast sends them (PNG in base64).
constexpr const char* kBlue = "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAIAAACQkWg2AAAAFUlEQVR42mNgYPhPIhrVMKph2GoAAJLb/wHQPqPSAAAAAElFTkSuQmCC";
constexpr const char* kWhite = "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAIAAACQkWg2AAAAFElEQVR42mP4TyJgGNUwqmH4agAAr639H23ooMoAAAAASUVORK5CYII=";
constexpr const char* kRed = "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAIAAACQkWg2AAAAFklEQVR42mP4z8BAEmIY1TCqYfhqAACQ+f8B8u7oVwAAAABJRU5ErkJggg==";

DevToolsMessage Frame(const char* png, int session, double captured)
{
    DevToolsMessage event;
    event.method = "Page.screencastFrame";
    event.body = {{"data", png},
                  {"sessionId", session},
                  {"metadata",
                   {{"deviceWidth", 16}, {"deviceHeight", 16}, {"monotonicTimestamp", captured},
                    {"timestamp", 1797547000.0 + captured}}}};
    return event;
}

TEST(ScreencastFrameOrderTest, AFrameCapturedBeforeTheOneShownIsNotShownOverIt)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ZxScreencastOrderFrame";
    RegisterClass(&wc);
    const HWND frame = CreateWindowEx(0, "ZxScreencastOrderFrame", "frame", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40,
                                      nullptr, nullptr, nullptr, nullptr);
    auto* control = new ChromiumWebBrowser;
    control->AddRef();
    HWND window = nullptr;
    ASSERT_EQ(control->CreateControlWindow(frame, RECT{0, 0, 16, 16}, 1, WS_VISIBLE, &window), S_OK);
    const auto shown = [&] {
        UpdateWindow(window);
        HDC dc = GetDC(window);
        const COLORREF c = GetPixel(dc, 8, 8);
        ReleaseDC(window, dc);
        return c;
    };

    // Sent in the order they were encoded: the later capture (blue) came first.
    control->OnEvent(Frame(kBlue, 1, 48158.140224));
    control->OnEvent(Frame(kWhite, 2, 48158.123558));
    EXPECT_EQ(shown(), RGB(0, 0, 255)) << "the earlier capture covered the later one";
    // A later capture is shown, and after it one as late as the last.
    control->OnEvent(Frame(kRed, 3, 48158.2));
    EXPECT_EQ(shown(), RGB(255, 0, 0));
    control->OnEvent(Frame(kBlue, 4, 48158.2));
    EXPECT_EQ(shown(), RGB(0, 0, 255));

    control->Release();
    DestroyWindow(frame);
}

} // namespace
} // namespace win::browser
