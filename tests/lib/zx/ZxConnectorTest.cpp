// The connector against the loopback test server: session start, the hello's services and
// named values, refusals, acknowledgements, resume, and address fall-back.

#include "lib/zx/ZxConnector.h"

#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/ZxSessionMessages.h"
#include "tests/lib/zx/FakePlace.h"
#include "tests/lib/zx/ZxConnectorFixture.h"

#include <cstring>

namespace {

using zxserver::hexBytes;
using zxserver::hexText;
using zxtest::ServerScript;

class ZxConnectorTest : public ZxConnectorFixture
{
protected:
    // Sends one message on the main channel with a as its last number, so tests can tell the
    // messages apart in the server's frames. It returns void because ASSERT_NE needs that; a
    // failed check leaves only this helper, not the test.
    void sendOnMain(uint32_t a)
    {
        ZxOutMsg m(ZXM_TYPE_24);
        ZxMsg::writeType24(m, 1, a);
        ASSERT_NE(connector->session(), nullptr);
        connector->session()->mainChannel()->send(m);
    }
};

// The server's hello written from the message tables: version, two service records, three
// named values (text 1000, u32 1019, u16 1022), no session key.
const char* const kServerHello = "00 00 00 | 00 03 00 01 |"
                                 " 00 02 | 00 00 00 07 01 21 00 00 00 02 0a 0b 0c 0d |"
                                 "         00 00 00 08 02 00 00 00 00 05 00 00 00 00 |"
                                 " 00 03 | 00 03 e8 00 04 'Loop' | 02 03 fb 00 00 00 07 | 03 03 fe 00 02";

TEST_F(ZxConnectorTest, SessionStartSendsTheClientHelloAndTakesServicesAndNamedValues)
{
    // The script checks the client's hello before it answers. Its last byte is 00 here and becomes
    // 01 when ZX_SAFE_CONN is on.
    startServer().addScript(
        ServerScript().firstFrame().expect("00 00 00 | 00 03 00 01 01 00").send(hexBytes(kServerHello)));
    // An answer of 0 only says that the attempt has begun; the result arrives through connected or
    // disconnected while the pump runs.
    ASSERT_EQ(connector->connect("127.0.0.1", direct()), 0u);
    ASSERT_TRUE(until([&] { return connectedOrEnded(); }));
    ASSERT_EQ(connector->connectedCount, 1) << (ended() ? connector->reasons[0] : 0);
    EXPECT_TRUE(server->problems().empty()) << server->problems()[0];
    EXPECT_TRUE(connector->isConnected());
    EXPECT_EQ(connector->state(), ZxConnector::Up);

    ASSERT_EQ(connector->services().count(), 2u);
    // 289 is 0x0121, the two bytes after id 7 in the first record of kServerHello; the next four
    // bytes are the value 2.
    ZxServiceRecord* search = connector->findServiceByNumber(289);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->id, 7u);
    EXPECT_EQ(search->value, 2u);
    const uint8_t extra[4] = {0x0a, 0x0b, 0x0c, 0x0d};
    // The four extra bytes are compared as they lie in memory, so they must keep the order they
    // had on the wire whatever the byte order of the host.
    EXPECT_EQ(std::memcmp(&search->extra, extra, 4), 0);
    // The second record has number 0x0200 and id 8; looking it up by both or by id alone must give
    // the same object.
    EXPECT_EQ(connector->findService(8, 0x200), connector->findServiceById(8));

    const ZxAttributeList& values = connector->namedValues();
    ASSERT_EQ(values.count(), 3u);
    EXPECT_EQ(values.find(1000)->text, "Loop");
    EXPECT_EQ(values.find(1019)->number, 7u);
    EXPECT_EQ(values.find(1022)->number, 2u);

    // The main channel carries the host dialled and this end's address as the server saw it.
    ZxChannel* main = connector->session()->mainChannel();
    EXPECT_EQ(main->name(), "127.0.0.1");
    EXPECT_EQ(main->ownAddress(), address("127.0.0.1"));
    EXPECT_EQ(main->peerMajor(), 3);
    EXPECT_FALSE(connector->session()->window().on()) << "no session key in this hello";
}

