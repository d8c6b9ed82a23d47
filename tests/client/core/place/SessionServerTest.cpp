// The place session against the test server: connected and navigated into a place of the model,
// and the end of a session for each way the loopback server can end it.

#include "server/wire/MessageKind.h"
#include "platform/base/Trace.h"
#include "tests/client/core/CoreServerKit.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using coretest::CoreServerTest;

class SessionServerTest : public CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        zxserver::ServerConfig config;
        config.namedValues = {zxserver::NamedValue::Text(1007, "loopbackuser")};
        StartServer(config);
        places->model()->definePlace("room.htm", 20);
        places->model()->addMember("room.htm", 0, "ann");
        app->SetStoredNickname("Rolf");
    }

    bool Logged(const std::string& text) const
    {
        for (const std::string& line : fakes.log)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(SessionServerTest, SignOnThenEnterAPlace)
{
    ASSERT_TRUE(ConnectAndSignOn());
    EXPECT_EQ(
        fakes.Take(),
        "SetHistoryRecording(0) | OpenPage(\"\") | "
        "SetChatWindowTitle(\"Pomerly Chat - [127.0.0.1]\") | "
        "SetPeopleManagerTitle(\"Pomerly Chat - [127.0.0.1]\") | SetStatusText(\"Connected\", 1) | "
        "ClearMemberWindows() | ResetPages() | NotifyConnected() | StartIdleTimer() | SetOwnHighlight(0)");
    Place().navigate("room.htm", "");
    ASSERT_TRUE(Until([&] { return Place().entered(); }));
    pump->settle();
    // The model's title holds "Welcome": the room title stays empty.
    EXPECT_EQ(fakes.Take(),
              "RebuildPeople(0) | SetRoomTitle(\"\", 0) | GetDefaultPosition() | CreateMember() | "
              "RebuildPeople(1) | "
              "SetRoomTitle(\"\", 0) | SetRoomMode(0, 1) | UpdateParticipateButton() | "
              "SetStatusState(0) | NotifyNavigated() | SetStatusState(1) | PlaceChanged(\"Rolf\")");
}

TEST_F(SessionServerTest, EndsOfTheSessionOnLoopback)
{
    const std::string reset =
        "OnDisconnecting() | SetStatusText(\"Disconnected\", 1) | CloseAuditoriumDialogs() | "
        "ClearEventQuestion() | StopIdleTimer()";
    struct Case
    {
        std::function<void(zxtest::TestServer&, int)> end;
        std::string effects;
        bool forgetsNickname = false;
    };
    const std::string box = " | box: Raruviz Server 127.0.0.1 is inaccessible: ";
    const Case cases[] = {
        {[](zxtest::TestServer& s, int c) { s.sendError(c, 204); },
         reset + " | NotifyDisconnecting(134)" + box +
             "Server Connection Error 204. Please contact support."},
        {[](zxtest::TestServer& s, int c) { s.sendError(c, 229); },
         reset + " | NotifyDisconnecting(61242)" + box +
             "For your protection you have been disconnected. Come back soon."},
        {[](zxtest::TestServer& s, int c) { s.sendError(c, 234); },
         reset + " | NotifyDisconnecting(132)" + box + "You are not allowed to enter this community."},
        {[](zxtest::TestServer& s, int c) { s.sendError(c, 220); },
         reset + " | NotifyDisconnecting(160)" + box + "You were permanently ejected by a supervisor."},
        // The first offer reason of the run opens the server-inaccessible dialog and shows no box.
        {[](zxtest::TestServer& s, int c) { s.sendError(c, 206); },
         reset + " | RunServerInaccessibleDialog() | NotifyDisconnecting(135)"},
        // Later in the run an offer reason is a retry; with the counter at -1 that is a box.
        {[](zxtest::TestServer& s, int c) { s.sendError(c, 206); },
         reset + " | NotifyDisconnecting(135)" + box + "Server Connection Error 206. Please try again later."},
        // Server full without a sign-on page: the nickname stored for the server is forgotten,
        // and the sign-on made while the link closes does not keep later sign-ons waiting.
        {[](zxtest::TestServer& s, int c) { s.sendError(c, 214); }, reset, true},
        {[](zxtest::TestServer& s, int c) { s.sendError(c, 226); }, reset, true},
        {[](zxtest::TestServer& s, int c) { s.sendError(c, 227); },
         reset + " | NotifyDisconnecting(133)" + box +
             "Temporarily unable to verify signon. Please try again later."},
        {[](zxtest::TestServer& s, int c) { s.sendCloseFrame(c); },
         reset + " | NotifyDisconnecting(175)" + box + "Connection to server broken 245. Please try again later."},
        {[](zxtest::TestServer& s, int c) { s.reset(c); },
         reset + " | NotifyDisconnecting(174)" + box + "Connection to server reset. Please try again later."},
    };
    int connection = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("connection " + std::to_string(connection + 1));
        app->GetSettings().SetServerNickName("Rolf", "127.0.0.1");
        // Reason 234 refuses the member form on this server; each row signs on afresh.
        app->m_memberRefused = 0;
        ASSERT_TRUE(ConnectAndSignOn());
        ++connection;
        // Signing on set the counter to 0; at -1 a retry reason reconnects never and shows its box.
        app->m_retryCount = -1;
        fakes.Take();
        c.end(*server, connection);
        ASSERT_TRUE(Until([&] { return Logged("OnDisconnecting()"); }));
        pump->settle();
        EXPECT_EQ(fakes.Take(), c.effects);
        EXPECT_EQ(app->GetSettings().GetServerNickName("127.0.0.1"), c.forgetsNickname ? "" : "Rolf");
    }
}

