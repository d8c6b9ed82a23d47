// The ad manager with the test server's broadcasts: which broadcasts it takes, the picture every
// banner then paints and for how long, the ad number and the ad request, the master banner's
// timer, and the base address.

#include "picture/CDib.h"
#include "server/wire/HexText.h"
#include "tests/buddylist/ads/AdKit.h"

using namespace adtest;

namespace {

// Compares the contents of the two pictures, which all banners share. An empty default picture
// counts as a failure, so two empty pictures cannot pass as a match.
bool ShowsDefault()
{
    const CDib& current = CAdBannerWnd::CurrentPicture();
    const CDib& standard = CAdBannerWnd::DefaultPicture();
    return !standard.IsEmpty() && std::ranges::equal(current.GetHandle(), standard.GetHandle());
}

class CAdManagerTest : public AdTest
{
};

TEST_F(CAdManagerTest, OnlyPictureKindsWhileEnabledAreTakenOver)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The refused broadcasts cover both reasons: kinds 3 and 7 while enabled, and the picture
    // kinds 4 and 6 while disabled.
    struct Case
    {
        uint16_t kind;
        bool enabled;
        bool taken;
    } cases[] = {{3, true, false}, {7, true, false}, {4, false, false}, {6, false, false},
                 {4, true, true},  {5, true, true},  {6, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.enabled ? " enabled" : " disabled"));
        ads->Enable(c.enabled);
        // Zeroed after Enable, so that the count holds the broadcast's own repaints: one for each
        // of the two banners when it is taken, none otherwise.
        first->repaints = second->repaints = 0;
        ASSERT_NO_FATAL_FAILURE(Broadcast(Ad(c.kind, kRedGif, 10)));
        EXPECT_EQ(ShowsDefault(), !c.taken);
        EXPECT_EQ(ads->HasAd(), c.taken);
        // The 7 comes from the default third block of Ad(), 00 00 00 07.
        EXPECT_EQ(ads->AdNumber(), c.taken ? 7u : 0u);
        EXPECT_EQ(ads->GetUrl(), c.taken ? "http://ads.test/click" : kBuiltInBase);
        EXPECT_EQ(CAdBannerWnd::DisplayTimerRunning(), c.taken);
        EXPECT_EQ(Repaints(), c.taken ? 2 : 0);
        // Picture and timer outlive a case, so the ad is cleared before the next one expects the
        // default.
        ads->Enable(true);
        ads->ClearAd();
    }
}

TEST_F(CAdManagerTest, AnAdShowsInEveryBannerForItsDisplayTimeThenTheDefaultAgain)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Both pixels are read while the default shows. The centre must not be red already, or the ad
    // could not be told from the default; (0, 0) lies outside the inner rectangle, which starts at
    // (1, 1), so an ad must leave it alone.
    const win::COLORREF defaultCentre = CentrePixel(*first);
    const win::COLORREF rim = PaintedPixel(*first, 0, 0);
    ASSERT_NE(defaultCentre, kRed);

    ASSERT_NO_FATAL_FAILURE(Broadcast(Ad(4, kRedGif, 10)));
    for (const CAdBannerWnd* banner : {first, second}) {
        EXPECT_EQ(CentrePixel(*banner), kRed);
        EXPECT_EQ(PaintedPixel(*banner, 0, 0), rim) << "the frame picture stays round it";
    }
    EXPECT_EQ(first->repaints, 1);
    EXPECT_EQ(second->repaints, 1);

    // RunFor moves in steps of 100 ms, so 9900 stops one step short of the ad's 10 seconds and the
    // next 100 reaches them exactly.
    RunFor(9900);
    EXPECT_EQ(CentrePixel(*second), kRed) << "before its time";
    RunFor(100);
    for (const CAdBannerWnd* banner : {first, second})
        EXPECT_EQ(CentrePixel(*banner), defaultCentre);
    EXPECT_TRUE(ShowsDefault());
    EXPECT_FALSE(ads->HasAd());
    EXPECT_EQ(ads->AdNumber(), 0u);
    EXPECT_EQ(ads->GetUrl(), kBuiltInBase);
    EXPECT_FALSE(CAdBannerWnd::DisplayTimerRunning()) << "one ad, shown once";
    // Two banners repainted twice: once for the ad and once for the return to the default.
    EXPECT_EQ(Repaints(), 4);
}

TEST_F(CAdManagerTest, AnEmptyPictureKeepsTheOneShownAndStillStartsTheTimer)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Broadcast(Ad(4, kRedGif, 100)));
    // The display times differ on purpose: the first ad has 100 seconds and the empty one 10, so
    // the default after 10 seconds shows that the timer was started anew with the second time.
    ASSERT_NO_FATAL_FAILURE(Broadcast(Ad(5, "", 10)));
    EXPECT_EQ(CentrePixel(*first), kRed);
    EXPECT_TRUE(CAdBannerWnd::DisplayTimerRunning());
    RunFor(10000);
    EXPECT_TRUE(ShowsDefault()) << "the empty ad's time, not the first one's";
}

