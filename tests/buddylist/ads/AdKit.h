#pragma once
// The ad manager signed on to the in-process test server through kesto's service link, on the
// virtual clock, with two banners in a hidden parent window; its banners count their repaints and
// the manager the broadcasts it was handed, so a test knows when one has been dealt with.

#include "buddylist/ads/CAdBannerWnd.h"
#include "buddylist/ads/CAdManager.h"
#include "buddylist/service/CServiceLink.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "platform/base/Clock.h"
#include "server/place/BroadcastRecord.h"
#include "testing/support/MessageThreads.h"
#include "tests/buddylist/ads/BannerPainting.h"
#include "tests/buddylist/service/BuddyServerKit.h"

#include <optional>
#include <string>

namespace adtest {

constexpr uint32_t kBuddyService = 0x5001;
constexpr uint32_t kAdService = 0x5006;
// String 901, the service's site.
inline const std::string kBuiltInBase = "https://www.rarozed.example/";

class CountingBanner : public CAdBannerWnd
{
public:
    void Repaint() override
    {
        ++repaints;
        CAdBannerWnd::Repaint();
    }
    int repaints = 0;
};

class CountingAdManager : public CAdManager
{
public:
    void OnBroadcast(const zxapi::BroadcastItems& items) override
    {
        CAdManager::OnBroadcast(items);
        ++broadcasts;
    }
    int broadcasts = 0;

protected:
    std::unique_ptr<CAdWindow> NewBanner() override { return std::make_unique<CountingBanner>(); }
};

class AdTest : public buddytest::BuddyServerTest
{
protected:
    void SetUp() override
    {
        win::clock::UseVirtual();
        BuddyServerTest::SetUp();
    }
    void TearDown() override
    {
        if (link)
            link->SetBroadcastReceiver(nullptr);
        ads.reset();
        if (parent.m_hWnd)
            parent.DestroyWindow();
        if (link)
            link->Shutdown();
        link.reset();
        BuddyServerTest::TearDown();
        TmblNdrStream::setDefaultLimits(TmblNdrLimits::chatClient());
        win::clock::UseReal();
    }

    // Signed on, two banners made, enabled as the frame does once connected; parameter 1018 the
    // server's when given.
    void Start(std::optional<std::string> baseUrl = std::nullopt)
    {
        zxserver::ServerConfig config;
        config.services.push_back({kBuddyService, 327, 0, {}});
        config.services.push_back({kAdService, 329, 0, {}});
        if (baseUrl)
            config.namedValues.push_back(zxserver::NamedValue::Text(CAdManager::kBaseUrlParam, *baseUrl));
        StartServer(config);
        link = std::make_unique<CServiceLink>();
        ASSERT_TRUE(link->Init(0));
        ASSERT_EQ(link->SignOn("127.0.0.1", "joe", "secret", CServiceLink::kBuddyPlace), 0u);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "host", win::WS_POPUP, win::CRect(0, 0, 200, 200), nullptr, 0));
        ads = std::make_unique<CountingAdManager>();
        first = static_cast<CountingBanner*>(ads->CreateBanner(&parent));
        second = static_cast<CountingBanner*>(ads->CreateBanner(&parent));
        ASSERT_TRUE(first && second);
        ads->Init(link.get());
        ads->Enable(true);
        // The pictures are the process's: an ad of an earlier test may still show.
        ads->ClearAd();
        first->repaints = second->repaints = 0;
    }

    // A picture ad of the kind with its link, display time and third block.
    static zxserver::BroadcastRecord Ad(uint16_t kind, const std::string& picture, uint16_t seconds,
                                      const std::string& number = std::string("\x00\x00\x00\x07", 4))
    {
        zxserver::BroadcastRecord ad;
        ad.messageUrl = "first";
        ad.text = "second";
        ad.pictureUrl = "http://ads.test/click";
        ad.data = picture;
        ad.placement = kind;
        ad.moreValues[3] = seconds;
        ad.extraBlock = number;
        return ad;
    }

    // The ad sent and handed to the manager.
    void Broadcast(const zxserver::BroadcastRecord& ad)
    {
        const int before = ads->broadcasts;
        places->model()->sendBroadcast(ad);
        ASSERT_TRUE(Until([&] { return ads->broadcasts > before; }));
    }

    // The virtual clock moves on by ms, the thread timers due meanwhile run.
    static void RunFor(uint32_t ms)
    {
        for (uint32_t step = 0; step < ms; step += 100) {
            win::clock::Advance(100);
            win::test::PumpPending();
        }
    }

    int Repaints() const { return first->repaints + second->repaints; }

    win::CWnd parent;
    std::unique_ptr<CServiceLink> link;
    std::unique_ptr<CountingAdManager> ads;
    CountingBanner* first = nullptr;
    CountingBanner* second = nullptr;
};

} // namespace adtest
