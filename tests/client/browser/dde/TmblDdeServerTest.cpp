// The table-driven DDE server over the platform's DDE library, with the server on a thread of
// its own and a ZxDdeClient on the test's thread.

#include "client/browser/dde/TmblDdeConversation.h"
#include "client/browser/dde/TmblDdeServer.h"
#include "tests/client/browser/DdeLayerTestSupport.h"

#include <memory>
#include <string>

namespace win::test {
namespace {

// Server and client sit on separate threads because the DDE library ties an instance to the thread
// that initialised it and runs its callbacks there. The server's thread can thus answer while the
// test's thread waits for a transaction.
class TmblDdeServerTest : public DdeLayerFixture
{
protected:
    void SetUp() override
    {
        DdeLayerFixture::SetUp();
        m_serverThread = std::make_unique<UiThread>();
        int started = 0;
        // The result is carried out in a local and asserted on the test's thread, since a fatal
        // assertion inside the lambda would only leave the lambda.
        onServer([&] {
            m_server.reset(new TmblDdeServer(&owner));
            started = m_server->init(0, "Rarozed", 0, nullptr);
            m_server->registerMarker();
        });
        ASSERT_EQ(started, 1);
        ASSERT_EQ(client.start(nullptr, nullptr), 1);
    }

    // The order matters: the client stops while the server can still react, the server is
    // destroyed on the thread that initialised it, and only then may that thread end.
    void TearDown() override
    {
        client.stop();
        onServer([&] { m_server.reset(); });
        m_serverThread.reset();
        DdeLayerFixture::TearDown();
    }

    // Runs on the server's thread and waits for it.
    void onServer(std::function<void()> fn) { m_serverThread->call(std::move(fn)); }

    // Reads the count on the server's thread, where the callbacks change the list. The call waits,
    // so capturing the local by reference is sound.
    uint32_t serverConversations()
    {
        uint32_t n = 0;
        onServer([&] { n = m_server->conversations().count(); });
        return n;
    }

