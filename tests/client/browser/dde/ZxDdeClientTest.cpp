// The DDE client facade: its conversations and ids, the default conversation, the
// pass-through service, an outside program that ends its conversation, and time-outs.

#include "client/browser/dde/TmblDdeClient.h"
#include "client/browser/dde/TmblDdeServer.h"
#include "tests/client/browser/DdeLayerTestSupport.h"

#include <cstring>
#include <memory>
#include <string>

namespace win::test {
namespace {

// Drives DDE clients from the test's own thread against services that live on other threads or in
// another process, and checks return values, recorded texts and traces. Each service is created
// and destroyed on its own thread, so a client call that blocks still has somebody on the other
// side to answer it. Tests start the client under test themselves. Clean-up stops the fixture's
// client while the peer still exists, then destroys the peer on its thread, and only then ends
// that thread.
class ZxDdeClientTest : public DdeLayerFixture
{
protected:
    void TearDown() override
    {
        client.stop();
        // Tests that never called startPeer have no thread to run the reset on.
        if (m_peerThread)
            onPeer([&] { m_peer.reset(); });
        m_peerThread.reset();
        DdeLayerFixture::TearDown();
    }

    // A pass-through service "ZxTestPeer" on a thread of its own: it takes every topic.
    RecordingDdeClient& startPeer()
    {
        m_peerThread = std::make_unique<UiThread>();
        int started = 0;
        // The lambda writes a local of this function that is read right after, so this relies on
        // call() returning only once the function has run.
        onPeer([&] {
            m_peer = std::make_unique<RecordingDdeClient>(1);
            started = m_peer->start(nullptr, "ZxTestPeer");
        });
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns a reference.
        EXPECT_EQ(started, 1);
        return *m_peer;
    }

    void onPeer(std::function<void()> fn) { m_peerThread->call(std::move(fn)); }

    // The length leaves out the terminating zero, so "to-default" travels as ten bytes and the
    // peer's record carries no trailing zero.
    int pokeText(const char* text, int32_t id)
    {
        return client.poke("Item", text, static_cast<uint32_t>(std::strlen(text)), id);
    }

