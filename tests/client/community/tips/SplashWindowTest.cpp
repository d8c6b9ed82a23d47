// The splash window on the headless window manager: with the resource library's picture it stands
// as a caption-less top-level popup of the picture's size centred on the screen, painted at once
// (the chat window is built on the same thread right after), and goes when start-up closes it,
// though not before it has stood its time, or ten seconds later; not enabled, shown twice, or
// without its picture, nothing more shows.

#include "client/community/tips/SplashWindow.h"

#include "platform/base/Clock.h"
#include "platform/user/wm/Presenter.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/room/FakeRoomApp.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class SplashWindowTest : public community_test::ScreenTest
{
protected:
    void TearDown() override
    {
        SplashWindow::CloseSplash();
        SplashWindow::SetSplashEnabled(false);
        ScreenTest::TearDown();
    }

    win::fwtest::ResourceScope resources{
        win::fwtest::CompileModule("include \"" ZX_SOURCE_DIR "/resources/ChatWindow.zxr\"\n")};
    roomtest::FakeRoomApp app{roomtest::kLibraryEdition};
};

TEST_F(SplashWindowTest, ShowsThePictureCentredOnTheScreenUntilStartUpClosesIt)
{
    SplashWindow::SetSplashEnabled(true);
    SplashWindow::ShowSplash(app, nullptr);
    SplashWindow* splash = SplashWindow::Current();
    ASSERT_NE(splash, nullptr);
    const win::HWND window = splash->m_hWnd;
    EXPECT_EQ(TopLevelWindows(), std::vector<win::HWND>{window});
    EXPECT_TRUE(win::IsWindowVisible(window));
    EXPECT_EQ(win::GetParent(window), nullptr);
    const auto style = win::GetWindowLongPtr(window, win::GWL_STYLE);
    EXPECT_TRUE(style & win::WS_POPUP);
    EXPECT_FALSE((style & win::WS_CAPTION) == win::WS_CAPTION);
    win::RECT rect{};
    win::GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, (800 - 250) / 2);
    EXPECT_EQ(rect.top, (600 - 250) / 2);
    EXPECT_EQ(rect.right - rect.left, 250);
    EXPECT_EQ(rect.bottom - rect.top, 250);

    // Painted before anything is pumped: the frame's dark blue, a balloon's white fill and black
    // edge, as the picture holds them.
    EXPECT_EQ(win::test::Pixel(window, 0, 0) & 0xFFFFFF, win::RGB(0, 0, 192));
    EXPECT_EQ(win::test::Pixel(window, 249, 125) & 0xFFFFFF, win::RGB(0, 0, 192));
    EXPECT_EQ(win::test::Pixel(window, 76, 46) & 0xFFFFFF, win::RGB(255, 255, 255));
    EXPECT_EQ(win::test::Pixel(window, 76, 24) & 0xFFFFFF, win::RGB(0, 0, 0));

    // A second show while it stands makes no second window.
    SplashWindow::ShowSplash(app, nullptr);
    EXPECT_EQ(SplashWindow::Current(), splash);
    EXPECT_EQ(TopLevelWindows().size(), 1u);

    SplashWindow::CloseSplash();
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_EQ(SplashWindow::Current(), nullptr);
    SplashWindow::CloseSplash(); // nothing left to close
}

TEST_F(SplashWindowTest, GoesByItselfTenSecondsLater)
{
    SplashWindow::SetSplashEnabled(true);
    SplashWindow::ShowSplash(app, nullptr);
    ASSERT_NE(SplashWindow::Current(), nullptr);
    const win::HWND window = SplashWindow::Current()->m_hWnd;
    win::clock::Advance(SplashWindow::kCloseAfterMs - 1);
    win::test::Pump();
    EXPECT_TRUE(win::IsWindow(window));
    win::clock::Advance(1);
    win::test::Pump();
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_EQ(SplashWindow::Current(), nullptr);
}

TEST_F(SplashWindowTest, NotEnabledOrWithoutItsPictureNothingShows)
{
    struct Case
    {
        const char* what;
        bool enabled;
        bool picture;
    };
    const Case cases[] = {{"not enabled", false, true}, {"no picture 272", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A resource library without the picture stands in for the one with it.
        std::optional<win::fwtest::ResourceScope> other;
        if (!c.picture)
            other.emplace(win::fwtest::CompileModule("strings\n    1 \"none\"\nend\n"));
        SplashWindow::SetSplashEnabled(c.enabled);
        SplashWindow::ShowSplash(app, nullptr);
        EXPECT_EQ(SplashWindow::Current(), nullptr);
        EXPECT_TRUE(TopLevelWindows().empty());
    }
}

} // namespace
