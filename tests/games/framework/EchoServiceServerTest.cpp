// The framework's game-service client through a real game host, signed on to the test server:
// the bytes as the server's game service keeps them.

#include "client/core/games/CGameHost.h"
#include "platform/com/ServerModule.h"
#include "tests/client/core/CoreServerKit.h"
#include "tests/games/framework/GameTableKit.h"
#include "tests/games/framework/echo/EchoGame.h"

#include <gtest/gtest.h>

namespace {

class EchoServiceServerTest : public coretest::CoreServerTest
{
protected:
    static constexpr uint32_t kServiceId = 7;

    void SetUp() override
    {
        CoreServerTest::SetUp();
        ASSERT_EQ(win::com::RegisterServerModule(echogame::kModuleName, false), win::S_OK);
        zxserver::ServerConfig config;
        config.namedValues = {zxserver::NamedValue::Text(1007, "loopbackuser")};
        config.services.push_back({kServiceId, zxserver::GameService::kNumber, 1, {}});
        StartServer(config);
        places->model()->setServices({kServiceId});
        places->model()->setGameService(kServiceId);
        app->SetStoredNickname("Rolf");
    }

    // What the game service kept: kind, text and data in hex.
    std::vector<std::string> Kept()
    {
        std::vector<std::string> kept;
        for (const zxserver::GameServiceRequest& r : places->model()->gameServiceRequests())
            kept.push_back(std::to_string(r.kind) + " '" + r.text + "' " + gametest::Hex(r.data));
        return kept;
    }
};

TEST_F(EchoServiceServerTest, TheLeaderOpensReportsAndEndsItsTable)
{
    ASSERT_TRUE(ConnectAndSignOn());
    CGameHost& host = fakes.gameHost;
    ASSERT_TRUE(host.Create(echogame::CLSID_EchoCtrl));
    host.StartGame(100, "Rolf", 40, "Rolf's Echo", 100, 3, 1);
    ASSERT_TRUE(Until([&] { return Kept().size() >= 2; }));
    host.JoinGroup(101, "bob", 2, 0, 40, "Rolf's Echo");
    host.EndGame();
    ASSERT_TRUE(Until([&] { return Kept().size() >= 4; }));
    pump->settle();
    // The open with the game's code; the resumed request for record 0x5000; the join of seat 2
    // (a member the host does not know has no nickname); the table's end.
    EXPECT_EQ(Kept(), (std::vector<std::string>{
                          "1 '" + Place().name() + "' 00 00 81 4B",
                          "6 '' 00 00 50 00 00 00 00 00",
                          "2 '' 00 00 50 00 00 00 00 02",
                          "4 '' 00 00 50 00 00 00 00 01",
                      }));
    host.Release();
}

} // namespace
