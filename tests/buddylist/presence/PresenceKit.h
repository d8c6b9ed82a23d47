#pragma once
// kesto signed on as joe to the test server, with the buddy manager and its protocol client on
// the service link, the settings in memory and the list files in a home of the test's own.

#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/CSettings.h"
#include "buddylist/core/IBuddyPanel.h"
#include "buddylist/presence/CBLProtClient.h"
#include "buddylist/service/CServiceLink.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "testing/support/TempFolder.h"
#include "tests/buddylist/service/BuddyServerKit.h"

#include <memory>
#include <string>
#include <vector>

namespace presencetest {

constexpr uint32_t kBuddyService = 0x5001;
constexpr uint32_t kListStoreService = 0x5003;

// A panel that records the presence changes it is told.
class PresencePanel : public IBuddyPanel
{
public:
    void AddNodeItem(CBuddyNode&) override {}
    void ShowPresence(const std::string& member, bool online, const std::string& displayName) override
    {
        told.push_back(member + " " + (online ? "1" : "0") + " " + displayName);
    }
    std::vector<std::string> told;
};

class KestoServerTest : public buddytest::BuddyServerTest
{
protected:
    void SetUp() override
    {
        BuddyServerTest::SetUp();
        zxserver::ServerConfig config;
        config.services.push_back({kBuddyService, 327, 0, {}});
        StartServer(config);
        places->model()->setBuddyListService(kBuddyService);
        places->model()->setListStoreService(kListStoreService);
        link = std::make_unique<CServiceLink>();
        link->SetBoxShower([](const std::string&) {});
        manager.AttachSettings(&settings);
        protocol.Attach(&manager, link.get());
        ASSERT_TRUE(link->Init(0));
    }
    void TearDown() override
    {
        link->Shutdown();
        link.reset();
        BuddyServerTest::TearDown();
        TmblNdrStream::setDefaultLimits(TmblNdrLimits::chatClient());
    }
    // Signed on, the service's hello taken and the signed-on flag set, as the frame does.
    void SignOn()
    {
        ASSERT_EQ(link->SignOn("127.0.0.1", "joe", "secret", CServiceLink::kBuddyPlace), 0u);
        ASSERT_TRUE(Until([&] { return manager.IsServiceUp(); }));
        manager.SetSignedOn(true);
    }

    win::test::TempHome home{"kestohome"};
    std::unique_ptr<CServiceLink> link;
    PresencePanel panel;
    CSettings settings;
    CBuddyManager manager{panel};
    CBLProtClient protocol;
};

} // namespace presencetest