TEST_F(ZxConnectorTest, StatefulServerSendsEverySignOnValue)
{
    zxserver::ServerConfig config;
    config.namedValues = zxserver::signOnNamedValues();
    startServer(config);
    connector->connect("127.0.0.1", direct());
    ASSERT_TRUE(until([&] { return connectedOrEnded(); }));
    ASSERT_EQ(connector->connectedCount, 1) << heard();
    const ZxAttributeList& values = connector->namedValues();
    // Together with the loop this leaves no room for a stray key: 1000 to 1024 makes 25 keys, and
    // each must be found.
    EXPECT_EQ(values.count(), 25u);
    for (uint16_t key = 1000; key <= 1024; ++key)
        EXPECT_NE(values.find(key), nullptr) << key;
    EXPECT_EQ(values.find(1007)->text, "loopbackuser");
    EXPECT_EQ(values.find(1022)->kind, ZxAttribute::U16);
}

TEST_F(ZxConnectorTest, HelloWithAnotherMajorVersionIsAnsweredAndEndsTheSession)
{
    // The server answers with major version 2. The client must still send an error message before
    // it closes, and its 00 ca is 202, the same reason the application hears.
    startServer().addScript(ServerScript()
                                .firstFrame()
                                .expect("00 00 00 00 03 00 01 01 00")
                                .send(hexBytes("00 00 00 | 00 02 00 01 | 00 00 | 00 00"))
                                .expect("00 03 00 | 00 ca"));
    connector->connect("127.0.0.1", direct());
    // The three events come from both ends of the connection and in no fixed order, so the test
    // waits for all of them before it looks at the results.
    ASSERT_TRUE(until([&] { return ended() && server->scriptDone(1) && server->closeFrameSeen(1); }, 3000))
        << ended() << server->scriptDone(1) << server->closeFrameSeen(1) << server->frameCount(1);
    EXPECT_EQ(connector->reasons, std::vector<uint32_t>{202});
    EXPECT_EQ(connector->connectedCount, 0);
    EXPECT_TRUE(server->problems().empty()) << server->problems()[0];
    EXPECT_EQ(connector->state(), ZxConnector::Idle);
}

TEST_F(ZxConnectorTest, MalformedWhisperGetsTheExactErrorAnswerAndReason222)
{
    startServer();
    connector->connect("127.0.0.1", direct());
    ASSERT_TRUE(until([&] { return connectedOrEnded(); }));
    ASSERT_EQ(connector->connectedCount, 1) << heard();
    // The text announces 5 bytes but only 2 follow, so the message ends in the middle of its text.
    const std::string whisper = hexBytes("00 05 00 | 00 00 00 05 | 00 05 'hi'");
    server->send(1, whisper);
    // Two frames are needed: the first is the client's hello, the second the error answer checked
    // below.
    ASSERT_TRUE(until([&] { return ended() && server->frameCount(1) >= 2; }));
    EXPECT_EQ(connector->reasons, std::vector<uint32_t>{222});
    // The answer carries reason 222 (00 de) and the whole faulty message, preceded by its length:
    // 3 + 4 + 2 + 2 = 11, or 0b. The closing 9 is the offset where the text begins, after the 3
    // header bytes, the number and the text length.
    EXPECT_EQ(frame(1, 1), hexText(hexBytes("00 03 00 | 00 de | 01 | 04 | 00 00 00 0b") + whisper +
                                   hexBytes("00 00 00 09")));
}

