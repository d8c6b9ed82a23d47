// The picture-strip window and the animated banner: frames, the animation on the virtual clock,
// clicks and the hand cursor; and the application's window list that every strip window joins.

#include "client/room/bars/CBannerWnd.h"
#include "client/room/bars/CLevelMeter.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "client/room/tabrows/CDragTabRow.h"
#include "client/room/tabrows/CTabRowBar.h"
#include "client/room/tabrows/CZxTabRow.h"
#include "platform/framework/CWinApp.h"
#include "tests/client/room/StripsTestSupport.h"
#include "widgets/CNameBubble.h"

namespace strips {
namespace {

constexpr win::UINT kBannerStrip = 468; // ZxRes's banner: ten frames of 32 x 32

class CBannerWndTest : public StripsTest
{
};

// Started, the banner shows the next frame every 100 ms, round the ten; held, it shows frame 0
// at the next tick and its timer stops there (a page at rest wakes nothing); started again, it
// runs round again.
TEST_F(CBannerWndTest, CyclesTenFramesAndHoldsFrameZero)
{
    InFrame([&](StripOwnerFrame& frame) {
        CBannerWnd banner(app);
        ASSERT_EQ(banner.Create(&frame, kBannerStrip, 10, 500), 1);
        EXPECT_EQ(banner.GetPictureSize(), win::CSize(320, 32));
        win::CRect window;
        banner.GetWindowRect(&window);
        EXPECT_EQ(window.Size(), win::CSize(32, 32));
        EXPECT_FALSE(banner.IsWindowVisible());
        banner.Show(TRUE);

        banner.Animate(500, FALSE);
        std::vector<int> shown;
        for (int tick = 0; tick < 12; ++tick) {
            AdvanceAndPump(CBannerWnd::kAnimationTick);
            shown.push_back(banner.GetFrame());
        }
        EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));

        banner.Animate(500, TRUE);
        EXPECT_EQ(banner.GetFrame(), 1) << "held at the next tick";
        for (int tick = 0; tick < 5; ++tick) {
            AdvanceAndPump(CBannerWnd::kAnimationTick);
            EXPECT_EQ(banner.GetFrame(), 0);
        }
        EXPECT_FALSE(win::KillTimer(banner.m_hWnd, CBannerWnd::kAnimationTimer)) << "no timer runs while held";

        banner.Animate(500, FALSE);
        shown.clear();
        for (int tick = 0; tick < 3; ++tick) {
            AdvanceAndPump(CBannerWnd::kAnimationTick);
            shown.push_back(banner.GetFrame());
        }
        EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(CBannerWnd(app).Create(&frame, 999, 10, 500), -1); // no such strip
    });
}

// A frame past the strip names the last one; a negative one the first.
TEST_F(CBannerWndTest, SetFrameStaysWithinTheStrip)
{
    InFrame([&](StripOwnerFrame& frame) {
        CBannerWnd banner(app);
        ASSERT_EQ(banner.Create(&frame, kBannerStrip, 10, 500), 1);
        CImageWnd image(app);
        ASSERT_TRUE(image.Create(&frame, 0, 0, kBannerStrip, 10, 77));
        struct Case
        {
            int asked, shown;
        };
        for (const Case c : {Case{5, 5}, Case{9, 9}, Case{10, 9}, Case{50, 9}, Case{-3, 0}, Case{0, 0}}) {
            banner.SetFrame(c.asked);
            image.SetFrame(c.asked);
            EXPECT_EQ(banner.GetFrame(), c.shown) << c.asked;
            EXPECT_EQ(image.GetFrame(), c.shown) << c.asked;
        }
    });
}

// A strip of 105 pixels in ten frames shows frames of 10 pixels: the last 5 pixels never show. A
// frame count of 0 counts as one frame.
TEST_F(CBannerWndTest, UnevenStripLosesTheRemainderPixels)
{
    InFrame([&](StripOwnerFrame& frame) {
        CImageWnd image(app);
        ASSERT_TRUE(image.Create(&frame, 5, 5, kUnevenStrip, 10, 77));
        EXPECT_EQ(image.GetDlgCtrlID(), 77);
        EXPECT_EQ(image.GetWindowText(), "INDICATION");
        win::CRect window;
        image.GetWindowRect(&window);
        EXPECT_EQ(window.Size(), win::CSize(10, 12));
        for (int asked : {9, 10}) {
            image.SetFrame(asked);
            for (int x = 0; x < 10; ++x)
                EXPECT_EQ(ScreenPixel(image, x, 6), UnevenStripAt(90 + x, 6)) << asked << " " << x;
        }
        CImageWnd whole(app);
        ASSERT_TRUE(whole.Create(&frame, 5, 40, kUnevenStrip, 0, 78));
        whole.GetWindowRect(&window);
        EXPECT_EQ(window.Size(), win::CSize(105, 12));
    });
}

// A click opens "http://" and the community server's host through the application, unless the
// application is modal; the hand shows over the banner only with an animation link set.
TEST_F(CBannerWndTest, ClickOpensTheCommunitySiteAndTheHandNeedsAnAnimationLink)
{
    for (const char* animationUrl : {"http://example.org/anim", ""}) {
        app.animationUrl = animationUrl;
        app.opened.clear();
        InFrame([&](StripOwnerFrame& frame) {
            CBannerWnd banner(app);
            ASSERT_EQ(banner.Create(&frame, kBannerStrip, 10, 500), 1);
            banner.MoveWindow(100, 100, 32, 32);
            banner.Show(TRUE);
            const win::HCURSOR hand =
                win::LoadCursor(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(CBannerWnd::kHandCursorId));
            MoveOver(banner, 10, 10);
            EXPECT_EQ(win::GetCursor() == hand, *animationUrl != '\0') << animationUrl;

            ClickOn(banner, 10, 10);
            EXPECT_EQ(app.opened, std::vector<std::string>{"http://chat.example.org"});
            app.modal = true;
            ClickOn(banner, 10, 10);
            app.modal = false;
            EXPECT_EQ(app.opened.size(), 1u);
        });
    }
}

// Every strip window is on the application's window list while it exists (a palette change
// redraws the list) and off it once it is gone.
TEST_F(CBannerWndTest, StripWindowsJoinAndLeaveTheApplicationsWindowList)
{
    InFrame([this](StripOwnerFrame& frame) {
        {
            CZxTabRow tabs(app);
            CDragTabRow toolbar(app);
            CTabRowBar bar(app);
            CNameBubble bubble;
            CScrollStatusBar status(app);
            CLevelMeter meter(&frame, app);
            CBannerWnd banner(app);
            ASSERT_TRUE(tabs.Create(&frame, 0, 0));
            ASSERT_TRUE(toolbar.Create(&frame));
            ASSERT_TRUE(bar.Create(&frame));
            ASSERT_TRUE(bubble.Create(&frame));
            ASSERT_TRUE(status.Create(&frame));
            ASSERT_TRUE(meter.Create());
            ASSERT_EQ(banner.Create(&frame, kBannerStrip, 10, 500), 1);
            for (win::CWnd* wnd :
                 std::initializer_list<win::CWnd*>{&tabs, &toolbar, &bar, &bubble, &status, &meter, &banner})
                EXPECT_NE(std::find(app.windows.begin(), app.windows.end(), wnd), app.windows.end());
        }
        EXPECT_TRUE(app.windows.empty());
    });
}

} // namespace
} // namespace strips
