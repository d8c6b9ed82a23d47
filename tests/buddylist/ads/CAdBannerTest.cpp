// The banners as their hosts see them, through the manager and through the host reference:
// the size they report, their place off screen, and what an unknown handle or a missing host
// gets.

#include "buddylist/ads/CAdHostRef.h"
#include "tests/buddylist/ads/AdKit.h"

using namespace adtest;

namespace {

class CAdBannerTest : public AdTest
{
};

TEST_F(CAdBannerTest, BannersReportTheirSizeButStayParkedOffScreen)
{
    // A fatal assertion inside Start returns from Start alone; the wrapper ends the test too,
    // before it uses banners that were not made.
    ASSERT_NO_FATAL_FAILURE(Start());
    const win::RECT& client = first->ClientRect();
    EXPECT_GT(client.right, 2);
    EXPECT_GT(client.bottom, 2);
    const win::RECT& inner = first->InnerRect();
    EXPECT_TRUE(inner.left == 1 && inner.top == 1 && inner.right == client.right - 1 &&
                inner.bottom == client.bottom - 1);
    EXPECT_TRUE(ads->IsBannerWindow(first));

    CAdHostRef host;
    host.SetHost(ads.get());
    // Both start at 9 so that a call that leaves them untouched cannot pass.
    uint16_t width = 9, height = 9;
    host.GetBannerSize(first, &width, &height);
    EXPECT_EQ(width, 122);
    EXPECT_EQ(height, 23);
    // The host asks for a visible place, yet the window must stay an empty rectangle at (-50,
    // -50). GetWindowRect answers in screen coordinates, so the result is turned into the parent's
    // before comparing.
    host.MoveBanner(first, 26, 6, 122, 23);
    ads->ShowBanner(first, true);
    win::RECT placed;
    first->GetWindowRect(&placed);
    parent.ScreenToClient(&placed);
    EXPECT_TRUE(placed.left == -50 && placed.top == -50 && placed.right == -50 && placed.bottom == -50)
        << placed.left << "," << placed.top << " " << placed.right << "," << placed.bottom;

    CAdWindow* made = nullptr;
    ASSERT_EQ(host.CreateBanner(&parent, &made), 1);
    EXPECT_TRUE(ads->HasBanner(made));
    host.CloseBanner(made);
    EXPECT_FALSE(ads->HasBanner(made));
}

TEST_F(CAdBannerTest, UnknownHandlesAndAMissingHostGetNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // This banner was not made by the manager, so its address is as unknown to it as null.
    CAdBannerWnd stranger;
    for (CAdWindow* handle : {static_cast<CAdWindow*>(&stranger), static_cast<CAdWindow*>(nullptr)}) {
        const win::SIZE size = ads->GetBannerSize(handle);
        EXPECT_TRUE(size.cx == 0 && size.cy == 0);
        EXPECT_FALSE(ads->MoveBanner(handle, 0, 0, 0, 0));
        EXPECT_FALSE(ads->CloseBanner(handle));
        EXPECT_FALSE(ads->HasBanner(handle));
        EXPECT_FALSE(ads->IsBannerWindow(handle));
    }

    // Without a host the size comes back as zeros, overwriting the 9s, and the close does not
    // reach the manager, which still has the banner.
    CAdHostRef none;
    CAdWindow* made = nullptr;
    EXPECT_EQ(none.CreateBanner(&parent, &made), 0);
    uint16_t width = 9, height = 9;
    none.GetBannerSize(first, &width, &height);
    EXPECT_TRUE(width == 0 && height == 0);
    none.CloseBanner(first);
    EXPECT_TRUE(ads->HasBanner(first));

    CAdHostRef host;
    host.SetHost(ads.get());
    EXPECT_EQ(host.CreateBanner(nullptr, &made), 0) << "no parent";
    EXPECT_EQ(made, nullptr);
}

TEST_F(CAdBannerTest, ShutdownClosesEveryBanner)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // An ad is shown first so that the display timer runs; otherwise finding it stopped after
    // Shutdown would prove nothing.
    ASSERT_NO_FATAL_FAILURE(Broadcast(Ad(4, kRedGif, 10)));
    // Read beforehand, so that the check after Shutdown does not touch the banner object.
    const win::HWND window = second->m_hWnd;
    EXPECT_TRUE(ads->Shutdown());
    EXPECT_FALSE(ads->HasBanner(first));
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_FALSE(CAdBannerWnd::DisplayTimerRunning());
    first = second = nullptr;
}

} // namespace