// A broken connection is retried on the community port, where nothing listens on loopback: every
// reconnect is refused, which is the reconnect rule's own case (three reconnects without a
// question, then Retry or Cancel).
TEST_F(SessionServerTest, ReconnectsThreeTimesThenAsksRetryOrCancel)
{
    const std::string reset =
        "OnDisconnecting() | SetStatusText(\"Disconnected\", 1) | CloseAuditoriumDialogs() | "
        "ClearEventQuestion() | StopIdleTimer()";
    auto reconnect = [](unsigned text) {
        return " | SetStatusState(0) | SetStatusText(\"Reconnecting to 127.0.0.1\", 1) | NotifyDisconnecting(" +
               std::to_string(text) + ") | SetHistoryRecording(0) | OpenPage(\"\") | ";
    };
    const std::string question = " | box: Disconnected from community server.\nReconnect?";
    const std::string refusedTwice = reset + reconnect(139) + reset + reconnect(139) + reset + question;
    // Cancel is the member's own choice: the automation clients hear of the end, and no box
    // claims the server inaccessible.
    const std::string cancelled = " | NotifyDisconnecting(139)";
    struct Case
    {
        std::deque<int> answers;
        std::string effects;
    };
    const Case cases[] = {
        {{win::IDCANCEL}, reset + reconnect(175) + refusedTwice + cancelled},
        // Retry starts the count again: three more reconnects before the next question.
        {{win::IDRETRY, win::IDCANCEL},
         reset + reconnect(175) + refusedTwice + reconnect(139) + refusedTwice + cancelled},
    };
    int connection = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("connection " + std::to_string(connection + 1));
        ASSERT_TRUE(ConnectAndSignOn());
        ++connection;
        ASSERT_EQ(app->m_retryCount, 0);
        fakes.Take();
        boxAnswers = c.answers;
        server->sendCloseFrame(connection);
        ASSERT_TRUE(Until([&] { return app->m_retryCount == -1; }));
        pump->settle();
        EXPECT_EQ(fakes.Take(), c.effects);
        // Cancel stops: no further attempt reaches the server.
        EXPECT_EQ(server->connections(), connection);
    }
}

} // namespace

