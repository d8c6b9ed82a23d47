// A game control's window adopted by the page frame: it becomes the frame's child filling the
// client area, takes the page's place while shown, follows the frame's size, and gives the page
// back when it goes.

#include "client/browser/spy/ForeignWindows.h"

#include "client/browser/spy/IForeignWindowsHost.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

class ForeignWindowsTest : public win::test::WmTest, public IForeignWindowsHost
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        frame = win::test::Make(&behaviour, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 0, 0, 500, 400);
        page = win::test::Make(&behaviour, win::WS_CHILD | win::WS_VISIBLE, 0, 44, 480, 300, frame);
        bar = win::test::Make(&behaviour, win::WS_CHILD | win::WS_VISIBLE, 96, 0, 380, 44, frame);
        game = win::test::Make(&behaviour, win::WS_POPUP, 0, 0, 100, 100);
    }
    win::HWND FrameWindow() override { return frame; }
    win::HWND PageWindow() override { return page; }
    win::HWND LocationBarWindow() override { return bar; }
    void ShowStatusPicture(bool show) override { calls.push_back(show ? "status shown" : "status hidden"); }
    void SetAdoptedMode(bool on) override { calls.push_back(on ? "adopted on" : "adopted off"); }

    // The window's rectangle in the frame's client coordinates, and the client area's, as text.
    std::string PlaceOf(win::HWND window)
    {
        win::RECT r;
        win::GetWindowRect(window, &r);
        win::POINT topLeft{r.left, r.top};
        win::ScreenToClient(frame, &topLeft);
        return Text(topLeft.x, topLeft.y, r.right - r.left, r.bottom - r.top);
    }
    std::string FrameClient()
    {
        win::RECT client;
        win::GetClientRect(frame, &client);
        return Text(0, 0, client.right, client.bottom);
    }
    static std::string Text(int x, int y, int cx, int cy)
    {
        return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(cx) + "x" + std::to_string(cy);
    }

    win::test::Behaviour behaviour{"window"};
    win::HWND frame = nullptr, page = nullptr, bar = nullptr, game = nullptr;
    Calls calls;
    ForeignWindows windows{*this};
};

TEST_F(ForeignWindowsTest, AnAdoptedWindowFillsTheFrameAndTakesThePagesPlaceWhileShown)
{
    windows.Adopt(game, true);
    EXPECT_EQ(win::GetParent(game), frame);
    EXPECT_EQ(PlaceOf(game), FrameClient());
    EXPECT_FALSE(win::IsWindowVisible(game)) << "adopting shows nothing yet";

    windows.Show(game, true);
    EXPECT_TRUE(win::IsWindowVisible(game));
    EXPECT_FALSE(win::IsWindowVisible(page));
    EXPECT_FALSE(win::IsWindowVisible(bar));
    EXPECT_EQ(calls, (Calls{"status hidden", "adopted on"}));

    // It follows the frame's size.
    win::MoveWindow(frame, 0, 0, 640, 480, TRUE);
    windows.Layout();
    EXPECT_EQ(PlaceOf(game), FrameClient());

    // Let go while shown: the page comes back; its parent stays the frame.
    calls.clear();
    windows.Adopt(game, false);
    EXPECT_FALSE(win::IsWindowVisible(game));
    EXPECT_TRUE(win::IsWindowVisible(page));
    EXPECT_TRUE(win::IsWindowVisible(bar));
    EXPECT_EQ(calls, (Calls{"status shown", "adopted off"}));
    EXPECT_TRUE(windows.adopted().empty());
    EXPECT_EQ(win::GetParent(game), frame);

    // A window never adopted, or a hidden one, is let go without touching the page.
    calls.clear();
    windows.Adopt(page, false);
    windows.Adopt(game, true);
    windows.Adopt(game, false);
    EXPECT_EQ(calls, Calls{});
}

} // namespace
