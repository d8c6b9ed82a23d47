// The game host's service requests against the test server: a signed-on place finds the game
// service and carries the control's request to it.

#include "tests/client/core/CoreServerKit.h"
#include "tests/client/core/game/SampleGameProbe.h"

#include "platform/com/ServerModule.h"

#include <gtest/gtest.h>

namespace {

using coretest::CoreServerTest;
using zxtest::NamedValue;

class GameHostServerTest : public CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        ASSERT_EQ(win::com::RegisterServerModule(samplegame::kModuleName, false), win::S_OK);
        zxtest::ServerConfig config;
        config.namedValues = {NamedValue::Text(1007, "loopbackuser")};
        config.services.push_back({7, 328, 1, {}});
        StartServer(config);
        places->model()->setServices({7});
        app->SetStoredNickname("Rolf");
    }
};

TEST_F(GameHostServerTest, TheControlFindsAndReachesTheGameService)
{
    ASSERT_TRUE(ConnectAndSignOn());
    CGameHost& host = fakes.gameHost;
    ASSERT_TRUE(host.CreateFromClsidText(win::GuidToString(samplegame::CLSID_SampleGame)));
    struct Case
    {
        uint32_t id;
        int16_t type;
        const char* answer;
    };
    // By id and number, by id alone, by number alone; then a number the server does not offer.
    const Case cases[] = {{7, 328, "0 7 328"}, {7, 0, "0 7 328"}, {0, 328, "0 7 328"}, {0, 329, "703 0 329"}};
    for (const Case& c : cases) {
        samplegame::TakePluginLog();
        samplegame::Ask(host, "query", c.id, c.type);
        EXPECT_EQ(samplegame::TakePluginLog(),
                  samplegame::Asked("query", c.id, c.type) + " | QueryService -> " + c.answer)
            << c.id << " " << c.type;
    }
    samplegame::Ask(host, "service", 7, 2, "\x01\x02");
    EXPECT_EQ(samplegame::TakePluginLog(),
              samplegame::Asked("service", 7, 2, "\x01\x02") + " | SendToService -> 0");
}

} // namespace
