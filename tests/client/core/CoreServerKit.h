#pragma once
// The client core against the loopback test server: the application connects, signs on with
// its stored values and lives through the place events the server causes, while every effect on
// the other subsystems is logged by the recording stand-ins.

#include "client/core/place/CConnection.h"
#include "lib/tmbl/TmblSockManager.h"
#include "lib/zx/ZxSession.h"
#include "server/wire/HexText.h"
#include "testing/server/TestServer.h"
#include "server/wire/WireWriter.h"
#include "testing/server/place/PlaceServer.h"
#include "tests/client/core/CoreTestKit.h"
#include "tests/platform/net/MessagePump.h"
#include "tests/testing/server/SentFrames.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace coretest {

// A u32 as the wire carries it, in the hex of the server's frames.
inline std::string HexU32(uint32_t v)
{
    return zxserver::hexText(zxserver::WireWriter().u32(v).take());
}

class CoreServerTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        pump = std::make_unique<MessagePump>();
        ASSERT_TRUE(app->StartProtocol());
        for (const char* name :
             {"GetPageUrl", "GetFace", "ResetIdleCount", "SetRefreshMark", "UpdateChatWindow", "UpdateTitle",
              "GetSelectedTabPageType", "PeopleManagerExists"})
            fakes.quiet.push_back(name);
    }

    void TearDown() override
    {
        app->m_running = 0;
        app->GetConnection().disconnect();
        app->SetPlace(nullptr);
        ZxClnPlc::stopProtocol();
        TmblSockManager::instance().reset();
        if (server)
            server->stop();
        places.reset();
        pump.reset();
        CoreTest::TearDown();
    }

    // Starts the server with the configuration; the place model, on the server's thread, serves
    // the places a test defines.
    void StartServer(zxserver::ServerConfig config)
    {
        // A model goes before the server it runs on.
        places.reset();
        server = std::make_unique<zxtest::TestServer>(std::move(config));
        ASSERT_TRUE(server->start());
        places = std::make_unique<zxtest::PlaceServer>(*server);
    }

    bool Until(const std::function<bool()>& pred) { return pump->until(pred); }

    // Connects the application to the server and waits for the signed-on place.
    bool ConnectAndSignOn()
    {
        app->SetServerHost("127.0.0.1");
        if (app->GetConnection().connect("127.0.0.1", server->port()) != 0)
            return false;
        return Until([&] { return Place().signedOn(); });
    }

    // The frames the client sent on a connection, in hex, that begin with the given bytes.
    std::vector<std::string> SentBy(int connection, const char* prefix) const
    {
        return zxtest::sentFramesBeginningWith(*server, connection, prefix);
    }
    // The place operations the client sent on a connection for that element and opcode, in hex
    // from the element id on.
    std::vector<std::string> SentOperations(int connection, uint32_t element, uint16_t opcode) const
    {
        const std::string head = HexU32(element) + " " + zxserver::hexText(zxserver::WireWriter().u16(opcode).take());
        std::vector<std::string> found;
        for (const std::string& frame : SentBy(connection, "00 0f")) {
            size_t at = frame.find(head);
            if (at != std::string::npos)
                found.push_back(frame.substr(at));
        }
        return found;
    }

    std::unique_ptr<MessagePump> pump;
    std::unique_ptr<zxtest::TestServer> server;
    std::unique_ptr<zxtest::PlaceServer> places;
};

} // namespace coretest
