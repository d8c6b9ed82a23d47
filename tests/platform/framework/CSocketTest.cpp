/*
 * Tests blocking socket calls over the loopback address and checks that a thread waiting in one
 * still answers messages. In the first test an acceptor hands a connection to a peer thread, whose
 * large send cannot finish until a client thread is allowed to read; a message window collects the
 * peer's reports. The second test ends a waiting receive by a cancel and then by the other side's
 * close.
 */
#include "platform/framework/CSocket.h"

#include "platform/framework/CWinThread.h"
#include "platform/framework/CWnd.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <string>
#include <vector>

namespace win::fwtest {
namespace {

class CSocketTest : public FrameworkTest
{
};

constexpr UINT kSending = WM_USER + 31;
constexpr UINT kAsk = WM_USER + 32;
constexpr UINT kSent = WM_USER + 33;
// 32 << 20 is 33,554,432 bytes.
constexpr int kBigSend = 32 << 20; // more than the loopback buffers hold, so the send must wait

// Keeps what is posted to it.
class Inbox : public CWnd
{
public:
    // Entries are not removed, so a message that came early is still found by a later WaitFor.
    std::vector<std::pair<UINT, WPARAM>> got;
    void OnAny(WPARAM w, LPARAM) { got.emplace_back(GetCurrentMessage()->message, w); }
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CWnd::GetMessageMap(),
                                    {MapMessage(kSending, &Inbox::OnAny), MapMessage(kSent, &Inbox::OnAny)});
        return &map;
    }
    // A message-only window is never shown but receives posted messages like any other.
    bool Make() { return CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr); }
    // Looks through what has arrived, then dispatches one more message and looks again. The accept
    // notification is handled in this loop too, so the connection is taken while the test waits.
    // Returns 0 if the loop ends first.
    WPARAM WaitFor(UINT message)
    {
        MSG m;
        for (;;) {
            for (auto& [msg, w] : got)
                if (msg == message)
                    return w;
            if (GetMessage(&m, nullptr, 0, 0) <= 0)
                return 0;
            DispatchMessage(&m);
        }
    }
};

// The thread that takes the accepted connection over: it attaches the socket, reads the
// request and answers with one large blocking send.
class PeerThread : public CWinThread
{
    DECLARE_DYNCREATE(PeerThread)

public:
    // Filled in, like report, by the acceptor while the thread is still suspended.
    SOCKET handed = INVALID_SOCKET;
    HWND report = nullptr;
    std::string request;

    class Socket : public CSocket
    {
    public:
        PeerThread* owner = nullptr;
        void OnReceive(int) override { owner->OnData(); }
    } socket;

    // A window of this thread that another thread asks while the send waits.
    class Probe : public CWnd
    {
    public:
        CSocket* socket = nullptr;
        // Runs on the peer thread. 1 means that it was called from within a waiting socket call, 2
        // that no call was waiting.
        LRESULT OnAsk(WPARAM, LPARAM) { return socket->IsBlocking() ? 1 : 2; }
        const MessageMap* GetMessageMap() const override
        {
            static const MessageMap map(CWnd::GetMessageMap(), {MapMessage(kAsk, &Probe::OnAsk)});
            return &map;
        }
    } probe;

    BOOL InitInstance() override
    {
        socket.owner = this;
        probe.socket = &socket;
        if (!AfxSocketInit() || !probe.CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr))
            return FALSE;
        // Attached here, on the new thread, so that the socket's notifications arrive on this
        // thread and not on the one that accepted.
        return socket.Attach(handed);
    }

    void OnData()
    {
        char buf[16];
        int n = socket.Receive(buf, sizeof buf);
        if (n <= 0)
            return;
        request.append(buf, size_t(n));
        // The request may come in pieces, such as "hel" and "lo"; nothing happens until it is
        // complete.
        if (request != "hello")
            return;
        // Posted before the send, which does not return until the client reads; it hands the test
        // the window to ask.
        PostMessage(report, kSending, WPARAM(probe.m_hWnd), 0);
        std::vector<char> big(kBigSend, 'z');
        int sent = socket.Send(big.data(), kBigSend);
        PostMessage(report, kSent, WPARAM(sent), 0);
        PostQuitMessage(0);
    }
};
IMPLEMENT_DYNCREATE(PeerThread, CWinThread)

// Accepts on the user-interface thread and hands each connection to a new PeerThread.
class Acceptor : public CAsyncSocket
{
public:
    HWND report = nullptr;
    PeerThread* peer = nullptr; // kept, so the test can wait for its end before the process exits
    void OnAccept(int) override
    {
        // A temporary owner: Detach below takes the handle out, so the destructor does not close
        // the connection.
        CSocket accepted;
        ASSERT_TRUE(Accept(accepted));
        // Suspended, so that the fields below are set before InitInstance reads them.
        auto* t = static_cast<PeerThread*>(AfxBeginThread(RUNTIME_CLASS(PeerThread), 0, 0, CREATE_SUSPENDED));
        ASSERT_NE(t, nullptr);
        // Keeps the object alive after the thread ends, for the test to wait on its handle and
        // delete it.
        t->m_bAutoDelete = FALSE;
        peer = t;
        t->handed = accepted.Detach();
        t->report = report;
        t->ResumeThread();
    }
};

// Shared without a lock: the test reads the results after it has waited for the client thread to
// end.
struct ClientParam
{
    UINT port = 0;
    HANDLE mayRead = nullptr;
    long long received = 0;
    bool connected = false;
};