TEST_F(ZxConnectorTest, AcknowledgementsGoOutEveryThousandMessages)
{
    home.writeDebugIni("ZX_SAFE_CONN=1\n");
    startServer();
    connector->connect("127.0.0.1", direct());
    ASSERT_TRUE(until([&] { return connectedOrEnded(); }));
    ASSERT_EQ(connector->connectedCount, 1) << heard();
    EXPECT_EQ(frame(1, 0), hex("00 00 00 00 03 00 01 01 01")) << "the safe-connection hello";
    // A key of 0 would make the comparison below pass without any safe connection, so it is ruled
    // out first.
    ASSERT_NE(server->sessionKey(1), 0u);
    EXPECT_EQ(connector->session()->window().key(), server->sessionKey(1));
    // Two full rounds of a thousand, so that the second acknowledgement shows whether the count
    // goes on or starts again.
    for (int i = 0; i < 2000; ++i)
        server->send(1, hexBytes("00 23 00 00 01 'x'"));
    // Three frames are the hello and two acknowledgements. Their numbers are running totals: 03 e8
    // is 1000 and 07 d0 is 2000.
    ASSERT_TRUE(serverReceives(1, 3));
    EXPECT_EQ(frame(1, 1), hex("00 21 00 00 00 03 e8"));
    EXPECT_EQ(frame(1, 2), hex("00 21 00 00 00 07 d0"));
    // The second acknowledgement covers the last message sent, so the server has nothing left to
    // keep.
    ASSERT_TRUE(until([&] { return server->sessionUnconfirmed(1) == 0; }));
    EXPECT_TRUE(server->problems().empty()) << server->problems()[0];
}

TEST_F(ZxConnectorTest, DroppedConnectionIsResumedAndUnconfirmedMessagesAreSentAgain)
{
    home.writeDebugIni("ZX_SAFE_CONN=1\n");
    startServer();
    FakePlace& place = makePlace(1);
    connector->connect("127.0.0.1", direct());
    ASSERT_TRUE(until([&] { return connectedOrEnded(); }));
    ASSERT_EQ(connector->connectedCount, 1) << heard();
    connector->session()->mainChannel()->bindPlace(&place);
    uint32_t key = server->sessionKey(1);
    for (uint32_t i = 1; i <= 3; ++i)
        sendOnMain(i);
    // The server must hold all three before the drop; otherwise the resume would have to send some
    // of them again and the frames below would differ.
    ASSERT_TRUE(until([&] { return server->sessionReceived(1) == 3; }));
    EXPECT_EQ(connector->session()->window().storedCount(), 3u) << "nothing confirmed yet";

    // The server drops the connection; two messages go out into the dead connection.
    server->drop(1);
    server->sync();
    sendOnMain(4);
    sendOnMain(5);
    // A successful resume calls connected a second time, so the count goes to 2 without any
    // disconnected in between.
    ASSERT_TRUE(until([&] { return connector->connectedCount == 2 || ended(); }));
    ASSERT_EQ(connector->connectedCount, 2);
    EXPECT_TRUE(connector->reasons.empty());
    EXPECT_EQ(server->connections(), 2) << "one reconnect";
    ASSERT_TRUE(serverReceives(2, 3));
    {
        // The session key goes out high byte first, so it is split by shifts rather than copied
        // from memory. The byte before it is 05 in a resuming hello, where a new safe session
        // sends 01.
        uint8_t k[4] = {uint8_t(key >> 24), uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key)};
        EXPECT_EQ(frame(2, 0), hexText(hexBytes("00 00 00 00 03 00 01 05") +
                                       std::string(reinterpret_cast<char*>(k), 4) + hexBytes("00 00 00 00")));
    }
    // Only 4 and 5 are sent again. The server already had 1 to 3, so the resume confirms them and
    // the stored count goes from 3 down to 2.
    EXPECT_EQ(frame(2, 1), hex("00 18 00 00 00 00 01 00 00 00 04"));
    EXPECT_EQ(frame(2, 2), hex("00 18 00 00 00 00 01 00 00 00 05"));
    EXPECT_EQ(connector->session()->window().storedCount(), 2u) << "the resent ones wait for confirmation";
    EXPECT_TRUE(place.events.empty()) << "the place never heard of the break";
    EXPECT_TRUE(server->problems().empty()) << server->problems()[0];
}

