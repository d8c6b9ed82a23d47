#pragma once
// The client place against the loopback test server and its place model: clients that sign on
// to the server, enter its places and log what their elements hear; the model's tree is the
// server's truth, and a client's view of its tree is written as the model describes its own.

#include "lib/tmbl/TmblDebug.h"
#include "lib/zx/ZxConnector.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "testing/server/TestServer.h"
#include "testing/server/place/PlaceServer.h"
#include "tests/lib/zx/place/PlaceKit.h"
#include "tests/platform/net/MessagePump.h"
#include "tests/testing/server/SentFrames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace placetest {

class AppConnector : public ZxConnector
{
public:
    void connected() override { ++connectedCount; }
    void disconnected(uint32_t reason) override { reasons.push_back(reason); }
    int connectedCount = 0;
    std::vector<uint32_t> reasons;
};

// name#id[:type]@locator[*]{children}, as the server's model describes its elements.
inline std::string describe(const ZxElement* e)
{
    std::string out = e->name() + "#" + std::to_string(e->id());
    const ZxGroup* g = e->asGroup();
    if (g) {
        char hex[8];
        std::snprintf(hex, sizeof hex, ":%x", e->type());
        out += hex;
    }
    std::string where = loc(e->locator());
    if (where != "-")
        out += "@" + where;
    if (e->ownsParent())
        out += "*";
    if (g) {
        out += "{";
        bool first = true;
        for (TmblListIter it = g->children().first(); !it.atEnd(); it.next()) {
            out += (first ? "" : " ") + describe(static_cast<const ZxElement*>(it.item()));
            first = false;
        }
        out += "}";
    }
    return out;
}

struct Client
{
    Log log;
    std::unique_ptr<AppConnector> connector = std::make_unique<AppConnector>();
    TPlace* place = nullptr;

    // The room, then what the client holds of list1.
    std::string view() const
    {
        std::string out = describe(place->list0()) + " | ";
        bool first = true;
        for (TmblListIter it = place->list1()->children().first(); !it.atEnd(); it.next()) {
            out += (first ? "" : " ") + describe(static_cast<const ZxElement*>(it.item()));
            first = false;
        }
        return out;
    }
};

class ZxClnPlcServerTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        win::clock::UseVirtual();
        pump = std::make_unique<MessagePump>();
        tmblResetDebugCache();
        ZxSession::resetDebugCache();
        liveElements() = 0;
        ASSERT_EQ(ZxClnPlc::startProtocol(16, "ZxPlaceServerTest", 0), 0u);
        EXPECT_EQ(ZxClnPlc::startProtocol(16, "ZxPlaceServerTest", 0), 101u);
        zxserver::ServerConfig config;
        config.services.push_back({5, 289, 1, {}});
        server = std::make_unique<zxtest::TestServer>(config);
        ASSERT_TRUE(server->start());
        places = std::make_unique<zxtest::PlaceServer>(*server);
        model()->setServices({5});
        // The room: Ann and Bob, and a game table where Cid (its owner) and Dan sit.
        model()->definePlace("room.htm", 20);
        ann = model()->addMember("room.htm", 0, "ann");
        bob = model()->addMember("room.htm", 0, "bob");
        table =
            model()->addGroup("room.htm", 0, 0x206, "table", 4, 0x05, zxserver::ModelLocator::pair(300, 400));
        cid = model()->addMember("room.htm", table, "cid", zxserver::ModelLocator::number(1));
        model()->addMember("room.htm", table, "dan", zxserver::ModelLocator::number(2));
        model()->setOwner("room.htm", table, cid);
    }
    void TearDown() override
    {
        for (auto& c : clients) {
            delete c->place;
            c->connector.reset();
        }
        clients.clear();
        EXPECT_EQ(liveElements(), 0);
        ZxClnPlc::stopProtocol();
        TmblSockManager::instance().reset();
        // The pump's guard keeps the clock still until the server has stopped.
        server->stop();
        EXPECT_TRUE(model()->problems().empty()) << model()->problems()[0];
        places.reset();
        pump.reset();
        tmblResetDebugCache();
        ZxSession::resetDebugCache();
        win::clock::UseReal();
    }

    zxtest::PlaceServer::HeldModel model() { return places->model(); }
    bool until(const std::function<bool()>& pred) { return pump->until(pred); }

    Client& signOn(const std::string& name)
    {
        clients.push_back(std::make_unique<Client>());
        Client& c = *clients.back();
        EXPECT_EQ(c.connector->connect("127.0.0.1", ZxConnParams(server->port())), 0u);
        EXPECT_TRUE(until([&] { return c.connector->connectedCount > 0 || !c.connector->reasons.empty(); }));
        c.place = new TPlace(&c.log);
        EXPECT_EQ(c.place->signOn(c.connector.get(), ZxMemberKey(name, 1, false), "hello", 0x100, 1, 2), 0u);
        EXPECT_TRUE(until([&] { return c.place->signedOn(); })) << name;
        return c;
    }
    // Navigates into the place (standing in its room unless outside); answers what the client
    // heard since it signed on, and forgets it.
    std::string enter(Client& c, bool inRoom = true, const std::string& url = "room.htm")
    {
        ZxLocator position = ZxLocator::ofPair(10, 20);
        ZxLocator replica;
        replica.setReplicaNumber(1);
        EXPECT_EQ(c.place->navigate(url, "", inRoom ? &position : nullptr, replica), 0u);
        EXPECT_TRUE(until([&] { return c.place->entered(); }));
        return c.log.take();
    }
    // A client of that name signs on and enters the room; once the one already there has seen
    // it arrive, what that one heard is forgotten.
    Client& enterSeenBy(Client& there, const std::string& name)
    {
        Client& c = signOn(name);
        enter(c);
        EXPECT_TRUE(until([&] { return there.place->findById(model()->memberId(name)) != nullptr; }));
        there.log.take();
        return c;
    }
    // The frames a client sent, in hex, that begin with the given bytes.
    std::vector<std::string> sentBy(int connection, const char* prefix)
    {
        return zxtest::sentFramesBeginningWith(*server, connection, prefix);
    }
    // The place operations (message 15) a client sent with that opcode, whole frames in hex.
    std::vector<std::string> operationsSent(int connection, uint16_t opcode)
    {
        std::vector<std::string> out;
        const std::string code = zxserver::hexText(std::string{char(opcode >> 8), char(opcode & 0xFF)});
        for (const std::string& frame : sentBy(connection, "00 0f 00"))
            if (frame.compare(27, 5, code) == 0)
                out.push_back(frame);
        return out;
    }

    std::unique_ptr<MessagePump> pump;
    std::unique_ptr<zxtest::TestServer> server;
    std::unique_ptr<zxtest::PlaceServer> places;
    std::vector<std::unique_ptr<Client>> clients;
    uint32_t ann = 0, bob = 0, table = 0, cid = 0;
};

} // namespace placetest
