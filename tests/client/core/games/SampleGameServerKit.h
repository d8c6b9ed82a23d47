#pragma once
// The client core against the test server with the sample game control registered: "Rolf" signs
// on to a server that offers the game service 7 (number 328), and the room "room.htm" is there
// to enter. A test whose client hears other members' lines has the server prove itself first
// (serverProves), as a real server does: otherwise the first line heard ends the client.

#include "platform/com/ServerModule.h"
#include "tests/client/core/CoreServerKit.h"
#include "tests/client/core/games/SampleGameProbe.h"

namespace coretest {

class SampleGameServerTest : public CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        ASSERT_EQ(win::com::RegisterServerModule(samplegame::kModuleName, false), win::S_OK);
        zxserver::ServerConfig config;
        config.namedValues = {zxserver::NamedValue::Text(1007, "loopbackuser")};
        config.services.push_back({7, 328, 1, {}});
        if (serverProves) {
            config.namedValues.push_back(zxserver::NamedValue::Text(1009, ""));
            config.services.push_back({5, 289, 1, {}});
        }
        StartServer(config);
        places->model()->setServices({7});
        places->model()->definePlace("room.htm", 20);
        app->SetStoredNickname("Rolf");
    }

    // Set before SetUp: the server runs the proof exchange on service 289 (number 5).
    bool serverProves = false;

    // Signs on and enters the room (the local user stays outside its room container).
    bool SignOnAndEnter()
    {
        if (!ConnectAndSignOn())
            return false;
        Place().navigate("room.htm", "");
        return Until([&] { return Place().entered(); });
    }
};

} // namespace coretest
