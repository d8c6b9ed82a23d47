/*
 * Tests the socket layer that reports network events as window messages, against a peer built on
 * plain POSIX sockets. The window procedure appends each event to a global list while the pump
 * dispatches, and the tests count entries per socket. Usually a test waits with until for an
 * expected event, then calls settle so that an unwanted repeat would also be seen. Other tests
 * cover blocking use on a worker thread, handle identity, injected faults and error codes.
 */
#include "platform/net/WinSock.h"

#include "platform/base/Clock.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/Deadline.h"
#include "tests/platform/net/LoopbackPeer.h"
#include "tests/platform/net/MessagePump.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/ioctl.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr win::UINT kSocketMessage = win::WM_USER + 1;

// One decoded notification: the socket comes from wParam, and the event code and its error are the
// two halves of lParam.
struct Event
{
    win::SOCKET socket;
    int event;
    int error;
};

// Shared by the window procedure and the tests. Both run on the test's thread, since the pump
// dispatches there, so no lock is needed.
std::vector<Event> g_events;

win::LRESULT recordingProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message == kSocketMessage) {
        g_events.push_back({wParam, win::WSAGETSELECTEVENT(lParam), win::WSAGETSELECTERROR(lParam)});
        return 0;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

class WinSockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        win::clock::UseVirtual();
        g_events.clear();
        win::WNDCLASS wc;
        wc.lpfnWndProc = recordingProc;
        wc.lpszClassName = "NetTestSink";
        win::RegisterClass(&wc);
        window =
            win::CreateWindow("NetTestSink", "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        pump = std::make_unique<MessagePump>();
    }
    void TearDown() override
    {
        // Sockets are closed while their window still exists, and the pump's guard is joined
        // before the clock goes back to real time, because the guard takes part in the virtual
        // clock.
        for (win::SOCKET s : opened)
            win::closesocket(s);
        pump.reset();
        win::DestroyWindow(window);
        win::UnregisterClass("NetTestSink", nullptr);
        win::net::ClearFaults();
        win::net::SetResolver(nullptr);
        win::clock::UseReal();
    }

    // Sockets made here are closed by TearDown. Tests that close a socket themselves call
    // win::socket directly.
    win::SOCKET makeSocket()
    {
        win::SOCKET s = win::socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_NE(s, win::INVALID_SOCKET);
        opened.push_back(s);
        return s;
    }

    // Leaves the result to the caller: a selected socket is expected to return SOCKET_ERROR with
    // WSAEWOULDBLOCK, a blocking one 0.
    int connectTo(win::SOCKET s, uint16_t port)
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return win::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }

    // Connects an asynchronous socket to the listener and waits for its write event.
    win::SOCKET connected(LoopbackListener& listener, PeerConnection& peer, win::LONG events = 0x3F)
    {
        // The default mask 0x3F is 63, the sum of read 1, write 2, out-of-band 4, accept 8,
        // connect 16 and close 32, so it selects all six events.
        win::SOCKET s = makeSocket();
        EXPECT_EQ(win::WSAAsyncSelect(s, window, kSocketMessage, events), 0);
        EXPECT_EQ(connectTo(s, listener.port()), win::SOCKET_ERROR);
        EXPECT_EQ(win::WSAGetLastError(), win::WSAEWOULDBLOCK);
        peer = listener.accept();
        // This returns as soon as the connect event is handled. The first write event may still be
        // on its way, so tests that count write events call settle first.
        EXPECT_TRUE(pump->until([&] { return count(s, win::FD_CONNECT) > 0; }));
        return s;
    }

    // Counts from the start of the test, not since the last call, so tests compare with an earlier
    // count or with a running total.
    int count(win::SOCKET s, int event) const
    {
        int n = 0;
        for (const auto& e : g_events)
            n += e.socket == s && e.event == event;
        return n;
    }

    // Keeps the order of arrival, which count cannot show.
    std::vector<int> eventsOf(win::SOCKET s) const
    {
        std::vector<int> out;
        for (const auto& e : g_events)
            if (e.socket == s)
                out.push_back(e.event);
        return out;
    }

    win::HWND window = nullptr;
    std::unique_ptr<MessagePump> pump;
    std::vector<win::SOCKET> opened;
};

