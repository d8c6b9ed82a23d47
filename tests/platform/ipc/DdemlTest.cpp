// The DDE management library: a service shaped like the chat client's automation service and
// its clients (DdeTestEndpoint.h), on one thread or on two.

#include "tests/platform/ipc/DdeTestEndpoint.h"

namespace win::test {
namespace {

// Adds nothing to DdeFixture but a suite name of its own for these tests.
class DdemlTest : public DdeFixture
{
};

TEST_F(DdemlTest, TransactionsWithTheServiceFollowItsRules)
{
    // The service needs its own thread here, because its "Wait" request blocks that thread while
    // the client's time-out runs.
    Endpoint& server = startServerThread();
    Endpoint& client = start(1);

    // NoConnection expects connect to return null, Fails expects a conversation whose transaction
    // returns null, and both then compare the error. Succeeds expects a result and does not look
    // at the error.
    enum Outcome
    {
        NoConnection,
        Fails,
        Succeeds,
    };
    struct Case
    {
        const char* what;
        const char* service;
        const char* topic;
        UINT type;
        const char* item;
        std::optional<std::string> data;
        Outcome outcome;
        const char* reply; // REQUEST: the bytes that come back
        UINT error;
    };
    const std::string execute("[Open]\0", 7);
    // Three of the fourteen cases get no connection, which leaves the eleven confirmations counted
    // at the end. Another case that connects raises that number.
    const Case cases[] = {
        {"a request for a known item",
         "Rarozed",
         "ZX_Place",
         XTYP_REQUEST,
         "PlaceInfo",
         {},
         Succeeds,
         "Lobby",
         0},
        {"names without regard to case",
         "rarozed",
         "zx_place",
         XTYP_REQUEST,
         "placeinfo",
         {},
         Succeeds,
         "Lobby",
         0},
        {"a request for an unknown item",
         "Rarozed",
         "ZX_Place",
         XTYP_REQUEST,
         "Nothing",
         {},
         Fails,
         nullptr,
         DMLERR_NOTPROCESSED},
        {"a poke the service takes", "Rarozed", "ZX_Message", XTYP_POKE, "Say", "hello", Succeeds, nullptr,
         0},
        {"a poke the service refuses", "Rarozed", "ZX_Message", XTYP_POKE, "Nothing", "x", Fails, nullptr,
         DMLERR_NOTPROCESSED},
        {"an execute", "Rarozed", "ZX_Place", XTYP_EXECUTE, nullptr, execute, Succeeds, nullptr, 0},
        {"an execute the service refuses", "Rarozed", "ZX_Place", XTYP_EXECUTE, nullptr, "[Refuse]", Fails,
         nullptr, DMLERR_NOTPROCESSED},
        {"an advise on an item the topic offers",
         "Rarozed",
         "ZX_Message",
         XTYP_ADVSTART,
         "Say",
         {},
         Succeeds,
         nullptr,
         0},
        {"an advise on an item it does not",
         "Rarozed",
         "ZX_Message",
         XTYP_ADVSTART,
         "Nothing",
         {},
         Fails,
         nullptr,
         DMLERR_NOTPROCESSED},
        {"an advise stop without a link",
         "Rarozed",
         "ZX_Message",
         XTYP_ADVSTOP,
         "Say",
         {},
         Fails,
         nullptr,
         DMLERR_NOTPROCESSED},
        {"a topic the service does not have",
         "Rarozed",
         "ZX_Nothing",
         0,
         nullptr,
         {},
         NoConnection,
         nullptr,
         DMLERR_NO_CONV_ESTABLISHED},
        {"the marker, whose callback refuses",
         "RarozedRun",
         "ZX_Place",
         0,
         nullptr,
         {},
         NoConnection,
         nullptr,
         DMLERR_NO_CONV_ESTABLISHED},
        {"a service nobody registered",
         "Nobody",
         "ZX_Place",
         0,
         nullptr,
         {},
         NoConnection,
         nullptr,
         DMLERR_NO_CONV_ESTABLISHED},
        {"a service that never answers",
         "Rarozed",
         "ZX_Slow",
         XTYP_REQUEST,
         "Wait",
         {},
         Fails,
         nullptr,
         DMLERR_DATAACKTIMEOUT},
    };
    for (const Case& c : cases) {
        // Reading the error also resets it, so a code left by the case before cannot pass for this
        // one's.
        DdeGetLastError(client.inst);
        HCONV conv = connect(client, c.service, c.topic);
        if (c.outcome == NoConnection) {
            EXPECT_EQ(conv, nullptr) << c.what;
            EXPECT_EQ(DdeGetLastError(client.inst), c.error) << c.what;
            continue;
        }
        ASSERT_NE(conv, nullptr) << c.what;
        // The service that never answers is given a short time-out.
        DWORD timeout = c.error == DMLERR_DATAACKTIMEOUT ? 300 : 20000;
        uint64_t before = clock::NowMs();
        HDDEDATA r = transact(client, conv, c.type, c.item, c.data ? &*c.data : nullptr, timeout);
        if (c.outcome == Succeeds) {
            EXPECT_NE(r, nullptr) << c.what;
            if (c.reply) {
                EXPECT_EQ(dataText(r), c.reply) << c.what;
            }
        } else {
            EXPECT_EQ(r, nullptr) << c.what;
            EXPECT_EQ(DdeGetLastError(client.inst), c.error) << c.what;
        }
        // Only a request returns a data handle that has to be freed; for the other types the
        // result just says that they succeeded.
        if (c.type == XTYP_REQUEST && r)
            DdeFreeDataHandle(r);
        if (c.error == DMLERR_DATAACKTIMEOUT) {
            // Only the lower bound is checked, since a busy machine may make the wait longer but
            // must not make it shorter.
            EXPECT_GE(clock::NowMs() - before, timeout) << c.what;
            // The late answer, once the service gives it, is not taken for the next one.
            SetEvent(m_release);
            // The service's thread can take this request only after the event has let its callback
            // go, so the event is set first. The late reply "late" then arrives ahead of this
            // answer on the same conversation, and "Lobby" shows that it was dropped.
            HDDEDATA next = transact(client, conv, XTYP_REQUEST, "PlaceInfo");
            EXPECT_EQ(dataText(next), "Lobby") << c.what;
            DdeFreeDataHandle(next);
        }
        if (c.data && c.outcome == Succeeds) {
            // The service saw the bytes as they were sent, zero included.
            std::vector<Event> got = server.events(c.type == XTYP_POKE ? XTYP_POKE : XTYP_EXECUTE);
            // No pumping is needed: the callback records the call before it returns the answer
            // that made the transaction succeed.
            ASSERT_FALSE(got.empty()) << c.what;
            EXPECT_EQ(got.back().data, c.data) << c.what;
        }
        // Each case gets a new conversation, so the advise stop case does not find the link that
        // an earlier case made.
        EXPECT_TRUE(DdeDisconnect(conv)) << c.what;
    }
    // Each accepted connection was confirmed to the service.
    EXPECT_EQ(server.events(XTYP_CONNECT_CONFIRM).size(), 11u);
}

TEST_F(DdemlTest, AServerOnTheClientsThreadAnswersDuringTheClientsWait)
{
    // With the service on the client's own thread, the request can succeed only if the client's
    // wait also runs the service's callback.
    Endpoint& server = startServer();
    Endpoint& client = start(1);
    HCONV conv = connect(client, "Rarozed", "ZX_Place");
    ASSERT_NE(conv, nullptr);

    // While the client waits, a second synchronous transaction of this thread fails at once.
    HDDEDATA nested = reinterpret_cast<HDDEDATA>(uintptr_t(1));
    UINT nestedError = 0;
    // The hook runs inside the service's callback, while the outer request is still waiting. The
    // result starts as a non-null value, so a null afterwards shows that the hook ran and its
    // transaction was refused.
    server.duringRequest = [&] {
        nested = transact(client, conv, XTYP_REQUEST, "PlaceInfo");
        nestedError = DdeGetLastError(client.inst);
    };
    HDDEDATA r = transact(client, conv, XTYP_REQUEST, "PlaceInfo");
    EXPECT_EQ(dataText(r), "Lobby");
    DdeFreeDataHandle(r);
    EXPECT_EQ(nested, nullptr);
    EXPECT_EQ(nestedError, DMLERR_REENTRANCY);
    // One recorded request means that the refused one never reached the service.
    std::vector<Event> requests = server.events(XTYP_REQUEST);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].thread, GetCurrentThreadId());
}