namespace {

using coretest::CoreServerTest;
using coretest::ReferenceKey;
using coretest::ReferenceToken;

// A server that runs the proof exchange on service 289.
class ProofServerTest : public CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        zxserver::ServerConfig config;
        config.namedValues = {zxserver::NamedValue::Text(1007, "loopbackuser"),
                              zxserver::NamedValue::Text(1009, "")};
        config.services.push_back({5, 289, 1, {}});
        StartServer(config);
        places->model()->definePlace("room.htm", 20);
        ann = places->model()->addMember("room.htm", 0, "ann");
        app->SetStoredNickname("Rolf");
        app->GetSettings().SetServerNickName("Rolf", "127.0.0.1");
        machineId.serial = "WD-0042";
    }

    // Signs on, waits for the server's answer to the proof (when it gives one) and enters.
    void SignOnAndEnter()
    {
        ASSERT_TRUE(ConnectAndSignOn());
        ASSERT_TRUE(Until([&] { return !places->model()->proofRequests().empty(); }));
        pump->settle();
        Place().navigate("room.htm", "");
        ASSERT_TRUE(Until([&] { return Place().entered(); }));
        fakes.Take();
    }

    void AnnSays(const std::string& text)
    {
        places->model()->sendOperation(
            "Rolf", ann, 17, zxserver::WireWriter().u32(Place().id()).u16(5).str(text).blob("").take());
    }

    uint32_t ann = 0;
};

TEST_F(ProofServerTest, TheServersAnswerAsAProof)
{
    struct Case
    {
        zxserver::ProofAnswer answer;
        std::string text;
        bool proves;
    };
    const Case cases[] = {
        {zxserver::ProofAnswer::Proof, "", true},
        {zxserver::ProofAnswer::AlteredProof, "", false},
        {zxserver::ProofAnswer::Text, std::string(21, 'A'), false},
        {zxserver::ProofAnswer::Text, std::string(23, 'A'), false},
    };
    for (const Case& c : cases) {
        places->model()->proofExchange().answer = c.answer;
        places->model()->proofExchange().answerText = c.text;
        ASSERT_TRUE(ConnectAndSignOn());
        // Every reply of a service goes on to the game control: the answer has been taken then.
        ASSERT_TRUE(Until([&] {
            for (const std::string& line : fakes.log)
                if (line.rfind("SendFromService(", 0) == 0)
                    return true;
            return false;
        }));
        fakes.Take();
        // The server heard the client's proof hold.
        EXPECT_TRUE(places->model()->proofRequests().back().clientProofHolds);
        EXPECT_EQ(app->m_serverAuthenticated != 0, c.proves) << static_cast<int>(c.answer) << " " << c.text;
        app->GetConnection().disconnect();
        ASSERT_TRUE(Until([&] { return !Place().signedOn(); }));
        pump->settle();
    }
}

TEST_F(ProofServerTest, AProvedServersLinesReachTheRoomAndTheAutomationClients)
{
    SignOnAndEnter();
    ASSERT_EQ(app->m_serverAuthenticated, 1);
    AnnSays("hello");
    ASSERT_TRUE(Until([&] { return !fakes.log.empty(); }));
    pump->settle();
    EXPECT_EQ(fakes.Take(), "OnRoomChatLine(\"ann\", \"hello\", 0 bytes) | NotifySay(" + std::to_string(ann) +
                                ", \"ann\", \"hello\", 0 bytes, 1)");
}

TEST_F(ProofServerTest, ALineHeldWhileTheProofIsAwaitedIsShownWhenItComes)
{
    // The answer is held back: the line waits, then the proof comes and the line shows.
    places->model()->proofExchange().answer = zxserver::ProofAnswer::Silent;
    SignOnAndEnter();
    AnnSays("early");
    pump->settle();
    EXPECT_EQ(fakes.Take(), "");
    const std::string proof = ReferenceToken(app->m_machineToken + "Rolf", ReferenceKey(""));
    zxserver::WireWriter reply(zxserver::MessageKind::ServiceReply);
    reply.u32(Place().myself()->id()).u32(0).u16(28).str(proof).blob("").u32(5);
    server->send(1, reply.take());
    ASSERT_TRUE(Until([&] { return !fakes.log.empty(); }));
    pump->settle();
    RunPosted();
    EXPECT_EQ(app->m_serverAuthenticated, 1);
    EXPECT_EQ(fakes.Take(), "OnRoomChatLine(\"ann\", \"early\", 0 bytes) | NotifySay(" + std::to_string(ann) +
                                ", \"ann\", \"early\", 0 bytes, 1) | SendFromService(0, 5, 28, \"" + proof +
                                "\", 0 bytes)");
}