TEST_F(WinSockTest, WriteReadinessFiresOnOpenAndOnReselectOnly)
{
    LoopbackListener listener;
    PeerConnection peer;
    win::SOCKET s = connected(listener, peer);
    pump->settle();
    // Open: the connect event, then one write event; a writable socket does not repeat it.
    EXPECT_EQ(eventsOf(s), (std::vector<int>{win::FD_CONNECT, win::FD_WRITE}));
    EXPECT_EQ(g_events.front().error, 0);
    // Selecting again arms the write event once more although the socket was writable all along,
    // so the total goes from 1 to 2.
    ASSERT_EQ(win::WSAAsyncSelect(s, window, kSocketMessage, win::FD_READ | win::FD_WRITE | win::FD_CLOSE),
              0);
    pump->settle();
    EXPECT_EQ(count(s, win::FD_WRITE), 2);
    // A send that succeeds does not report writability again.
    EXPECT_EQ(win::send(s, "abc", 3, 0), 3);
    pump->settle();
    EXPECT_EQ(count(s, win::FD_WRITE), 2);
}

TEST_F(WinSockTest, WriteReadinessReturnsAfterASendThatWouldBlock)
{
    // A small receive buffer here and a small send buffer below limit how much the connection can
    // hold, so sends soon block.
    LoopbackListener listener(4096);
    PeerConnection peer;
    win::SOCKET s = connected(listener, peer);
    int small = 4096;
    win::setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&small), sizeof small);
    pump->settle();
    std::string chunk(65536, 'w');
    size_t sent = 0;
    int writes = 0;
    // Fill the buffers until a send would block and stays blocked: bytes still in flight to the
    // peer may free room once more, which rightly reports writability again.
    for (int round = 0; round < 50; ++round) {
        int rc;
        // A send may take only part of the chunk; the loop goes on until one takes nothing and
        // reports an error.
        while ((rc = win::send(s, chunk.data(), int(chunk.size()), 0)) > 0)
            sent += size_t(rc);
        ASSERT_EQ(win::WSAGetLastError(), win::WSAEWOULDBLOCK);
        // Noted before settle, so a write event that arrives while settling shows as a difference
        // and starts another round of filling. The loop ends when a round brings no new event.
        writes = count(s, win::FD_WRITE);
        pump->settle();
        if (count(s, win::FD_WRITE) == writes)
            break;
    }
    EXPECT_EQ(count(s, win::FD_WRITE), writes); // full: nothing yet
    // The condition itself drains the peer each time it is checked, which frees room on the
    // sending side until writability is reported.
    ASSERT_TRUE(pump->until([&] {
        peer.poll();
        return count(s, win::FD_WRITE) > writes;
    }));
    pump->settle();
    // However many reads the peer needed, one blocked send brings back exactly one write event.
    EXPECT_EQ(count(s, win::FD_WRITE), writes + 1);
    EXPECT_GT(sent, 0u);
}