TEST_F(DdemlTest, AnAdviseLoopDeliversEachPostToEveryLinkedConversation)
{
    Endpoint& server = startServerThread();
    Endpoint& client = start(1);
    // Two conversations get a link with data, one of them under another spelling of the topic, one
    // gets no link, and one gets a link that carries no data.
    HCONV linked1 = connect(client, "Rarozed", "ZX_Message");
    HCONV linked2 = connect(client, "Rarozed", "zx_message");
    HCONV unlinked = connect(client, "Rarozed", "ZX_Message");
    HCONV warm = connect(client, "Rarozed", "ZX_Message");
    ASSERT_TRUE(linked1 && linked2 && unlinked && warm);
    EXPECT_TRUE(transact(client, linked1, XTYP_ADVSTART, "Say"));
    EXPECT_TRUE(transact(client, linked2, XTYP_ADVSTART, "say"));
    EXPECT_TRUE(transact(client, warm, XTYP_ADVSTART | XTYPF_NODATA, "Say"));

    // Lists what one conversation was sent, in order; an update that came without a data handle is
    // an empty optional.
    auto received = [&](HCONV c) {
        std::vector<std::optional<std::string>> out;
        for (const Event& e : client.events(XTYP_ADVDATA, c))
            out.push_back(e.data);
        return out;
    };
    auto post = [&](const char* value) {
        // The map of values has no lock, so it is changed on the service's thread, the same one
        // that reads it when the library asks for the data.
        m_serverThread->call([&] {
            server.adviseData["Say"] = value;
            HSZ topic = server.hsz("ZX_Message");
            HSZ item = server.hsz("Say");
            DdePostAdvise(server.inst, topic, item);
            DdeFreeStringHandle(server.inst, topic);
            DdeFreeStringHandle(server.inst, item);
        });
    };
    using Got = std::vector<std::optional<std::string>>;

    // Nothing comes before the first post: a round trip on each conversation would have
    // brought an advise sent earlier.
    for (HCONV c : {linked1, linked2, unlinked, warm})
        DdeFreeDataHandle(transact(client, c, XTYP_REQUEST, "PlaceInfo"));
    // An update sent before the first post would already be recorded by now.
    for (HCONV c : {linked1, linked2, unlinked, warm})
        EXPECT_TRUE(received(c).empty());

    post("one");
    // The updates reach the client's callback through this thread's message loop, so the test has
    // to pump while it waits. Waiting after each post keeps the counts for "one" and "two" apart.
    ASSERT_TRUE(PumpUntil([&] {
        return received(linked1).size() == 1 && received(linked2).size() == 1 && received(warm).size() == 1;
    }));
    post("two");
    ASSERT_TRUE(PumpUntil([&] {
        return received(linked1).size() == 2 && received(linked2).size() == 2 && received(warm).size() == 2;
    }));
    // The third spelling of the item must still find the link made with "Say".
    EXPECT_TRUE(transact(client, linked1, XTYP_ADVSTOP, "SAY"));
    post("three");
    // Once the conversation still linked has "three", a round trip on the stopped one and on the
    // unlinked one would bring along any update wrongly sent there. Their lists can then be
    // checked without a timed wait.
    ASSERT_TRUE(PumpUntil([&] { return received(linked2).size() == 3; }));
    DdeFreeDataHandle(transact(client, linked1, XTYP_REQUEST, "PlaceInfo"));
    DdeFreeDataHandle(transact(client, unlinked, XTYP_REQUEST, "PlaceInfo"));

    EXPECT_EQ(received(linked1), (Got{"one", "two"}));
    EXPECT_EQ(received(linked2), (Got{"one", "two", "three"}));
    EXPECT_TRUE(received(unlinked).empty());
    // A link without data hears of each post with no bytes.
    ASSERT_TRUE(PumpUntil([&] { return received(warm).size() == 3; }));
    EXPECT_EQ(received(warm), (Got{std::nullopt, std::nullopt, std::nullopt}));
    for (const Event& e : client.events(XTYP_ADVDATA)) {
        EXPECT_TRUE(EqualsNoCase(e.a, "ZX_Message")) << e.a;
        EXPECT_TRUE(EqualsNoCase(e.b, "Say")) << e.b;
    }
    // The service was asked for the data once per link with data and post, and heard the stop.
    EXPECT_EQ(server.events(XTYP_ADVREQ).size(), 5u);
    // The five requests for data are two for "one", two for "two" and one for "three", after the
    // first link has stopped. The link without data adds none.
    EXPECT_EQ(server.events(XTYP_ADVSTOP).size(), 1u);
}