    RecordingDdeClient client{0};

private:
    std::unique_ptr<UiThread> m_peerThread;
    std::unique_ptr<RecordingDdeClient> m_peer;
};

// A plain DDE service "ZxTestRaw" that, asked to connect on the topic "Outer", first pokes the
// asker's own service "ZxTestSelf": the asker's connect is still waiting when the poke arrives.
DWORD g_rawInstance = 0;

// Runs on the thread that initialised g_rawInstance. Executes are acknowledged, connects are
// accepted on whatever topic, and other transactions get null. Only "Outer" starts the nested
// conversation; the "Inner" connect that comes back during it takes the short way to the final
// return, which ends the nesting.
HDDEDATA RawServiceCallback(UINT type, UINT, HCONV, HSZ topic, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    if (type == XTYP_EXECUTE)
        return reinterpret_cast<HDDEDATA>(uintptr_t(DDE_FACK));
    if (type != XTYP_CONNECT)
        return nullptr;
    char name[64] = {};
    DdeQueryString(g_rawInstance, topic, name, sizeof name, CP_WINANSI);
    if (std::string(name) == "Outer") {
        HSZ service = DdeCreateStringHandle(g_rawInstance, "ZxTestSelf", CP_WINANSI);
        HSZ back = DdeCreateStringHandle(g_rawInstance, "Back", CP_WINANSI);
        HSZ item = DdeCreateStringHandle(g_rawInstance, "Item", CP_WINANSI);
        if (HCONV conversation = DdeConnect(g_rawInstance, service, back, nullptr)) {
            char text[] = "x";
            // A synchronous poke of two bytes, the letter and its zero. It returns when the asker
            // has handled it or after 5000 ms, so the asker's nested connect and disconnect are
            // over before "Outer" is accepted.
            DdeClientTransaction(reinterpret_cast<LPBYTE>(text), sizeof text, conversation, item, CF_TEXT,
                                 XTYP_POKE, 5000, nullptr);
            DdeDisconnect(conversation);
        }
        for (HSZ hsz : {service, back, item})
            DdeFreeStringHandle(g_rawInstance, hsz);
    }
    // Any nonzero answer to XTYP_CONNECT accepts the conversation.
    return reinterpret_cast<HDDEDATA>(uintptr_t(1));
}

// Its poke handler connects (and disconnects) while its own connect waits.
struct NestingDdeClient : RecordingDdeClient
{
    NestingDdeClient() : RecordingDdeClient(1) {}
    // The id stays in inner after the disconnect so that the test can read it. Disconnecting by
    // that id, not by 0, spares the outer conversation.
    void onPoke(const char*, const char*, const uint8_t*, uint32_t) override
    {
        connect("ZxTestRaw", "Inner", &inner);
        disconnect(inner);
    }
    int32_t inner = 0;
};

// The outer connect takes id 1 before it waits, and the connect made inside the poke handler takes
// 2. Were ids handed out only when a connect returns, the inner one would get 1 and the outer one
// 2.
TEST_F(ZxDdeClientTest, AConnectMadeWhileAnotherWaitsDoesNotTakeItsId)
{
    UiThread raw;
    raw.call([] {
        ASSERT_EQ(DdeInitialize(&g_rawInstance, RawServiceCallback, 0, 0), UINT(DMLERR_NO_ERROR));
        HSZ name = DdeCreateStringHandle(g_rawInstance, "ZxTestRaw", CP_WINANSI);
        EXPECT_NE(DdeNameService(g_rawInstance, name, nullptr, DNS_REGISTER), nullptr);
        DdeFreeStringHandle(g_rawInstance, name);
    });
    NestingDdeClient self;
    ASSERT_EQ(self.start(nullptr, "ZxTestSelf"), 1);
    int32_t outer = 0;
    ASSERT_EQ(self.connect("ZxTestRaw", "Outer", &outer), 1);
    EXPECT_EQ(self.inner, 2) << "the poke did not arrive while the connect waited";
    EXPECT_EQ(outer, 1);
    // The inner conversation has already been disconnected, so a 1 here shows that id 1 reaches
    // the outer one and was not removed with it.
    EXPECT_EQ(self.execute("x", outer), 1) << "the id names a conversation that is gone";
    self.stop();
    raw.call([] { DdeUninitialize(g_rawInstance); });
}

TEST_F(ZxDdeClientTest, BeforeStartAndAfterStopEveryOperationAnswers0)
{
    startPeer();
    // Starts at a value no connect hands out, so an id written by a failed connect would show.
    int32_t id = -1;
    auto everyOperation = [&] {
        EXPECT_EQ(client.connect("ZxTestPeer", "A", &id), 0);
        EXPECT_EQ(id, -1);
        EXPECT_EQ(pokeText("x", 0), 0);
        EXPECT_EQ(client.execute("x", 0), 0);
        EXPECT_EQ(client.ask("Item", 0), "<failed>");
        client.disconnect(0);
    };
    everyOperation();
    ASSERT_EQ(client.start(nullptr, nullptr), 1);
    // Gives id 0 a live target, so the second round shows that stop() drops the default
    // conversation as well.
    ASSERT_EQ(client.connect("ZxTestPeer", "A", nullptr), 1);
    client.stop();
    everyOperation();
}

// The failed connect to "Nobody" uses up id 2, which is why the third connect gets 3.
TEST_F(ZxDdeClientTest, IdsStartAt1AndCountFailedConnects)
{
    startPeer();
    ASSERT_EQ(client.start(nullptr, nullptr), 1);
    int32_t first = 0, second = 0;
    EXPECT_EQ(client.connect("ZxTestPeer", "A", &first), 1);
    EXPECT_EQ(client.connect("Nobody", "A", nullptr), 0);
    EXPECT_EQ(client.connect("ZxTestPeer", "B", &second), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
    EXPECT_TRUE(client.traces.contains("DDE: Failed to connect to Nobody|A."));
    EXPECT_TRUE(client.traces.contains("StdDDE Client: Connected with B"));
    // A restart begins the count again, and drops the old conversations.
    ASSERT_EQ(client.start(nullptr, nullptr), 1);
    EXPECT_EQ(client.connect("ZxTestPeer", "C", &first), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(client.implementation()->conversations().count(), 1u);
}

TEST_F(ZxDdeClientTest, Id0NamesTheLastConnectWithoutAnIdUntilThatConversationEnds)
{
    RecordingDdeClient& peer = startPeer();
    ASSERT_EQ(client.start(nullptr, nullptr), 1);

    ASSERT_EQ(client.connect("ZxTestPeer", "A", nullptr), 1); // id 1
    ASSERT_EQ(client.connect("ZxTestPeer", "B", nullptr), 1); // id 2, the default now
    EXPECT_EQ(pokeText("to-default", 0), 1);
    int32_t c = 0;
    ASSERT_EQ(client.connect("ZxTestPeer", "C", &c), 1); // an id leaves the default alone
    EXPECT_EQ(pokeText("again", 0), 1);
    EXPECT_EQ(pokeText("by-id", c), 1);
    client.disconnect(99); // no such conversation: nothing happens
    EXPECT_EQ(pokeText("still", 0), 1);
    ASSERT_TRUE(peer.pokes.waitFor("C|Item|by-id"));
    EXPECT_EQ(peer.pokes.texts(), (std::vector<std::string>{"B|Item|to-default", "B|Item|again",
                                                            "C|Item|by-id", "B|Item|still"}));

    // Disconnecting by the default's own id forgets the default; A and C remain.
    client.disconnect(2);
    // Id 0 does not fall back to an older conversation, although A was itself the default before
    // B.
    EXPECT_EQ(pokeText("x", 0), 0);
    EXPECT_EQ(pokeText("c", c), 1);
    EXPECT_EQ(client.implementation()->conversations().count(), 2u);

    // 0 closes every conversation.
    ASSERT_EQ(client.connect("ZxTestPeer", "D", nullptr), 1);
    client.disconnect(0);
    EXPECT_EQ(client.implementation()->conversations().count(), 0u);
    EXPECT_EQ(pokeText("x", 0), 0);
    // The peer hears the ends on its own thread, hence the wait. B ended by its id, the other
    // three by the disconnect with 0.
    for (const char* topic : {"A", "B", "C", "D"})
        EXPECT_TRUE(peer.disconnects.waitFor(topic)) << topic;
    // The two ways of closing leave different traces: B was closed by id, D by the sweep over
    // every conversation.
    EXPECT_TRUE(client.traces.contains("StdDDE Client: Disconnect with B"));
    EXPECT_TRUE(client.traces.contains("DDE Client: Disconnect with D"));
}

TEST_F(ZxDdeClientTest, APassThroughServiceHandsRequestsAndPokesToItsOwner)
{
    RecordingDdeClient& peer = startPeer();
    ASSERT_EQ(client.start(nullptr, nullptr), 1);
    ASSERT_EQ(client.connect("zxtestpeer", "Any Topic", nullptr), 1);

    EXPECT_EQ(client.ask("Item", 0), "re:Item");
    // Changed on the peer's thread, where its requests are answered, so the flag cannot change in
    // the middle of one.
    onPeer([&] { peer.answerRequests = false; });
    EXPECT_EQ(client.ask("Item", 0), "<failed>");
    // Pokes are acknowledged whatever the owner does with them; executes are not processed.
    EXPECT_EQ(client.poke("Item", "\x00\x01", 2, 0), 1);
    EXPECT_EQ(client.execute("[Open]", 0), 0);
    ASSERT_TRUE(peer.pokes.waitFor("Any Topic|Item|"));
    // The length is given because the text holds a zero byte: 15 characters up to the last bar
    // plus the 2 poked bytes make 17.
    EXPECT_EQ(peer.pokes.texts().back(), std::string("Any Topic|Item|\x00\x01", 17));
}

TEST_F(ZxDdeClientTest, AProgramThatEndsItsConversationIsHeardAfterTheRelease)
{
    // The client must be running before the program is spawned, or it could miss the registration
    // awaited below.
    ASSERT_EQ(client.start(nullptr, nullptr), 1);
    const std::string out = runtime() + "/executes.txt";
    HANDLE program =
        spawn({ZX_FAKE_DDE_PROGRAM, "--out", out, "--end-on", "Quit", "FakeSlides", "SlideShow"});
    // Every instance hears the registration of a service.
    ASSERT_TRUE(
        PumpUntil([&] { return client.traces.contains("DDE: Service FakeSlides being registered "); }));

    ASSERT_EQ(client.connect("FakeSlides", "SlideShow", nullptr), 1);
    // Both start at values the final checks reject, so the test also fails if onEnd never runs.
    uint32_t listedAtTheEnd = 99;
    bool defaultAtTheEnd = true;
    client.onEnd = [&](const char*) {
        listedAtTheEnd = client.implementation()->conversations().count();
        defaultAtTheEnd = client.implementation()->defaultConversation() != nullptr;
    };
    EXPECT_EQ(client.execute("Next", 0), 1);
    EXPECT_EQ(client.execute("Quit", 0), 1);
    ASSERT_TRUE(PumpUntil([&] { return client.disconnects.contains("SlideShow"); }));
    EXPECT_EQ(listedAtTheEnd, 0u);
    EXPECT_FALSE(defaultAtTheEnd);
    EXPECT_TRUE(client.traces.contains("DDE: Disconnect with SlideShow"));
    EXPECT_EQ(client.execute("Next", 0), 0);

    // The program has to finish before its output is read. The last "Next" is missing there
    // because it had no conversation left to travel on.
    EXPECT_EQ(finish(program), 0u);
    EXPECT_EQ(readFile(out), "Next\nQuit\n");
}

TEST_F(ZxDdeClientTest, ATransactionWithASilentServerEndsAtItsTimeOut)
{
    UiThread serverThread;
    RecordingServerOwner owner;
    std::unique_ptr<TmblDdeServer> server;
    // Manual reset: once set it stays set, so duringRequest, which also runs for the second
    // request, no longer blocks.
    HANDLE release = CreateEvent(TRUE, FALSE);
    owner.duringRequest = [release] { WaitForSingleObject(release, INFINITE); };
    serverThread.call([&] {
        server.reset(new TmblDdeServer(&owner));
        server->init(0, "Rarozed", 0, nullptr);
    });
    ASSERT_EQ(client.start(nullptr, nullptr), 1);
    ASSERT_EQ(client.connect("Rarozed", "ZX_Place", nullptr), 1);

    const uint64_t before = clock::NowMs();
    EXPECT_EQ(client.ask("PlaceInfo", 0, 300), "<failed>");
    const uint64_t waited = clock::NowMs() - before;
    EXPECT_GE(waited, 300u);
    // The upper bound shows that the 300 passed to ask() ended the wait, not the longer
    // kTmblDdeTimeoutMs.
    EXPECT_LT(waited, kTmblDdeTimeoutMs);
    EXPECT_TRUE(client.traces.contains("DDE: Request: PlaceInfo failed"));

    // Once the server answers again, the late answer is not taken for the next request.
    SetEvent(release);
    // This call gets its turn only after the blocked request has left the server's thread, so the
    // late answer still carries the old text and "next" can come from the second request alone.
    serverThread.call([&] { owner.answer = "next"; });
    EXPECT_EQ(client.ask("PlaceInfo", 0), "next");
    client.stop();
    // The server goes on the thread that made it, and the event is closed last because the owner's
    // callback waits on that handle.
    serverThread.call([&] { server.reset(); });
    CloseHandle(release);
}

} // namespace
} // namespace win::test
