/*
 * Runs asynchronous sockets over the local machine and checks that their events arrive as calls on
 * the right object and thread. Events travel as messages to a window of the thread that selected
 * them, so nothing is reported until that thread pumps its queue; the tests therefore start an
 * operation and then pump until the logs show its outcome. The last test moves a connected socket
 * to a second thread while one of its events is still queued on the first.
 */
#include "platform/framework/CAsyncSocket.h"

#include "platform/framework/CWinThread.h"
#include "platform/framework/FrameworkMessages.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <atomic>
#include <string>
#include <vector>

namespace win::fwtest {
namespace {

class CAsyncSocketTest : public FrameworkTest
{
};

// Keeps each event it gets, with the thread it came on.
class LoggingSocket : public CAsyncSocket
{
public:
    std::vector<std::string> log;
    std::vector<DWORD> threads;
    std::string received;
    // Not owned. When set, an accept event takes the waiting connection into this socket, which
    // must outlive the listener's events.
    CAsyncSocket* acceptInto = nullptr;

    void note(const char* what, int error)
    {
        log.push_back(std::string(what) + " " + std::to_string(error));
        threads.push_back(GetCurrentThreadId());
    }
    void OnAccept(int e) override
    {
        note("accept", e);
        if (acceptInto) {
            EXPECT_TRUE(Accept(*acceptInto));
        }
    }
    void OnConnect(int e) override { note("connect", e); }
    void OnReceive(int e) override
    {
        note("receive", e);
        char buf[64];
        int n = Receive(buf, sizeof buf);
        if (n > 0)
            received.append(buf, size_t(n));
    }
    void OnClose(int e) override { note("close", e); }
};

// The condition is looked at before each wait, and GetMessage blocks without a time limit, so it
// has to become true through a message this thread receives. WM_QUIT or an error ends the loop as
// well.
void PumpUntil(const std::function<bool()>& done)
{
    MSG m;
    while (!done() && GetMessage(&m, nullptr, 0, 0) > 0)
        DispatchMessage(&m);
}

// The tests create their sockets with port 0, which lets the system pick a free one; this reads
// back which it was.
UINT ListeningPort(CAsyncSocket& s)
{
    std::string address;
    UINT port = 0;
    EXPECT_TRUE(s.GetSockName(address, port));
    return port;
}

TEST_F(CAsyncSocketTest, EventsReachTheObjectsOnTheirOwnThread)
{
    RunOnThread([] {
        ASSERT_TRUE(AfxSocketInit());
        LoggingSocket listener, server, client;
        listener.acceptInto = &server;
        ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ACCEPT, "127.0.0.1"));
        ASSERT_TRUE(listener.Listen());
        ASSERT_TRUE(client.Create(0, SOCK_STREAM, FD_CONNECT | FD_READ | FD_CLOSE));
        // The connection is made in the background, so FALSE with WSAEWOULDBLOCK is the normal
        // start and the outcome comes later through OnConnect.
        EXPECT_FALSE(client.Connect("127.0.0.1", ListeningPort(listener)));
        EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
        // The accept and connect events may come in either order, so both are waited for.
        PumpUntil([&] { return server.m_hSocket != INVALID_SOCKET && !client.log.empty(); });
        EXPECT_EQ(CAsyncSocket::FromHandle(server.m_hSocket), &server);
        // An accepted socket starts with the listener's choice of events, here FD_ACCEPT, so
        // reading and closing must be asked for.
        ASSERT_TRUE(server.AsyncSelect(FD_READ | FD_CLOSE));
        ASSERT_EQ(client.Send("ping", 4), 4);
        PumpUntil([&] { return server.received == "ping"; });
        server.Close();
        PumpUntil([&] { return client.log.size() >= 2; });

        EXPECT_EQ(listener.log, (std::vector<std::string>{"accept 0"}));
        EXPECT_EQ(client.log, (std::vector<std::string>{"connect 0", "close 0"}));
        // The server closed its own end, so only the client is told of the close.
        EXPECT_EQ(server.log, (std::vector<std::string>{"receive 0"}));
        for (auto* s : {&listener, &client, &server})
            for (DWORD t : s->threads)
                EXPECT_EQ(t, GetCurrentThreadId());
    });
}