TEST_F(DdemlTest, EachSideHearsWhenTheOtherEndsTheConversation)
{
    Endpoint& server = startServerThread();
    Endpoint& client = start(1);

    // The client ends it: the service hears it for its own handle.
    HCONV first = connect(client, "Rarozed", "ZX_Place");
    ASSERT_NE(first, nullptr);
    // The confirmation is handled on the service's thread and may come after connect has returned,
    // so the test waits for it before it takes the service's handle from the event.
    ASSERT_TRUE(PumpUntil([&] { return server.events(XTYP_CONNECT_CONFIRM).size() == 1; }));
    HCONV serverSide = server.events(XTYP_CONNECT_CONFIRM)[0].hconv;
    EXPECT_TRUE(DdeDisconnect(first));
    ASSERT_TRUE(PumpUntil([&] { return server.events(XTYP_DISCONNECT).size() == 1; }));
    EXPECT_EQ(server.events(XTYP_DISCONNECT)[0].hconv, serverSide);
    // The side that ends a conversation is not told about it; only its partner is.
    EXPECT_TRUE(client.events(XTYP_DISCONNECT).empty());

    // The service ends it: the client hears it, and the handle is then dead.
    HCONV second = connect(client, "Rarozed", "ZX_Place");
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return server.events(XTYP_CONNECT_CONFIRM).size() == 2; }));
    HCONV serverSecond = server.events(XTYP_CONNECT_CONFIRM).back().hconv;
    // An instance accepts calls only from the thread that started it, so the service's end has to
    // be closed over there.
    m_serverThread->call([&] { EXPECT_TRUE(DdeDisconnect(serverSecond)); });
    ASSERT_TRUE(PumpUntil([&] { return client.events(XTYP_DISCONNECT).size() == 1; }));
    EXPECT_EQ(client.events(XTYP_DISCONNECT)[0].hconv, second);
    // Once the partner has gone, the handle is good neither for a transaction nor for a second
    // disconnect.
    EXPECT_EQ(transact(client, second, XTYP_REQUEST, "PlaceInfo"), nullptr);
    EXPECT_FALSE(DdeDisconnect(second));

    // The service stops: its conversations end and its names go.
    HCONV third = connect(client, "Rarozed", "ZX_Message");
    ASSERT_NE(third, nullptr);
    // Stopping also clears the instance number, so TearDown, which calls stopServer again, does
    // not end the instance twice.
    m_serverThread->call([&] { stopServer(); });
    // The two disconnects are those of the second and third conversations; the two unregistrations
    // are the service's name and its marker.
    ASSERT_TRUE(PumpUntil([&] {
        return client.events(XTYP_DISCONNECT).size() == 2 && client.events(XTYP_UNREGISTER).size() == 2;
    }));
    EXPECT_EQ(client.events(XTYP_DISCONNECT)[1].hconv, third);
    EXPECT_EQ(server.events(XTYP_DISCONNECT).size(), 1u); // it ended them itself
    EXPECT_EQ(connect(client, "Rarozed", "ZX_Place"), nullptr);
}