TEST_F(WinSockTest, ReadReadinessIsReportedOnceAndAgainAfterEachRecv)
{
    LoopbackListener listener;
    PeerConnection peer;
    win::SOCKET s = connected(listener, peer);
    ASSERT_TRUE(peer.send("0123456789"));
    ASSERT_TRUE(pump->until([&] { return count(s, win::FD_READ) == 1; }));
    pump->settle();
    EXPECT_EQ(count(s, win::FD_READ), 1); // never continuously
    char buffer[16];
    // Taking 3 of the 10 bytes leaves 7, so the recv arms a second read event. The next recv takes
    // those 7 and leaves none, so the count stays at 2.
    ASSERT_EQ(win::recv(s, buffer, 3, 0), 3);
    pump->settle();
    EXPECT_EQ(count(s, win::FD_READ), 2); // bytes remain after the recv
    ASSERT_EQ(win::recv(s, buffer, 16, 0), 7);
    pump->settle();
    EXPECT_EQ(count(s, win::FD_READ), 2); // nothing left: no event
    EXPECT_EQ(win::recv(s, buffer, 16, 0), win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAEWOULDBLOCK);
    // Starts at a value the call must overwrite, so a zero afterwards is a real answer.
    unsigned long waiting = 99;
    ASSERT_EQ(win::ioctlsocket(s, FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, 0u);
}

TEST_F(WinSockTest, OrderlyCloseComesAfterTheRemainingData)
{
    LoopbackListener listener;
    PeerConnection peer;
    win::SOCKET s = connected(listener, peer);
    ASSERT_TRUE(peer.send("tail"));
    // The end of the stream is sent right behind the data, so both can be waiting before the first
    // recv. The close event must still hold back until the 4 bytes are read.
    peer.close();
    ASSERT_TRUE(pump->until([&] { return count(s, win::FD_READ) == 1; }));
    pump->settle();
    EXPECT_EQ(count(s, win::FD_CLOSE), 0); // the data is still unread
    char buffer[8];
    ASSERT_EQ(win::recv(s, buffer, 8, 0), 4);
    ASSERT_TRUE(pump->until([&] { return count(s, win::FD_CLOSE) == 1; }));
    pump->settle();
    EXPECT_EQ(g_events.back().event, win::FD_CLOSE);
    EXPECT_EQ(g_events.back().error, 0);
    EXPECT_EQ(count(s, win::FD_CLOSE), 1);
}

// A thread that takes a connected socket over selects it again: an end reported to the previous
// window before that must reach the new one too, or the connection looks open for ever.
TEST_F(WinSockTest, ACloseReportedBeforeAReselectIsReportedAgain)
{
    LoopbackListener listener;
    PeerConnection peer;
    win::SOCKET s = connected(listener, peer);
    peer.close();
    ASSERT_TRUE(pump->until([&] { return count(s, win::FD_CLOSE) == 1; }));
    // The same window is selected again, which is enough: the new selection must not remember that
    // the close was already reported.
    ASSERT_EQ(win::WSAAsyncSelect(s, window, kSocketMessage, 0x3F), 0);
    ASSERT_TRUE(pump->until([&] { return count(s, win::FD_CLOSE) == 2; }));
    pump->settle();
    EXPECT_EQ(count(s, win::FD_CLOSE), 2);
}

TEST_F(WinSockTest, ResetCarriesItsError)
{
    LoopbackListener listener;
    PeerConnection peer;
    win::SOCKET s = connected(listener, peer);
    peer.reset();
    ASSERT_TRUE(pump->until([&] { return count(s, win::FD_CLOSE) == 1; }));
    // The orderly close above carries error 0; only this code in the event tells the two endings
    // apart.
    EXPECT_EQ(g_events.back().error, win::WSAECONNRESET);
}

TEST_F(WinSockTest, FailedConnectIsAConnectEventWithItsError)
{
    win::SOCKET s = makeSocket();
    ASSERT_EQ(win::WSAAsyncSelect(s, window, kSocketMessage, 0x3F), 0);
    // A loopback connect may be refused within the call itself. No event would follow then, so the
    // test is skipped rather than left waiting.
    int rc = connectTo(s, unusedLoopbackPort());
    if (rc == win::SOCKET_ERROR && win::WSAGetLastError() == win::WSAECONNREFUSED)
        GTEST_SKIP() << "refused at once";
    ASSERT_TRUE(pump->until([&] { return count(s, win::FD_CONNECT) == 1; }));
    pump->settle();
    // The connect event must be the only one: a failed connection reports neither writability nor
    // a close.
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].error, win::WSAECONNREFUSED);
}