TEST_F(CAsyncSocketTest, RefusedConnectionIsReportedByOnConnect)
{
    RunOnThread([] {
        ASSERT_TRUE(AfxSocketInit());
        UINT port;
        {
            // The system picks a port, and the socket gives it up at the end of this block without
            // ever listening, so connecting there is refused.
            CAsyncSocket unused;
            ASSERT_TRUE(unused.Create(0, SOCK_STREAM, 0, "127.0.0.1"));
            port = ListeningPort(unused);
        }
        LoggingSocket client;
        ASSERT_TRUE(client.Create(0, SOCK_STREAM, FD_CONNECT | FD_CLOSE));
        client.Connect("127.0.0.1", port);
        PumpUntil([&] { return !client.log.empty(); });
        EXPECT_EQ(client.log, (std::vector<std::string>{"connect " + std::to_string(WSAECONNREFUSED)}));
    });
}

// Attaches the socket it is given and ends once it has received something.
class ReceivingThread : public CWinThread
{
    DECLARE_DYNCREATE(ReceivingThread)

public:
    SOCKET handed = INVALID_SOCKET;
    std::string got;
    // The test reads what was received after the thread has ended and then deletes the object
    // itself, so it must not delete itself.
    ReceivingThread() { m_bAutoDelete = FALSE; }

    class Socket : public CAsyncSocket
    {
    public:
        ReceivingThread* owner = nullptr;
        void OnReceive(int) override
        {
            char buf[64];
            int n = Receive(buf, sizeof buf);
            if (n > 0) {
                owner->got.append(buf, size_t(n));
                // Ends this thread's message loop and so the thread, which the test waits for.
                PostQuitMessage(0);
            }
        }
    } socket;

    BOOL InitInstance() override
    {
        socket.owner = this;
        // Socket support is set up per thread, so it comes before Attach, which directs the
        // handle's events to this thread. If either fails, the thread ends without pumping
        // messages.
        return AfxSocketInit() && socket.Attach(handed, FD_READ | FD_CLOSE);
    }
};
IMPLEMENT_DYNCREATE(ReceivingThread, CWinThread)

TEST_F(CAsyncSocketTest, DetachedSocketsEventsGoToTheThreadThatAttachesIt)
{
    RunOnThread([] {
        ASSERT_TRUE(AfxSocketInit());
        LoggingSocket listener, server, client;
        listener.acceptInto = &server;
        ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ACCEPT, "127.0.0.1"));
        ASSERT_TRUE(listener.Listen());
        ASSERT_TRUE(client.Create(0, SOCK_STREAM, FD_CONNECT));
        client.Connect("127.0.0.1", ListeningPort(listener));
        PumpUntil([&] { return server.m_hSocket != INVALID_SOCKET && !client.log.empty(); });
        ASSERT_TRUE(server.AsyncSelect(FD_READ | FD_CLOSE));
        ASSERT_EQ(client.Send("handed", 6), 6);
        // Let the read event reach this thread's queue without taking it.
        HWND window = detail::SocketWindow();
        MSG m;
        while (!PeekMessage(&m, window, WM_SOCKET_NOTIFY, WM_SOCKET_NOTIFY, PM_NOREMOVE))
            WaitMessage();

        // Only the notice is queued on this thread; the six bytes are still unread in the socket,
        // so the next owner of the handle can receive them.
        SOCKET h = server.Detach();
        ASSERT_NE(h, INVALID_SOCKET);
        EXPECT_EQ(server.m_hSocket, INVALID_SOCKET);
        PumpPending();
        EXPECT_TRUE(server.log.empty()); // the queued event found no object here

        // The thread starts suspended so that the handle is in place before InitInstance attaches
        // it.
        auto* t = static_cast<ReceivingThread*>(
            AfxBeginThread(RUNTIME_CLASS(ReceivingThread), 0, 0, CREATE_SUSPENDED));
        ASSERT_NE(t, nullptr);
        t->handed = h;
        t->ResumeThread();
        ASSERT_EQ(WaitForSingleObject(t->m_hThread, INFINITE), WAIT_OBJECT_0);
        EXPECT_EQ(t->got, "handed");
        delete t;
        PumpPending();
        EXPECT_TRUE(server.log.empty());
    });
}

} // namespace
} // namespace win::fwtest