TEST_F(DdemlTest, RegistrationsAreAnnouncedToEveryInstance)
{
    // Both clients start before the service, so that they are there to hear its names being
    // registered.
    Endpoint& client = start(1);
    Endpoint& other = start(2);
    Endpoint& server = startServer();
    ASSERT_TRUE(PumpUntil(
        [&] { return client.events(XTYP_REGISTER).size() == 2 && other.events(XTYP_REGISTER).size() == 2; }));
    // The announcements come in the order in which startServer registers the names: the service
    // first, then the marker.
    std::vector<Event> seen = client.events(XTYP_REGISTER);
    EXPECT_TRUE(EqualsNoCase(seen[0].a, "Rarozed")) << seen[0].a;
    // The second string names the one instance that registered. What follows the bracket differs
    // from run to run, so only the first eight characters are compared.
    EXPECT_TRUE(EqualsNoCase(seen[0].b.substr(0, 8), "Rarozed(")) << seen[0].b;
    EXPECT_TRUE(EqualsNoCase(seen[1].a, "RarozedRun")) << seen[1].a;

    HSZ marker = server.hsz("rarozedrun");
    // Only the marker is withdrawn, so exactly one announcement is expected and the service's own
    // name must go on working.
    EXPECT_TRUE(DdeNameService(server.inst, marker, nullptr, DNS_UNREGISTER));
    DdeFreeStringHandle(server.inst, marker);
    ASSERT_TRUE(PumpUntil([&] { return other.events(XTYP_UNREGISTER).size() == 1; }));
    EXPECT_TRUE(EqualsNoCase(other.events(XTYP_UNREGISTER)[0].a, "RarozedRun"));
    // The name is gone; the other still takes connections.
    EXPECT_EQ(connect(client, "RarozedRun", "ZX_Place"), nullptr);
    HCONV conv = connect(client, "Rarozed", "ZX_Place");
    EXPECT_NE(conv, nullptr);
    DdeDisconnect(conv);
}