TEST_F(WinSockTest, AcceptEventsAndTheAcceptedSocketTakesOverTheSelection)
{
    win::SOCKET server = makeSocket();
    // The port stays 0, so the system picks a free one. getsockname then writes the real port back
    // into the same structure, which the clients use as their target.
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(win::bind(server, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_EQ(win::listen(server, 4), 0);
    int length = sizeof any;
    ASSERT_EQ(win::getsockname(server, reinterpret_cast<sockaddr*>(&any), &length), 0);
    // Read and write events are selected on the listening socket for the sake of the accepted
    // ones, which take over this selection.
    ASSERT_EQ(
        win::WSAAsyncSelect(server, window, kSocketMessage, win::FD_ACCEPT | win::FD_READ | win::FD_WRITE),
        0);

    int client1 = ::socket(AF_INET, SOCK_STREAM, 0);
    int client2 = ::socket(AF_INET, SOCK_STREAM, 0);
    // Both connects complete against the listen queue before anything is accepted, so two
    // connections are waiting when the first event comes.
    ASSERT_EQ(::connect(client1, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_EQ(::connect(client2, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_TRUE(pump->until([&] { return count(server, win::FD_ACCEPT) == 1; }));
    pump->settle();
    EXPECT_EQ(count(server, win::FD_ACCEPT), 1); // two wait, one event until accept is called
    win::SOCKET a = win::accept(server, nullptr, nullptr);
    ASSERT_NE(a, win::INVALID_SOCKET);
    // An accepted socket does not pass through makeSocket, so it is added by hand for TearDown to
    // close.
    opened.push_back(a);
    // The accept arms the event again for the second client, and the accepted socket gets its
    // write event without a selection call of its own.
    ASSERT_TRUE(
        pump->until([&] { return count(server, win::FD_ACCEPT) == 2 && count(a, win::FD_WRITE) == 1; }));
    ::close(client1);
    ::close(client2);
}

TEST_F(WinSockTest, HandlesAreNeverReusedForANewSocket)
{
    // The system gives the lowest free descriptor to the next socket, unless another thread of
    // the process (the pump's guard, starting up) takes it in between: then try again.
    win::SOCKET first{};
    win::SOCKET second{};
    int fd = -1;
    // Each second socket stays open until TearDown, while first is closed in every round. The loop
    // stops once the descriptor just freed has come back under the new handle.
    for (int tries = 0; tries < 8; ++tries) {
        first = win::socket(AF_INET, SOCK_STREAM, 0);
        fd = win::net::DescriptorOf(first);
        ASSERT_EQ(win::closesocket(first), 0);
        second = makeSocket();
        if (win::net::DescriptorOf(second) == fd)
            break;
    }
    ASSERT_EQ(win::net::DescriptorOf(second), fd); // the system reuses the descriptor...
    EXPECT_NE(second, first);                      // ...but the handle names the new socket only
    EXPECT_EQ(win::net::DescriptorOf(first), -1);
    char b;
    // The old handle must fail even though its former descriptor number is open again, or a stale
    // caller would read from the new socket.
    EXPECT_EQ(win::recv(first, &b, 1, 0), win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAENOTSOCK);
    EXPECT_EQ(win::closesocket(first), win::SOCKET_ERROR);
}

TEST_F(WinSockTest, SelectionKeepsTheSocketNonBlocking)
{
    win::SOCKET s = makeSocket();
    // Zero asks for blocking mode. That is allowed before the selection, but refused with
    // WSAEINVAL afterwards, because selected sockets must stay non-blocking.
    unsigned long on = 0;
    EXPECT_EQ(win::ioctlsocket(s, FIONBIO, &on), 0);
    ASSERT_EQ(win::WSAAsyncSelect(s, window, kSocketMessage, win::FD_READ), 0);
    EXPECT_EQ(win::ioctlsocket(s, FIONBIO, &on), win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAEINVAL);
    EXPECT_EQ(win::WSAAsyncSelect(s, nullptr, kSocketMessage, win::FD_READ), win::SOCKET_ERROR);
}

TEST_F(WinSockTest, BlockingSocketsServeWorkerThreads)
{
    LoopbackListener listener;
    std::string got;
    // The worker opens its own socket instead of using makeSocket, whose list has no lock. Without
    // a selection the socket blocks, so connect returns 0 only once the connection stands.
    std::thread worker([&] {
        win::SOCKET s = win::socket(AF_INET, SOCK_STREAM, 0);
        if (connectTo(s, listener.port()) != 0)
            return;
        win::send(s, "ping", 4, 0);
        char buffer[8];
        int n = win::recv(s, buffer, sizeof buffer, 0); // blocks until the reply
        if (n > 0)
            got.assign(buffer, size_t(n));
        win::closesocket(s);
    });
    PeerConnection peer = listener.accept();
    ASSERT_TRUE(peer.valid());
    // The peer's descriptor is non-blocking, so the test waits here for the bytes to arrive before
    // it takes them.
    pollfd p{peer.fd(), POLLIN, 0};
    ::poll(&p, 1, win::test::ScaledMs(10000));
    peer.poll();
    EXPECT_EQ(peer.received(), "ping");
    peer.send("pong");
    // got is written by the worker without a lock, so it may be read only after the join.
    worker.join();
    EXPECT_EQ(got, "pong");
}

TEST_F(WinSockTest, InjectedFaults)
{
    LoopbackListener listener;
    PeerConnection peer;
    win::SOCKET s = connected(listener, peer);
    win::net::Faults f;
    // The limit makes a 6-byte send report 2 bytes, as a partial send would, so callers can be
    // tested on sending the rest.
    f.sendLimit = 2;
    f.nextRecvError = win::WSAECONNABORTED;
    win::net::SetFaults(f);
    EXPECT_EQ(win::send(s, "abcdef", 6, 0), 2);
    char b[4];
    EXPECT_EQ(win::recv(s, b, 4, 0), win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAECONNABORTED);
    // SetFaults receives the whole set, so starting from an empty one drops the send limit before
    // the next fault is tried.
    f = {};
    f.nextSocketError = win::WSAEMFILE;
    win::net::SetFaults(f);
    EXPECT_EQ(win::socket(AF_INET, SOCK_STREAM, 0), win::INVALID_SOCKET);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAEMFILE);
    EXPECT_NE(win::socket(AF_INET, SOCK_STREAM, 0), win::INVALID_SOCKET); // one-shot
    // No room: the send would block, and writability is reported only once room is made.
    f = {};
    f.sendRoom = 0;
    win::net::SetFaults(f);
    // Lets events already due arrive first, so the count taken next is a stable base.
    pump->settle();
    int writes = count(s, win::FD_WRITE);
    EXPECT_EQ(win::send(s, "abc", 3, 0), win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAEWOULDBLOCK);
    pump->settle();
    EXPECT_EQ(count(s, win::FD_WRITE), writes);
    // Room for 2 bytes brings the write event back. The 3-byte send then takes 2, which uses the
    // room up, and the following 1-byte send fails.
    f.sendRoom = 2;
    win::net::SetFaults(f);
    ASSERT_TRUE(pump->until([&] { return count(s, win::FD_WRITE) == writes + 1; }));
    EXPECT_EQ(win::send(s, "abc", 3, 0), 2);
    EXPECT_EQ(win::send(s, "c", 1, 0), win::SOCKET_ERROR);
    f = {};
    f.blocking = true;
    win::net::SetFaults(f);
    EXPECT_TRUE(win::WSAIsBlocking());
}

TEST(WinSockErrors, ErrnoValuesMapToThePlatformCodes)
{
    struct Case
    {
        int error;
        int expected;
    };
    // Several errno values may share one code. EINPROGRESS maps to WSAEWOULDBLOCK like EAGAIN,
    // which is what a connect under way on a selected socket reports in the tests above.
    const Case cases[] = {
        {0, 0},
        {ECONNREFUSED, win::WSAECONNREFUSED},
        {ECONNRESET, win::WSAECONNRESET},
        {EPIPE, win::WSAECONNRESET},
        {EAGAIN, win::WSAEWOULDBLOCK},
        {EINPROGRESS, win::WSAEWOULDBLOCK},
        {ETIMEDOUT, win::WSAETIMEDOUT},
        {EHOSTUNREACH, win::WSAEHOSTUNREACH},
        {ENETUNREACH, win::WSAENETUNREACH},
        {EADDRINUSE, win::WSAEADDRINUSE},
        {EMFILE, win::WSAEMFILE},
        {ENOBUFS, win::WSAENOBUFS},
        {ENOTCONN, win::WSAENOTCONN},
        {ECONNABORTED, win::WSAECONNABORTED},
        {EACCES, win::WSAEACCES},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win::WSAErrorFromErrno(c.error), c.expected) << c.error;
}

TEST(WinSockStartup, VersionAndDescription)
{
    win::WSADATA data;
    // The low byte of the version is the major number and the high byte the minor one, so 0x0101
    // asks for 1.1 and 0x0001, refused below, for 1.0.
    EXPECT_EQ(win::WSAStartup(0x0101, &data), 0);
    EXPECT_EQ(data.wVersion, 0x0101);
    EXPECT_GT(data.iMaxSockets, 0);
    // The error is the return value itself, so the test does not go through WSAGetLastError.
    EXPECT_EQ(win::WSAStartup(0x0001, &data), win::WSAVERNOTSUPPORTED);
    EXPECT_EQ(win::WSACleanup(), 0);
}

} // namespace