TEST_F(ZxConnectorTest, ServerMessagesMissedDuringTheBreakArriveAfterTheResume)
{
    home.writeDebugIni("ZX_SAFE_CONN=1\n");
    startServer();
    FakePlace& place = makePlace(1);
    connector->connect("127.0.0.1", direct());
    ASSERT_TRUE(until([&] { return connectedOrEnded(); }));
    connector->session()->mainChannel()->bindPlace(&place);
    server->send(1, hexBytes("00 23 00 00 01 'a'"));
    // Waiting for the first text before the drop makes sure that only the second one is affected
    // by the break.
    ASSERT_TRUE(until([&] { return place.serverTexts == 1; }));
    server->drop(1);
    server->sync();
    // Sent to a session whose connection is gone: kept by the server until confirmed.
    server->send(1, hexBytes("00 23 00 00 01 'b'"));
    ASSERT_TRUE(until([&] { return connector->connectedCount == 2 || ended(); }));
    server->sync();
    // The exact list shows that each text arrives once and in order: 'b' is delivered after the
    // resume and 'a' is not repeated.
    ASSERT_TRUE(until([&] { return place.serverTexts == 2; }));
    EXPECT_EQ(place.events, (std::vector<std::string>{"serverText 'a'", "serverText 'b'"}));
}

TEST_F(ZxConnectorTest, FailedResumeGivesTheConnectingReason)
{
    home.writeDebugIni("ZX_SAFE_CONN=1\n");
    zxserver::ServerConfig config;
    config.unknownKeyError = 217;
    startServer(config);
    connector->connect("127.0.0.1", direct());
    ASSERT_TRUE(until([&] { return connectedOrEnded(); }));
    ASSERT_EQ(connector->connectedCount, 1) << heard();
    server->stop(); // the connection ends and nothing listens any more
    ASSERT_TRUE(until([&] { return ended(); }));
    EXPECT_EQ(connector->reasons, std::vector<uint32_t>{217}) << "refused while reconnecting";
    // No second connected call: the reconnect never got as far as a session.
    EXPECT_EQ(connector->connectedCount, 1);
}

TEST_F(ZxConnectorTest, SecondAddressIsTriedWhenTheFirstRefuses)
{
    startServer();
    win::net::SetResolver([](const std::string& name, std::vector<uint32_t>& out) {
        if (name == "pair.test")
            out = {address("127.0.0.2"), address("127.0.0.1")};
        else if (name == "none.test")
            out = {address("127.0.0.2"), address("127.0.0.3")};
        else
            return win::WSAHOST_NOT_FOUND;
        return 0;
    });
    connector->connect("pair.test", direct());
    ASSERT_TRUE(until([&] { return connectedOrEnded(); }));
    EXPECT_EQ(connector->connectedCount, 1);
    // Shows which address was used in the end; the refused one before it must not have reached the
    // application as a disconnect.
    EXPECT_EQ(connector->address(), address("127.0.0.1"));
    EXPECT_EQ(server->connections(), 1);

    // This connect is made while the first session is still up. The single 217 below shows that
    // replacing that session reports nothing, and that two refused addresses give one reason, not
    // two.
    connector->connect("none.test", direct());
    ASSERT_TRUE(until([&] { return ended(); }));
    EXPECT_EQ(connector->reasons, std::vector<uint32_t>{217});
}