TEST_F(DdemlTest, AnInstanceWorksOnlyOnItsOwnThread)
{
    startServer();
    Endpoint& client = start(1);
    HCONV conv = connect(client, "Rarozed", "ZX_Place");
    ASSERT_NE(conv, nullptr);
    UiThread other;
    // All three calls use a valid instance and conversation; the thread is the only thing wrong
    // with them.
    other.call([&] {
        EXPECT_EQ(connect(client, "Rarozed", "ZX_Place"), nullptr);
        EXPECT_EQ(transact(client, conv, XTYP_REQUEST, "PlaceInfo"), nullptr);
        EXPECT_FALSE(DdeDisconnect(conv));
    });
    // The refused calls leave their error in the client's instance, where its own thread can read
    // it. The request that follows shows that the conversation came through unharmed, the foreign
    // disconnect included.
    EXPECT_EQ(DdeGetLastError(client.inst), DMLERR_DLL_USAGE);
    HDDEDATA r = transact(client, conv, XTYP_REQUEST, "PlaceInfo");
    EXPECT_EQ(dataText(r), "Lobby");
    DdeFreeDataHandle(r);
}

TEST_F(DdemlTest, StringHandlesIgnoreCaseAndKeepTheFirstSpelling)
{
    Endpoint& e = start(1);
    HSZ a = e.hsz("ZX_Place");
    // This returns the same handle and adds a second reference to it, so it takes two calls to
    // free it.
    HSZ b = e.hsz("zx_place");
    HSZ c = e.hsz("ZX_Message");
    EXPECT_EQ(a, b);
    EXPECT_EQ(DdeCmpStringHandles(a, b), 0);
    EXPECT_EQ(DdeCmpStringHandles(a, c), 1); // "zx_place" > "zx_message"
    // A null handle sorts before any string.
    EXPECT_EQ(DdeCmpStringHandles(nullptr, c), -1);
    char buf[6];
    // Without a buffer the call returns the length, not counting the ending zero: 8 for
    // "ZX_Place".
    EXPECT_EQ(DdeQueryString(e.inst, b, nullptr, 0, CP_WINANSI), 8u);
    // Six bytes hold five characters and the zero, so the text is cut. The capitals come from the
    // first spelling, though the handle asked about was made from small letters.
    EXPECT_EQ(DdeQueryString(e.inst, b, buf, sizeof buf, CP_WINANSI), 5u);
    EXPECT_STREQ(buf, "ZX_Pl");
    // Counted: the handle lives until its last reference goes.
    EXPECT_TRUE(DdeFreeStringHandle(e.inst, a));
    // One reference is left after the first free, so the text can still be read.
    EXPECT_EQ(DdeQueryString(e.inst, b, nullptr, 0, CP_WINANSI), 8u);
    EXPECT_TRUE(DdeFreeStringHandle(e.inst, b));
    EXPECT_EQ(DdeQueryString(e.inst, b, nullptr, 0, CP_WINANSI), 0u);
    EXPECT_FALSE(DdeFreeStringHandle(e.inst, b));
    DdeFreeStringHandle(e.inst, c);
    // A string of 256 characters is one over the limit of 255, and the empty string gets no handle
    // either.
    EXPECT_EQ(e.hsz(std::string(256, 'x').c_str()), nullptr);
    EXPECT_EQ(e.hsz(""), nullptr);
}

