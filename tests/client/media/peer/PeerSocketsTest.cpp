/*
 * Runs both ends of setting up peer connections over real loopback sockets. The acceptor tests let
 * raw sockets connect to a PeerAcceptor and check which connection is handed over, which is
 * dropped and whether the listener stays open. The connector tests check that ports are tried in
 * order, that the first refusal stops the walk, and that a failure is reported once to a window.
 * Each test body runs on a thread of its own that calls AfxSocketInit first and pumps messages
 * where it waits for something to happen.
 */
#include "client/media/peer/PeerAcceptor.h"
#include "client/media/peer/PeerConnector.h"
#include "client/media/peer/PeerFrame.h"

#include "platform/base/Clock.h"
#include "platform/base/Trace.h"
#include "platform/framework/CSocket.h"
#include "tests/client/media/LoopbackAddresses.h"
#include "tests/client/media/PeerTestKit.h"
#include "testing/support/MessageThreads.h"

#include <gtest/gtest.h>

#include <vector>

namespace peer {
namespace {

using mediatest::LoopbackAddress;
using mediatest::RawSocket;

using mediatest::PumpUntil;

// What arrives on a handed-over connection, read on this thread as its user would.
std::string ReceiveOn(win::SOCKET handle, size_t count)
{
    win::CSocket socket;
    EXPECT_TRUE(socket.Attach(handle));
    std::string got;
    char buffer[64];
    // One receive may bring only part of the text, so reading goes on until count bytes are there.
    // A close or an error ends it early, and the shorter result then fails the caller's
    // comparison.
    while (got.size() < count) {
        int n = socket.Receive(buffer, int(sizeof buffer));
        if (n <= 0)
            break;
        got.append(buffer, size_t(n));
    }
    return got;
}

struct Acceptance
{
    const char* name;
    bool partnerKnown;
};

TEST(PeerAcceptorTest, TakesOneConnectionOnlyFromThePartnerAndThenCloses)
{
    const Acceptance cases[] = {{"partner known", true}, {"address withheld", false}};
    for (const Acceptance& c : cases) {
        // An ASSERT that fails in here leaves only the lambda, so the loop still goes on to the
        // next case.
        win::test::RunOnThread([&] {
            ASSERT_TRUE(win::AfxSocketInit());
            const std::string local = LoopbackAddress(1), partner = LoopbackAddress(2),
                              stranger = LoopbackAddress(3);
            std::vector<win::SOCKET> handed;
            PeerAcceptor acceptor;
            // An empty partner string is how Open is told that the address is not known.
            ASSERT_TRUE(acceptor.Open(kFilePort, local, c.partnerKnown ? partner : "",
                                      [&](win::SOCKET s) { handed.push_back(s); }))
                << c.name;

            // Both connections are made before any message is pumped, the stranger's first. With a
            // known partner the acceptor must therefore get past the stranger to reach the second
            // connection; without one it takes the stranger's. The different texts "hi" and "ho"
            // show afterwards which one it was.
            RawSocket first(stranger), second(partner);
            ASSERT_TRUE(first.Connect(local, kFilePort));
            ASSERT_TRUE(second.Connect(local, kFilePort));
            ASSERT_TRUE(second.Send("hi"));
            ASSERT_TRUE(first.Send("ho"));
            ASSERT_TRUE(PumpUntil([&] { return !handed.empty(); }, "the hand-over"));
            // Pumping on after the first hand-over gives a wrong second one the chance to show up
            // before the count is checked.
            win::test::PumpPending();

            ASSERT_EQ(handed.size(), 1u) << c.name;
            EXPECT_FALSE(acceptor.IsOpen()) << c.name;
            // The taken connection is the partner's when known, else whoever came first.
            EXPECT_EQ(ReceiveOn(handed[0], 2), c.partnerKnown ? "hi" : "ho") << c.name;
            RawSocket& turnedAway = c.partnerKnown ? first : second;
            EXPECT_EQ(turnedAway.ReceiveUntilClosed(), "") << c.name;
            // Even the partner can't connect any more, because the listener closed with the
            // hand-over.
            RawSocket late(partner);
            EXPECT_FALSE(late.Connect(local, kFilePort)) << c.name;
        });
    }
}

// Where the place withholds the partner's address, a connection is still not taken from just
// anyone: not from a program of this machine (from a loopback address when the listener is not
// itself on loopback, or from the very address the listener was reached at, the way another user
// of the member's machine reaches its LAN address), and from nobody once the time for the
// partner's answer is over. The listener goes on waiting.
TEST(PeerAcceptorTest, AnUnknownPartnerIsNotAProgramOfThisMachineNorLate)
{
    struct Case
    {
        const char* name;
        // When set, Open gets an empty local address, and the connection is still made to the
        // first loopback address.
        bool listenOnAny;
        bool fromListenerAddress;
        uint64_t laterMs;
    };
    const Case cases[] = {
        {"a program of this machine", true, false, 0},
        {"a program at the listener's own address", false, true, 0},
        {"a program at the address it reached, listening on any", true, true, 0},
        {"too late", false, false, PeerAcceptor::kUnknownPartnerMs + 1},
    };
    for (const Case& c : cases) {
        // The clock is virtual before the acceptor opens, so the last case can pass the time limit
        // without waiting for it.
        win::clock::UseVirtual();
        std::vector<std::string> traces;
        win::trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
        win::test::RunOnThread([&] {
            ASSERT_TRUE(win::AfxSocketInit());
            const std::string local = LoopbackAddress(1),
                              stranger = c.fromListenerAddress ? local : LoopbackAddress(3);
            std::vector<win::SOCKET> handed;
            PeerAcceptor acceptor;
            // Port 0 lets the system choose a free port, which GetSockName then reads back for the
            // client.
            ASSERT_TRUE(acceptor.Open(0, c.listenOnAny ? "" : local, "", [&](win::SOCKET s) { handed.push_back(s); }))
                << c.name;
            std::string bound;
            win::UINT port = 0;
            acceptor.GetSockName(bound, port);
            // Only the last case moves the clock, to one millisecond past the limit. Its stranger
            // and listener sit on two different loopback addresses, as in the withheld case of the
            // test above, where such a connection is taken. Lateness is thus the only reason left
            // to refuse it.
            win::clock::Advance(c.laterMs);

            RawSocket first(stranger);
            ASSERT_TRUE(first.Connect(local, port)) << c.name;
            // Waiting for either outcome lets a wrong hand-over fail at the check below instead of
            // running into the wait's end.
            ASSERT_TRUE(
                PumpUntil([&] { return !traces.empty() || !handed.empty(); }, "the refusal or the hand-over"));
            win::test::PumpPending();
            EXPECT_TRUE(handed.empty()) << c.name << ": the stranger's connection was handed over";
            for (win::SOCKET taken : handed)
                win::closesocket(taken);
            EXPECT_TRUE(acceptor.IsOpen()) << c.name;
            EXPECT_EQ(first.ReceiveUntilClosed(), "") << c.name;
            ASSERT_EQ(traces.size(), 1u) << c.name;
            EXPECT_EQ(traces[0], "peer: a connection from " + stranger + " refused: not the partner") << c.name;
        });
        // The trace callback refers to this round's vector, so it has to go before the round ends.
        // The reset stands outside the lambda so that a failed ASSERT in there can't skip it.
        win::trace::ResetToEnvironment();
        win::clock::UseReal();
    }
}

// The first failure ends the walk: a port after it is never tried.
TEST(PeerConnectorTest, StopsAtTheFirstPortThatRefuses)
{
    win::test::RunOnThread([] {
        ASSERT_TRUE(win::AfxSocketInit());
        const std::string local = LoopbackAddress(4), partner = LoopbackAddress(5);
        RawSocket listen28107(partner);
        ASSERT_TRUE(listen28107.Listen(kVoiceListenPort, partner));
        std::vector<unsigned> handed;
        // Makes one callback per port. The port is captured by value, so each callback records its
        // own number, and the order in handed is the order in which the connections were made.
        auto record = [&](unsigned port) {
            return [&handed, port](win::SOCKET s) {
                handed.push_back(port);
                win::closesocket(s);
                return true;
            };
        };
        EXPECT_FALSE(ConnectInOrder(local, partner,
                                    {{kVoiceTalkPort, record(kVoiceTalkPort)},
                                     {kVoiceListenPort, record(kVoiceListenPort)}}));
        EXPECT_TRUE(handed.empty());
        // The second port was listening all along, so the absence of a waiting connection proves
        // it was not tried.
        EXPECT_FALSE(listen28107.HasPendingConnection());

        RawSocket listen28108(partner);
        ASSERT_TRUE(listen28108.Listen(kVoiceTalkPort, partner));
        EXPECT_TRUE(ConnectInOrder(local, partner,
                                   {{kVoiceTalkPort, record(kVoiceTalkPort)},
                                    {kVoiceListenPort, record(kVoiceListenPort)}}));
        EXPECT_EQ(handed, (std::vector<unsigned>{kVoiceTalkPort, kVoiceListenPort}));
    });
}

// Counts the connector's failure reports; a note posted when the connector's thread is done
// tells that nothing more can come.
int g_failures = 0;
// Plain globals will do without a lock: the window procedure runs on the thread that created the
// window, which is the same thread that resets and reads them.
bool g_connectorDone = false;
constexpr win::UINT kConnectorDone = win::WM_APP + 1;

win::LRESULT DialogStandIn(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message == WM_CONNECT_FAILED) {
        ++g_failures;
        return 0;
    }
    if (message == kConnectorDone) {
        g_connectorDone = true;
        return 0;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

class ObservedConnector : public PeerConnector
{
public:
    using PeerConnector::PeerConnector;
    // Has to be set before CreateThread, since ExitInstance reads it on the connector's own
    // thread.
    win::HWND observer = nullptr;
    int ExitInstance() override
    {
        // Messages posted from one thread to one window arrive in order, so a failure report
        // posted earlier is counted before this note is seen.
        win::PostMessage(observer, kConnectorDone, 0, 0);
        return PeerConnector::ExitInstance();
    }
};

TEST(PeerConnectorTest, FailureReachesTheDialogExactlyOnce)
{
    win::test::RunOnThread([] {
        g_failures = 0;
        g_connectorDone = false;
        win::WNDCLASS wc{};
        wc.lpfnWndProc = DialogStandIn;
        wc.lpszClassName = "PeerDialogStandIn";
        win::RegisterClass(&wc);
        // A message-only window is not shown and gets no broadcasts, yet receives what is posted
        // to it.
        win::HWND dialog =
            win::CreateWindow("PeerDialogStandIn", "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(dialog, nullptr);
        auto never = [](win::SOCKET) { return true; };
        auto* connector = new ObservedConnector(dialog, LoopbackAddress(6), LoopbackAddress(7),
                                                {{kVoiceTalkPort, never}, {kVoiceListenPort, never}});
        connector->observer = dialog;
        ASSERT_TRUE(connector->CreateThread());
        ASSERT_TRUE(PumpUntil([] { return g_connectorDone; }, "the connector to finish"));
        win::test::PumpPending();
        // Two ports were given and nothing listens on the partner's address, yet the count is one
        // per walk and not one per port.
        EXPECT_EQ(g_failures, 1);
        win::DestroyWindow(dialog);
    });
}

} // namespace
} // namespace peer