// A server that keeps its proof back cannot make the client hold lines without end: beyond 200
// lines or 1 MiB the oldest give way, each time with a trace line.
TEST_F(ProofServerTest, LinesHeldWhileTheProofIsAwaitedAreBoundedByCountAndSize)
{
    places->model()->proofExchange().answer = zxserver::ProofAnswer::Silent;
    SignOnAndEnter();
    const std::string proof = ReferenceToken(app->m_machineToken + "Rolf", ReferenceKey(""));
    constexpr size_t kMiB = 1 << 20;
    struct Case
    {
        const char* what;
        std::vector<size_t> sizes; // of the lines said, in order
        size_t firstKept;          // the index of the oldest line that is still shown
        size_t traces;
    };
    const Case cases[] = {
        {"200 lines", std::vector<size_t>(200, 1), 0, 0},
        {"201 lines", std::vector<size_t>(201, 1), 1, 1},
        {"1 MiB", {kMiB / 4, kMiB / 4, kMiB / 4, kMiB / 4 - 2, 2}, 0, 0},
        {"1 MiB and a byte", {kMiB / 4, kMiB / 4, kMiB / 4, kMiB / 4 - 1, 2}, 1, 1},
    };
    for (const Case& c : cases) {
        Place().AuthenticateServerReq();
        fakes.Take();
        std::vector<std::string> traces;
        win::trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
        std::vector<std::string> expected;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            // Each line begins with its number, so the log tells which were kept.
            std::string text = std::to_string(i) + ":";
            if (c.sizes[i] > text.size())
                text.resize(c.sizes[i], '.');
            Place().said(nullptr, 5, text, TmblBuffer());
            if (i >= c.firstKept)
                expected.push_back(std::to_string(i) + ":");
        }
        EXPECT_EQ(fakes.log.size(), 0u) << c.what;
        win::trace::SetNone();
        EXPECT_EQ(traces.size(), c.traces) << c.what;
        // The proof comes: the kept lines go on, oldest first.
        Place().AuthenticateServer(proof);
        std::vector<std::string> shown;
        for (const std::string& line : fakes.log) {
            const size_t start = line.find("\"\", \"");
            if (line.rfind("NotifySay(", 0) == 0 && start != std::string::npos)
                shown.push_back(line.substr(start + 5, line.find(':', start) + 1 - (start + 5)));
        }
        EXPECT_EQ(shown, expected) << c.what;
        fakes.Take();
    }
}

TEST_F(ProofServerTest, TheProofRequestAndLinesHeldUntilTheWaitEnds)
{
    places->model()->proofExchange().answer = zxserver::ProofAnswer::Silent;
    ASSERT_TRUE(ConnectAndSignOn());
    // The request carries the token, ":" and the proof under the login user name's key.
    const std::string token = ReferenceToken("WD-0042", ReferenceKey("loopbackuser"));
    const std::string request = token + ":" + ReferenceToken(token + "Rolf", ReferenceKey("loopbackuser"));
    ASSERT_TRUE(Until([&] {
        for (const std::string& frame : server->frames(1))
            if (frame.find(request) != std::string::npos)
                return true;
        return false;
    }));
    Place().navigate("room.htm", "");
    ASSERT_TRUE(Until([&] { return Place().entered(); }));
    fakes.Take();
    places->model()->sendOperation(
        "Rolf", ann, 17, zxserver::WireWriter().u32(Place().id()).u16(5).str("hello").blob("").take());
    pump->settle();
    EXPECT_EQ(fakes.Take(), "");
    // Thirty seconds without an answer: the held line meets the rule.
    win::clock::Advance(30000);
    ASSERT_TRUE(Until([&] { return !fakes.log.empty(); }));
    pump->settle();
    RunPosted();
    EXPECT_EQ(fakes.Take(),
              "OnRoomChatLine(\"ann\", \"hello\", 0 bytes) | NotifySay(" + std::to_string(ann) +
                  ", \"ann\", \"hello\", 0 bytes, 1) | box: You are trying to connect to an illegal "
                  "ZX server.\nThe program will now exit. | HideChatWindow() | CloseDirectoryWindow()");
}

} // namespace