TEST_F(DdemlTest, DataHandlesKeepAHiddenZeroAndTheirLimit)
{
    Endpoint& e = start(1);
    BYTE text[] = {'a', 'b', 'c'};
    // Three bytes placed at offset 2 make a block of 2 + 3 = 5, with zeros in the gap before them.
    HDDEDATA h = DdeCreateDataHandle(e.inst, text, 3, 2, nullptr, CF_TEXT, 0);
    DWORD size = 0;
    LPBYTE p = DdeAccessData(h, &size);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(size, 5u);
    // Reads one byte past the reported size on purpose: the library keeps a zero there that the
    // size does not count.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p), 6), std::string("\0\0abc\0", 6));
    BYTE out[8] = {};
    // Without a buffer the call returns what is left from the offset on: 5 - 1 = 4.
    EXPECT_EQ(DdeGetData(h, nullptr, 0, 1), 4u);
    // The block is two zeros, then a, b and c, so two bytes from offset 3 are "bc".
    EXPECT_EQ(DdeGetData(h, out, 2, 3), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 2), "bc");
    EXPECT_TRUE(DdeFreeDataHandle(h));
    // A freed handle is recognised as such: access gives null and a second free fails.
    EXPECT_EQ(DdeAccessData(h, &size), nullptr);
    EXPECT_FALSE(DdeFreeDataHandle(h));

    // The limit applies to offset and length together: the full length at offset 0 just fits, and
    // the same length at offset 1 is one byte too many.
    EXPECT_NE(DdeCreateDataHandle(e.inst, nullptr, kMaxDdeDataBytes, 0, nullptr, CF_TEXT, 0), nullptr);
    EXPECT_EQ(DdeCreateDataHandle(e.inst, nullptr, kMaxDdeDataBytes, 1, nullptr, CF_TEXT, 0), nullptr);
    EXPECT_EQ(DdeGetLastError(e.inst), DMLERR_MEMORY_ERROR);
}

} // namespace
} // namespace win::test