    // Declared before m_server, which is given its address, so the owner is destroyed after the
    // server.
    RecordingServerOwner owner;
    RecordingDdeClient client{0};
    std::unique_ptr<TmblDdeServer> m_server;

private:
    std::unique_ptr<UiThread> m_serverThread;
};

TEST_F(TmblDdeServerTest, ConnectionsAndTransactionsFollowTheTable)
{
    enum Op
    {
        Connect,
        Request,
        Poke,
        Execute,
    };
    struct Case
    {
        const char* what;
        const char* service;
        const char* topic;
        Op op;
        const char* item;
        const char* expected; // a request's answer, "1" or "0" for the others
    };
    // Service and topic names match without regard to case, as "RAROZED" and "zx_message" show.
    // For Connect rows the expected text is the result of connect itself; the other rows need a
    // connection first.
    const Case cases[] = {
        {"the marker is refused", "RarozedRun", "ZX_Place", Connect, nullptr, "0"},
        {"a topic in lower case", "Rarozed", "zx_message", Connect, nullptr, "1"},
        {"the service in other case", "RAROZED", "ZX_Place", Connect, nullptr, "1"},
        {"a topic the table does not name", "Rarozed", "ZX_Nothing", Connect, nullptr, "0"},
        {"an execute is not processed", "Rarozed", "ZX_Place", Execute, "[Open]", "0"},
        {"a poke the owner takes", "Rarozed", "ZX_Message", Poke, "Say", "1"},
        {"a poke to an item the topic does not list", "Rarozed", "ZX_Message", Poke, "Nothing", "0"},
        {"a request the owner answers", "Rarozed", "ZX_Place", Request, "PlaceInfo", "answer"},
        {"a request by number", "Rarozed", "ZX_IdInfo", Request, "1234", "answer"},
        {"a request for an unlisted item", "Rarozed", "ZX_Place", Request, "Nothing", "<failed>"},
    };
    for (const Case& c : cases) {
        // With no place to store an id, the conversation becomes the default one, which the calls
        // below address as 0.
        int connected = client.connect(c.service, c.topic, nullptr);
        if (c.op == Connect) {
            EXPECT_EQ(std::to_string(connected), c.expected) << c.what;
        } else {
            ASSERT_EQ(connected, 1) << c.what;
            std::string result;
            if (c.op == Request)
                result = client.ask(c.item, 0);
            else if (c.op == Poke)
                result = std::to_string(client.poke(c.item, "hi", 2, 0));
            else
                result = std::to_string(client.execute(c.item, 0));
            EXPECT_EQ(result, c.expected) << c.what;
        }
        // Ends the row's conversation so that the next row starts without one; this also runs
        // after a refused connect.
        client.disconnect(0);
    }
    // Copied on the server's thread, where the owner records the requests.
    std::vector<RecordingServerOwner::Request> requests;
    onServer([&] { requests = owner.requests; });
    ASSERT_EQ(requests.size(), 2u); // the unlisted item never reaches the owner
    // On ZX_IdInfo the item name is itself the argument: "1234" reaches the owner as code 1792
    // with parameter 1234.
    EXPECT_EQ(requests[1].typeCode, 1792);
    EXPECT_EQ(requests[1].parameter, 1234);
}

TEST_F(TmblDdeServerTest, TwoConversationsOnOneTopicEndIndependently)
{
    int32_t first = 0, second = 0;
    ASSERT_EQ(client.connect("Rarozed", "ZX_Version", &first), 1);
    ASSERT_EQ(client.connect("Rarozed", "ZX_Version", &second), 1);
    EXPECT_EQ(serverConversations(), 2u);

    client.disconnect(first);
    // The disconnect reaches the server on its own thread some time after the client's call
    // returns, so the test waits for the trace before it counts conversations.
    ASSERT_TRUE(owner.traces.waitFor("DDE: Disconnect with ZX_Version"));
    EXPECT_EQ(serverConversations(), 1u);
    EXPECT_EQ(client.ask("ParametersList", second), "answer");
    EXPECT_EQ(client.ask("ParametersList", first), "<failed>");

    // A DISCONNECT for a handle the server does not list changes nothing.
    onServer([&] {
        auto unknown = reinterpret_cast<HCONV>(uintptr_t(0xDEAD));
        EXPECT_EQ(TmblDde::callback(XTYP_DISCONNECT, 0, unknown, nullptr, nullptr, nullptr, 0, 0), nullptr);
    });
    EXPECT_EQ(serverConversations(), 1u);
    // Still one, from the real disconnect above: the unknown handle must not leave a trace either.
    EXPECT_EQ(owner.traces.count("DDE: Disconnect with"), 1u);
    EXPECT_EQ(client.ask("ParametersList", second), "answer");
}

TEST_F(TmblDdeServerTest, ASecondInitDropsConversationsAndTopicsAndStartsAgain)
{
    // Opened so that the second init has a live conversation to drop.
    ASSERT_EQ(client.connect("Rarozed", "ZX_Place", nullptr), 1);
    EXPECT_EQ(serverConversations(), 1u);
    int again = 0;
    uint32_t topics = 0;
    onServer([&] {
        again = m_server->init(0, "Rarozed", 0, nullptr);
        topics = m_server->topics().count();
    });
    EXPECT_EQ(again, 1);
    // Ten and not twenty: the topics of the first init are cleared before the table is loaded
    // again.
    EXPECT_EQ(topics, 10u);
    EXPECT_EQ(serverConversations(), 0u);
    // The client hears the end; its default conversation is gone with it.
    ASSERT_TRUE(PumpUntil([&] { return client.disconnects.contains("ZX_Place"); }));
    // Asked only after the client's thread has pumped messages, as the disconnect is delivered to
    // it that way.
    EXPECT_EQ(client.ask("PlaceInfo", 0), "<failed>");
    // The name is registered again.
    ASSERT_EQ(client.connect("Rarozed", "ZX_Place", nullptr), 1);
    EXPECT_EQ(client.ask("PlaceInfo", 0), "answer");
}

TEST_F(TmblDdeServerTest, TracesAreCutAt1023BytesAndNeverCarryPokedBytes)
{
    const std::string longName(2000, 's');
    EXPECT_EQ(client.connect(longName.c_str(), "ZX_Place", nullptr), 0);
    const std::vector<std::string> traces = client.traces.texts();
    ASSERT_FALSE(traces.empty());
    // The cut applies to the whole line: the 26 characters up to the name leave room for 997 of
    // its 2000.
    EXPECT_EQ(traces.back().size(), 1023u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(traces.back().rfind("DDE: Failed to connect to sss", 0), 0u);

    ASSERT_EQ(client.connect("Rarozed", "ZX_Message", nullptr), 1);
    EXPECT_EQ(client.poke("Say", "SECRET", 6, 0), 1);
    // The trace names topic and item, which shows that the poke was traced and gives the two
    // checks for the missing bytes their meaning.
    EXPECT_TRUE(owner.traces.contains("DDE: Poke - ZX_Message|Say"));
    EXPECT_FALSE(owner.traces.contains("SECRET"));
    EXPECT_FALSE(client.traces.contains("SECRET"));
}

} // namespace
} // namespace win::test