// The exit code names the step that failed: 1 start-up, 2 connecting, 3 sending; 0 means it ran
// through.
UINT ClientBody(LPVOID p)
{
    auto* param = static_cast<ClientParam*>(p);
    if (!AfxSocketInit())
        return 1;
    CSocket c;
    if (!c.Create() || !c.Connect("127.0.0.1", param->port))
        return 2;
    param->connected = true;
    if (c.Send("hello", 5) != 5)
        return 3;
    // Leaves the peer's data unread, which is what keeps its send waiting.
    WaitForSingleObject(param->mayRead, INFINITE);
    std::vector<char> buf(1 << 16);
    for (;;) {
        int n = c.Receive(buf.data(), int(buf.size()));
        if (n <= 0)
            break;
        param->received += n;
        // Stops at the full count and need not wait for the peer to close.
        if (param->received == kBigSend)
            break;
    }
    return 0;
}

TEST_F(CSocketTest, AcceptedSocketHandedToAThreadAnswersWithABlockingSendThatKeepsMessagesFlowing)
{
    RunOnThread([] {
        ASSERT_TRUE(AfxSocketInit());
        Inbox inbox;
        ASSERT_TRUE(inbox.Make());
        Acceptor acceptor;
        acceptor.report = inbox.m_hWnd;
        // Port 0 lets the system choose a free one; GetSockName below tells the client which.
        ASSERT_TRUE(acceptor.Create(0, SOCK_STREAM, FD_ACCEPT, "127.0.0.1"));
        ASSERT_TRUE(acceptor.Listen());
        ClientParam param;
        std::string address;
        ASSERT_TRUE(acceptor.GetSockName(address, param.port));
        // Manual reset and not signalled at first.
        param.mayRead = CreateEvent(TRUE, FALSE);
        CWinThread* client = AfxBeginThread(ClientBody, &param, 0, 0, CREATE_SUSPENDED);
        ASSERT_NE(client, nullptr);
        client->m_bAutoDelete = FALSE;
        client->ResumeThread();

        auto probe = reinterpret_cast<HWND>(inbox.WaitFor(kSending));
        ASSERT_NE(probe, nullptr);
        // The peer's send waits for the client, which does not read yet; the peer still
        // answers what other threads send to its windows.
        EXPECT_EQ(SendMessage(probe, kAsk, 0, 0), 1);
        SetEvent(param.mayRead);
        EXPECT_EQ(int(inbox.WaitFor(kSent)), kBigSend);

        // The thread must have ended before its exit code and counters are read and its object is
        // deleted.
        ASSERT_EQ(WaitForSingleObject(client->m_hThread, INFINITE), WAIT_OBJECT_0);
        DWORD code = 99;
        GetExitCodeThread(client->m_hThread, &code);
        EXPECT_EQ(code, 0u);
        EXPECT_TRUE(param.connected);
        EXPECT_EQ(param.received, kBigSend);
        delete client;
        ASSERT_NE(acceptor.peer, nullptr);
        ASSERT_EQ(WaitForSingleObject(acceptor.peer->m_hThread, INFINITE), WAIT_OBJECT_0);
        delete acceptor.peer;
        CloseHandle(param.mayRead);
    });
}

TEST_F(CSocketTest, BlockingCallEndsWhenCancelledOrWhenThePeerCloses)
{
    RunOnThread([] {
        ASSERT_TRUE(AfxSocketInit());
        CSocket listener, server, client;
        ASSERT_TRUE(listener.Create(0, SOCK_STREAM, "127.0.0.1"));
        ASSERT_TRUE(listener.Listen());
        std::string address;
        UINT port = 0;
        ASSERT_TRUE(listener.GetSockName(address, port));
        ASSERT_TRUE(client.Create());
        client.CAsyncSocket::Connect("127.0.0.1", port); // not waiting: the accept below waits
        ASSERT_TRUE(listener.Accept(server));

        // The cancel comes from a message that another thread sends while the receive waits.
        class Canceller : public CWnd
        {
        public:
            CSocket* target = nullptr;
            LRESULT OnCancel(WPARAM, LPARAM)
            {
                target->CancelBlockingCall();
                return 1;
            }
            const MessageMap* GetMessageMap() const override
            {
                static const MessageMap map(CWnd::GetMessageMap(),
                                            {MapMessage(WM_USER + 50, &Canceller::OnCancel)});
                return &map;
            }
        } canceller;
        canceller.target = &server;
        ASSERT_TRUE(canceller.CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
        // The helper thread gets the plain handle and does not touch the window object.
        HWND hCanceller = canceller.m_hWnd;
        // The message cannot be handled until this thread waits in Receive and serves its windows,
        // so the cancel cannot come too early.
        HANDLE helper = CreateThread(
            [hCanceller] { return DWORD(SendMessage(hCanceller, WM_USER + 50, 0, 0)); }, 0, nullptr);
        char buf[8];
        EXPECT_EQ(server.Receive(buf, sizeof buf), SOCKET_ERROR);
        // WSAEINTR tells a cancelled call from a network error.
        EXPECT_EQ(WSAGetLastError(), WSAEINTR);
        EXPECT_FALSE(server.IsBlocking());
        WaitForSingleObject(helper, INFINITE);
        CloseHandle(helper);

        // The peer's close ends the next wait with 0 bytes.
        client.Close();
        // 0 means an orderly close, unlike SOCKET_ERROR; it also shows that the socket is still
        // usable after the cancel.
        EXPECT_EQ(server.Receive(buf, sizeof buf), 0);
    });
}

} // namespace
} // namespace win::fwtest
