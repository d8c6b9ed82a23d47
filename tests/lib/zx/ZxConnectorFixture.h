#pragma once
// What the connector tests share: a home folder of their own, the virtual clock, the protocol
// object, a message pump, the loopback test server, and a connector that records what the
// application hears.

#include "lib/tmbl/TmblDebug.h"
#include "lib/tmbl/TmblSockManager.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxConnector.h"
#include "lib/zx/ZxProtocol.h"
#include "lib/zx/ZxSession.h"
#include "platform/base/Clock.h"
#include "platform/net/WinSock.h"
#include "server/wire/HexText.h"
#include "testing/server/TestServer.h"
#include "tests/lib/tmbl/TmblTestHome.h"
#include "tests/lib/zx/FakePlace.h"
#include "tests/platform/net/MessagePump.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordingConnector : public ZxConnector
{
public:
    void connected() override
    {
        ++connectedCount;
        order.push_back("connected");
        if (onConnected)
            onConnected();
    }
    void disconnected(uint32_t reason) override
    {
        reasons.push_back(reason);
        order.push_back("disconnected " + std::to_string(reason));
    }

    int connectedCount = 0;
    std::vector<uint32_t> reasons;
    std::vector<std::string> order;
    std::function<void()> onConnected;
};

class ZxConnectorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        win::clock::UseVirtual();
        pump = std::make_unique<MessagePump>();
        tmblResetDebugCache();
        ZxSession::resetDebugCache();
        protocol = new ZxProtocol("ZxConnectorTest", 10);
        connector = std::make_unique<RecordingConnector>();
    }
    void TearDown() override
    {
        connector.reset();
        if (ZxProtocol::instance())
            ZxProtocol::instance()->shutdown();
        TmblSockManager::instance().reset();
        // The pump's guard keeps the clock still until the server has stopped.
        if (server)
            server->stop();
        pump.reset();
        win::net::ClearFaults();
        win::net::SetResolver(nullptr);
        tmblResetDebugCache();
        ZxSession::resetDebugCache();
        win::clock::UseReal();
    }

    zxtest::TestServer& startServer(zxserver::ServerConfig config = {})
    {
        server = std::make_unique<zxtest::TestServer>(std::move(config));
        EXPECT_TRUE(server->start());
        return *server;
    }
    // Direct parameters to the test server's port.
    ZxConnParams direct() const { return ZxConnParams(server->port()); }

    bool until(const std::function<bool()>& pred, int guardMs = 20000) { return pump->until(pred, guardMs); }
    bool ended() const { return !connector->reasons.empty(); }
    // What the application heard, for failure messages.
    std::string heard() const
    {
        std::string all;
        for (const std::string& e : connector->order)
            all += e + "; ";
        return all;
    }
    bool connectedOrEnded() const { return connector->connectedCount > 0 || ended(); }
    void advance(uint64_t ms)
    {
        win::clock::Advance(ms);
        pump->settle();
    }
    // Waits until the server holds n frames from the client on a connection.
    bool serverReceives(int connection, size_t n)
    {
        return until([&] { return server->frameCount(connection) >= n; });
    }
    std::string frame(int connection, size_t i) const
    {
        auto frames = server->frames(connection);
        return i < frames.size() ? zxserver::hexText(frames[i]) : std::string("(none)");
    }
    static std::string hex(const char* bytes) { return zxserver::hexText(zxserver::hexBytes(bytes)); }

    // A port on which nothing listens.
    static uint16_t closedPort()
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        ::close(fd);
        return ntohs(a.sin_port);
    }
    static uint32_t address(const char* dotted)
    {
        in_addr a{};
        ::inet_pton(AF_INET, dotted, &a);
        return a.s_addr;
    }

    // A place that outlives the test body (the session may still hold it until the tear-down).
    FakePlace& makePlace(uint32_t memberId) { return places.emplace_back(memberId); }

    TmblTestHome home;
    std::deque<FakePlace> places;
    ZxProtocol* protocol = nullptr;
    std::unique_ptr<MessagePump> pump;
    std::unique_ptr<zxtest::TestServer> server;
    std::unique_ptr<RecordingConnector> connector;
};