TEST_F(ZxConnectorTest, DisconnectEndsQuietly)
{
    startServer();
    connector->disconnect(); // idle: nothing happens
    EXPECT_EQ(connector->state(), ZxConnector::Idle);
    connector->connect("127.0.0.1", direct());
    ASSERT_TRUE(until([&] { return connectedOrEnded(); }));
    ASSERT_EQ(connector->connectedCount, 1) << heard();
    // The state is checked right after the call without running the pump: the session is gone from
    // the connector and from the protocol object at once, and only the close frame follows later.
    connector->disconnect();
    EXPECT_EQ(connector->state(), ZxConnector::Idle);
    EXPECT_EQ(connector->session(), nullptr);
    EXPECT_EQ(protocol->sessions().count(), 0u);
    ASSERT_TRUE(until([&] { return server->closeFrameSeen(1); })) << "the socket closes with a close frame";
    // Lets pending messages run first, so that a late disconnected call would still be caught.
    pump->settle();
    EXPECT_TRUE(connector->reasons.empty()) << "disconnect calls no disconnected";
    EXPECT_EQ(connector->namedValues().count(), 0u);
}

TEST_F(ZxConnectorTest, ConnectWithoutTheProtocolObjectAnswersOne)
{
    // Takes the protocol object away before connecting. The connector must then answer 1 straight
    // away, stay idle and open no connection.
    protocol->shutdown();
    startServer();
    EXPECT_EQ(connector->connect("127.0.0.1", direct()), 1u);
    EXPECT_EQ(connector->state(), ZxConnector::Idle);
    EXPECT_EQ(server->connections(), 0);
}

TEST_F(ZxConnectorTest, QueuedPlacesAreServedOneAtATimeAfterTheEvent)
{
    startServer();
    FakePlace& first = makePlace(1);
    FakePlace& second = makePlace(2);
    std::vector<std::string> order;
    // The hooks run from requestCompleted, so the order vector shows when each place is served.
    first.onRequest = [&] { order.push_back("first"); };
    second.onRequest = [&] { order.push_back("second"); };
    // Queued from inside the connected event: served once the socket's event is done.
    connector->onConnected = [&] {
        // Neither call may serve its place on the spot. If one did, "first" would stand before
        // "queued" in the list below.
        connector->queuePlace(&first);
        connector->queuePlace(&second);
        order.push_back("queued");
    };
    connector->connect("127.0.0.1", direct());
    ASSERT_TRUE(until([&] { return order.size() == 3 || ended(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "first", "second"}));
    EXPECT_EQ(connector->queuedPlaces(), 0u);

    FakePlace& third = makePlace(3);
    // Outside an event the place is served within the call itself, so unqueuePlace finds nothing
    // to take back and the place has exactly one event.
    connector->queuePlace(&third);
    connector->unqueuePlace(&third);
    EXPECT_EQ(third.events, std::vector<std::string>{"requestCompleted"}) << "not held: served at once";
}

} // namespace

namespace {

TEST_F(ZxConnectorTest, ChannelOpenedByTheServerCarriesItsMessages)
{
    startServer();
    connector->connect("127.0.0.1", direct());
    ASSERT_TRUE(until([&] { return connectedOrEnded(); }));
    ASSERT_EQ(connector->connectedCount, 1) << heard();
    server->openChannel(1, 7, "chat");
    // The channel exists on this side only after the pump has handled the server's message, so the
    // test waits for it to be found.
    ASSERT_TRUE(until([&] { return connector->session()->findChannel(7) != nullptr || ended(); }));
    ZxChannel* chat = connector->session()->findChannel(7);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->name(), "chat");
    FakePlace& place = makePlace(2);
    // The place is bound before the server sends anything on the channel, so the text has
    // somewhere to go.
    chat->bindPlace(&place);
    // Messages for a channel are wrapped: the first six bytes name channel 7 and the rest is an
    // ordinary message. The first one holds a hello with version 00 03 00 01, the second a server
    // text.
    server->send(1, hexBytes("00 02 00 00 00 07 | 00 00 00 00 03 00 01"));
    server->send(1, hexBytes("00 02 00 00 00 07 | 00 23 00 00 02 'hi'"));
    ASSERT_TRUE(until([&] { return !place.events.empty() || ended(); }));
    // The channel's hello is handled below the place and leaves no event; only the text comes
    // through.
    EXPECT_EQ(place.events, std::vector<std::string>{"serverText 'hi'"});
    EXPECT_TRUE(chat->established());
}

} // namespace