TEST_F(CAdManagerTest, APictureThatDoesNotDecodeChangesNothing)
{
    std::string oversized = kRedGif;
    // A GIF keeps its screen width in bytes 6 and 7, low byte first: 1201 is 0x04B1, stored as B1
    // 04. The height follows in bytes 8 and 9.
    oversized[6] = char(1201 & 0xFF); // the logical screen 1201 wide
    oversized[7] = char(1201 >> 8);
    std::string huge = kRedGif;
    huge[8] = huge[9] = char(0xFF); // 65535 high
    const struct
    {
        const char* what;
        std::string picture;
    } cases[] = {
        {"screen too wide", oversized},
        {"screen too high", huge},
        {"broken GIF", std::string("GIF89a") + std::string(40, '\x7f')},
        {"cut GIF", kRedGif.substr(0, 26)},
        {"broken BMP", std::string("BM") + std::string(60, '\x01')},
        {"no picture", "just some text that is no picture"},
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing comes before the counters are zeroed, so a repaint it causes is not taken for
        // one by the broken picture.
        ads->ClearAd();
        first->repaints = second->repaints = 0;
        ASSERT_NO_FATAL_FAILURE(Broadcast(Ad(4, c.picture, 10)));
        EXPECT_TRUE(ShowsDefault());
        EXPECT_FALSE(CAdBannerWnd::DisplayTimerRunning());
        EXPECT_EQ(Repaints(), 0);
    }
    // Nor does one change an ad shown, or the time it has left.
    ads->ClearAd();
    ASSERT_NO_FATAL_FAILURE(Broadcast(Ad(4, kRedGif, 10)));
    RunFor(5000);
    // Sent halfway through the first ad's 10 seconds. Had it restarted the timer with its own 100
    // seconds, the red picture would still show after the second 5000 ms.
    ASSERT_NO_FATAL_FAILURE(Broadcast(Ad(4, oversized, 100)));
    EXPECT_EQ(CentrePixel(*first), kRed);
    RunFor(5000);
    EXPECT_TRUE(ShowsDefault());
}

// The ad number is the third block's first 4 bytes; the request sends it, and only when it is not 0.
TEST_F(CAdManagerTest, TheAdRequestCarriesTheAdNumberAndGoesOnlyForOne)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const struct
    {
        std::string block;
        uint32_t number;
    } cases[] = {
        {std::string("\x00\x00\x2a", 3), 0},
        {"", 0},
        {std::string("\x00\x00\x00\x2a", 4), 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(zxserver::hexText(c.block));
        ASSERT_NO_FATAL_FAILURE(Broadcast(Ad(4, kRedGif, 10, c.block)));
        EXPECT_EQ(ads->AdNumber(), c.number);
        // Called for the cases with number 0 as well; these must leave no trace at the server.
        ads->RequestAds();
    }
    std::vector<zxserver::PlaceModel::ServiceRequestSeen> seen;
    ASSERT_TRUE(Until([&] {
        seen = places->model()->serviceRequests();
        return !seen.empty();
    }));
    // The wait above ends at the first request seen. The list is read again after settling, so
    // that a further request would show in the count of one.
    ASSERT_TRUE(pump->settle());
    seen = places->model()->serviceRequests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].serviceId, kAdService);
    EXPECT_EQ(seen[0].kind, CAdManager::kAdRequest);
    EXPECT_EQ(seen[0].text, "");
    EXPECT_EQ(zxserver::hexText(seen[0].data), "00 00 00 2a");
}

TEST_F(CAdManagerTest, DestroyingTheMasterBannerStopsTheTimerAndTheNextBannerMadeBecomesMaster)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(CAdBannerWnd::Master(), first);
    ASSERT_NO_FATAL_FAILURE(Broadcast(Ad(4, kRedGif, 10)));
    // The timer belongs to the master banner, so closing that one stops it although the second
    // banner is still there.
    ASSERT_TRUE(ads->CloseBanner(first));
    EXPECT_EQ(CAdBannerWnd::Master(), nullptr);
    EXPECT_FALSE(CAdBannerWnd::DisplayTimerRunning());
    // Twice the ad's 10 seconds: with no timer left, nothing brings the default back.
    RunFor(20000);
    EXPECT_EQ(CentrePixel(*second), kRed) << "shown until the next ad";

    // The second banner did not take over when the master went; the role stayed vacant until this
    // one was made, and the next ad runs out on time again.
    CAdWindow* next = ads->CreateBanner(&parent);
    EXPECT_EQ(CAdBannerWnd::Master(), next);
    ASSERT_NO_FATAL_FAILURE(Broadcast(Ad(4, kRedGif, 10)));
    RunFor(10000);
    EXPECT_TRUE(ShowsDefault());
}

TEST_F(CAdManagerTest, TheBaseAddressIsServerParameter1018ElseTheBuiltInOne)
{
    const struct
    {
        std::optional<std::string> parameter;
        std::string base;
    } cases[] = {
        {"http://ads.example.net/base", "http://ads.example.net/base"},
        {std::nullopt, kBuiltInBase},
        {"", kBuiltInBase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter.value_or("(none)"));
        // A manager that has not been given a link has no server parameter to ask for.
        EXPECT_EQ(CAdManager().GetUrl(), kBuiltInBase) << "before the link";
        ASSERT_NO_FATAL_FAILURE(Start(c.parameter));
        EXPECT_EQ(ads->GetUrl(), c.base);
        ASSERT_NO_FATAL_FAILURE(Broadcast(Ad(6, kRedGif, 10)));
        EXPECT_EQ(ads->GetUrl(), "http://ads.test/click") << "the ad's link";
        // When the ad's 10 seconds are over the address goes back to the one in force before,
        // which is the server's where it gave one.
        RunFor(10000);
        EXPECT_EQ(ads->GetUrl(), c.base) << "the ad's time ran out";
        // The parameter is fixed when the server starts, so each case needs a fresh fixture. SetUp
        // comes last because the framework calls TearDown once more after the test.
        TearDown();
        SetUp();
    }
}

} // namespace
