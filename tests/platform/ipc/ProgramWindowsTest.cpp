// Windows found and messages sent across programs: this test program and the helper program.

#include "platform/ipc/ChannelSocket.h"
#include "platform/ipc/IpcHost.h"
#include "platform/ipc/Rendezvous.h"
#include "testing/support/Deadline.h"
#include "tests/platform/ipc/IpcPeerProtocol.h"
#include "tests/platform/ipc/IpcTestSupport.h"

#include <unistd.h>

#include <cstring>

namespace win::test {
namespace {

constexpr const char* kTestClass = "ZxIpcTestMain";
constexpr const char* kPeerClass = "ZxIpcPeerWindow";

// This program's published window; records what reaches it.
class ProgramWindowsTest : public RendezvousFixture
{
protected:
    void SetUp() override
    {
        RendezvousFixture::SetUp();
        m_fn = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == WM_COPYDATA) {
                auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lParam);
                received.emplace_back(static_cast<const char*>(cds->lpData), cds->cbData);
                senders.push_back(reinterpret_cast<HWND>(wParam));
                return 77;
            }
            if (message >= WM_USER)
                posted.push_back({message, wParam, lParam});
            return DefWindowProc(hwnd, message, wParam, lParam);
        };
        m_window = MakeTopWindow(kTestClass, "Test Main", &m_fn);
        ASSERT_NE(m_window, nullptr);
        ASSERT_TRUE(PublishProgramWindow(m_window)) << ipc::GetChannelError();
    }

    void TearDown() override
    {
        DestroyWindow(m_window);
        ipc::SetWindowRequestHandler(nullptr);
        RendezvousFixture::TearDown();
    }

    Peer startWindowPeer(const char* title = "Peer Title")
    {
        Peer p = startPeer({"window", kPeerClass, title, kTestClass});
        EXPECT_EQ(p.ready, "ready");
        return p;
    }

    bool waitForPost(UINT message)
    {
        return PumpUntil([&] {
            return std::any_of(posted.begin(), posted.end(),
                               [&](const Posted& p) { return p.message == message; });
        });
    }

    struct Posted
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    LRESULT sendCopy(HWND to, ULONG_PTR code, const void* bytes, DWORD size, UINT timeout = 20000,
                     LRESULT* ok = nullptr)
    {
        COPYDATASTRUCT cds;
        cds.dwData = code;
        cds.cbData = size;
        cds.lpData = const_cast<void*>(bytes);
        DWORD_PTR result = 0;
        LRESULT r = SendProgramMessageTimeout(to, WM_COPYDATA, reinterpret_cast<WPARAM>(m_window),
                                              reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, timeout, &result);
        if (ok)
            *ok = r;
        return static_cast<LRESULT>(result);
    }

    HWND m_window = nullptr;
    MessageFn m_fn;
    std::vector<std::string> received;
    std::vector<HWND> senders;
    std::vector<Posted> posted;
};

TEST_F(ProgramWindowsTest, WindowsOfAnotherProgramAreFoundByClassTitleAndProcess)
{
    Peer peer = startWindowPeer();

    HWND byClass = FindProgramWindow(kPeerClass, nullptr);
    ASSERT_NE(byClass, nullptr);
    EXPECT_TRUE(IsWindow(byClass)); // a handle of this process for a live window elsewhere
    EXPECT_EQ(GetProgramWindowProcessId(byClass), peer.pid);

    struct Case
    {
        const char* className;
        const char* title;
        bool found;
    };
    const Case cases[] = {
        {"zxipcpeerwindow", nullptr, true}, {kPeerClass, "peer title", true}, {nullptr, "Peer Title", true},
        {kPeerClass, "Other", false},       {"ZxIpcNone", nullptr, false},
    };
    for (const Case& c : cases) {
        HWND h = FindProgramWindow(c.className, c.title);
        EXPECT_EQ(h, c.found ? byClass : nullptr)
            << (c.className ? c.className : "-") << " / " << (c.title ? c.title : "-");
    }
    EXPECT_EQ(FindProgramWindowOfProcess(peer.pid), byClass);
    // This program's own windows come first and stay its own handles.
    EXPECT_EQ(FindProgramWindow(kTestClass, nullptr), m_window);
    EXPECT_EQ(FindProgramWindowOfProcess(static_cast<DWORD>(::getpid())), m_window);
    EXPECT_EQ(GetProgramWindowProcessId(m_window), static_cast<DWORD>(::getpid()));
}

TEST_F(ProgramWindowsTest, OnlyLiveTopLevelWindowsOfThisProgramArePublished)
{
    Peer peer = startWindowPeer();
    HWND remote = FindProgramWindow(kPeerClass, nullptr);
    ASSERT_NE(remote, nullptr);
    MessageFn quiet;
    HWND child = CreateWindowEx(0, kTestClass, "", WS_CHILD, 0, 0, 1, 1, m_window, nullptr, nullptr, &quiet);
    ASSERT_NE(child, nullptr);
    HWND gone = MakeTopWindow(kTestClass, "", &quiet);
    DestroyWindow(gone);
    for (HWND h : {HWND(nullptr), remote, child, gone}) {
        SetLastError(0);
        EXPECT_FALSE(PublishProgramWindow(h));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    DestroyWindow(child);
}

TEST_F(ProgramWindowsTest, CopyDataReachesTheOtherProgramWithTheReplyAndAHiddenZero)
{
    Peer peer = startWindowPeer();
    HWND h = FindProgramWindow(kPeerClass, nullptr);
    ASSERT_NE(h, nullptr);

    // The helper answers strlen(block) + 1000 * cbData + 1000000 * dwData: strlen stops at the
    // zero the channel adds after the bytes, or at a zero inside them.
    std::string big(kMaxCopyDataBytes, 'x');
    struct Case
    {
        const char* what;
        ULONG_PTR code;
        std::string bytes;
    };
    const Case cases[] = {
        {"text without its zero", 1, "host\nuser@buddy\npassword\n"},
        {"text with its zero counted", 2, std::string("nick\0", 5)},
        {"a zero inside", 3, std::string("ab\0cd", 5)},
        {"empty", 0x600, ""},
        {"the largest block", 4, big},
    };
    for (const Case& c : cases) {
        size_t len = std::strlen(c.bytes.c_str());
        LRESULT expected = static_cast<LRESULT>(len + 1000 * c.bytes.size() + 1000000 * c.code);
        LRESULT ok = 0;
        EXPECT_EQ(sendCopy(h, c.code, c.bytes.data(), static_cast<DWORD>(c.bytes.size()), 20000, &ok),
                  expected)
            << c.what;
        EXPECT_EQ(ok, 1) << c.what;
    }

    // One byte more than a message may carry is refused before anything travels.
    std::string tooBig(kMaxCopyDataBytes + 1, 'x');
    LRESULT ok = 1;
    sendCopy(h, 5, tooBig.data(), static_cast<DWORD>(tooBig.size()), 20000, &ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// The helper sleeps on one code. On the virtual clock this program's wait ends as soon as it has
// nothing else to do; it publishes no window here, so no channel thread of its own waits on the
// real clock.
class ProgramWindowsTimeOutTest : public RendezvousFixture
{
};

TEST_F(ProgramWindowsTimeOutTest, ASendThatOutlastsItsTimeOutGivesZero)
{
    Peer peer = startPeer({"window", kPeerClass, "", kTestClass});
    ASSERT_EQ(peer.ready, "ready");
    HWND h = FindProgramWindow(kPeerClass, nullptr);
    ASSERT_NE(h, nullptr);
    clock::UseVirtual();
    // A listener left by an earlier test of this process would wait on the real clock; moving
    // to this test's folder restarts it on the virtual one.
    ipc::IpcHost::Get().ensureListening();
    COPYDATASTRUCT cds;
    cds.dwData = kSlowCode;
    EXPECT_EQ(SendProgramMessage(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 0);
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    uint64_t before = clock::NowMs();
    DWORD_PTR result = 5;
    EXPECT_EQ(SendProgramMessageTimeout(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 300,
                                        &result),
              0);
    EXPECT_EQ(result, 0u);
    EXPECT_GE(clock::NowMs() - before, 300u);
}

TEST_F(ProgramWindowsTest, TwoProgramsSendingToEachOtherAtOnceBothComplete)
{
    Peer peer = startWindowPeer();
    HWND h = FindProgramWindow(kPeerClass, nullptr);
    ASSERT_NE(h, nullptr);
    // The helper starts its send to this window when it takes the post; this window's send to
    // the helper leaves at the same time. Each side answers the other while it waits.
    ASSERT_TRUE(PostProgramMessage(h, kCallBack, 0, 0));
    EXPECT_EQ(sendCopy(h, 1, "ping", 4), LRESULT(4 + 4000 + 1000000));
    ASSERT_TRUE(waitForPost(kCallBackResult));
    auto it = std::find_if(posted.begin(), posted.end(),
                           [](const Posted& p) { return p.message == kCallBackResult; });
    EXPECT_EQ(it->wParam, 77u);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], "pong");
    // The sender comes as a handle of this program for the helper's window.
    EXPECT_EQ(senders[0], h);
}

TEST_F(ProgramWindowsTest, PostsTravelAndMessagesThatCouldCarryPointersDoNot)
{
    Peer peer = startWindowPeer();
    HWND h = FindProgramWindow(kPeerClass, nullptr);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(PostProgramMessage(h, kEcho, 41, -7));
    ASSERT_TRUE(waitForPost(kEcho));
    EXPECT_EQ(posted.back().wParam, 42u);
    EXPECT_EQ(posted.back().lParam, -7);

    struct Case
    {
        UINT message;
        DWORD error;
    };
    const Case refused[] = {{WM_COPYDATA, ERROR_INVALID_PARAMETER},
                            {WM_SETTEXT, ERROR_ACCESS_DENIED},
                            {WM_CREATE, ERROR_ACCESS_DENIED}};
    for (const Case& c : refused) {
        SetLastError(0);
        EXPECT_FALSE(PostProgramMessage(h, c.message, 0, 0)) << c.message;
        EXPECT_EQ(GetLastError(), c.error) << c.message;
    }
    SetLastError(0);
    EXPECT_EQ(SendProgramMessage(h, WM_SETTEXT, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(ProgramWindowsTest, RestoreAndForegroundRequestsReachTheOwningProgram)
{
    Peer peer = startWindowPeer();
    HWND h = FindProgramWindow(kPeerClass, nullptr);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(RestoreProgramWindow(h));
    ASSERT_TRUE(SetForegroundProgramWindow(h));
    ASSERT_TRUE(PumpUntil([&] {
        return std::count_if(posted.begin(), posted.end(),
                             [](const Posted& p) { return p.message == kRequestSeen; }) == 2;
    }));
    std::vector<WPARAM> seen;
    for (const Posted& p : posted)
        if (p.message == kRequestSeen)
            seen.push_back(p.wParam);
    EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2}));

    // This program's own windows are handled here.
    std::vector<std::pair<HWND, ipc::WindowRequest>> local;
    ipc::SetWindowRequestHandler([&](HWND w, ipc::WindowRequest r) {
        local.emplace_back(w, r);
        return TRUE;
    });
    EXPECT_TRUE(RestoreProgramWindow(m_window));
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].first, m_window);
    EXPECT_EQ(local[0].second, ipc::WindowRequest::Restore);
}

TEST_F(ProgramWindowsTest, ASecondCopyFindsTheFirstAndAsksItToRestore)
{
    std::vector<std::pair<HWND, ipc::WindowRequest>> requests;
    std::mutex mutex;
    ipc::SetWindowRequestHandler([&](HWND w, ipc::WindowRequest r) {
        std::lock_guard lock(mutex);
        requests.emplace_back(w, r);
        return TRUE;
    });
    Peer second = startPeer({"single", kTestClass}, false);
    EXPECT_EQ(exitCodeOf(second), 3u);
    std::lock_guard lock(mutex);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, m_window);
    EXPECT_EQ(requests[0].second, ipc::WindowRequest::Restore);
}

// The message core hands another program's window to this library, so the plain names reach it.
TEST_F(ProgramWindowsTest, PlainWindowCallsReachAnotherProgramsWindow)
{
    Peer peer = startWindowPeer();
    HWND h = FindWindow(kPeerClass, "Peer Title");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h, FindProgramWindow(kPeerClass, nullptr));
    EXPECT_TRUE(IsWindow(h));
    EXPECT_EQ(FindWindow(kTestClass, nullptr), m_window); // this program's own window first
    EXPECT_EQ(FindWindow("ZxIpcNone", nullptr), nullptr);

    char text[] = "hello";
    COPYDATASTRUCT cds;
    cds.dwData = 7;
    cds.cbData = 5;
    cds.lpData = text;
    const LRESULT expected = 5 + 5 * 1000 + 7 * 1000000;
    EXPECT_EQ(SendMessage(h, WM_COPYDATA, reinterpret_cast<WPARAM>(m_window), reinterpret_cast<LPARAM>(&cds)),
              expected);
    DWORD_PTR result = 0;
    EXPECT_EQ(SendMessageTimeout(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 20000, &result),
              1);
    EXPECT_EQ(result, static_cast<DWORD_PTR>(expected));
    ASSERT_TRUE(PostMessage(h, kEcho, 41, -7));
    ASSERT_TRUE(waitForPost(kEcho));
    EXPECT_EQ(posted.back().wParam, 42u);
    SetLastError(0);
    EXPECT_FALSE(PostMessage(h, WM_SETTEXT, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    // Not checked: the helper may end before its answer to the post leaves.
    PostMessage(h, WM_CLOSE, 0, 0);
    ASSERT_EQ(exitCodeOf(peer), 0u);
    EXPECT_FALSE(IsWindow(h));
    SetLastError(0);
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
}

TEST_F(ProgramWindowsTest, ASecondStartHandsItsTextOverWithThePlainNames)
{
    Peer second = startPeer({"hand-over", kTestClass, "zx://Place/Lobby"}, false);
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0], "zx://Place/Lobby");
    EXPECT_EQ(exitCodeOf(second), 3u);
    EXPECT_EQ(readLine(second), "answer 77");
}

// A program busy past a second start's time-out (still starting up, say) takes the hand-over
// later: the second start has given up with 0 by then, and the message, still queued, brings its
// whole block.
TEST_F(ProgramWindowsTest, AHandOverTakenAfterTheSenderGaveUpStillArrivesWhole)
{
    const std::string text = "zx://Place/Lobby?" + std::string(300, 'x');
    Peer second = startPeer({"hand-over", kTestClass, text}, false);
    // This thread takes no message before the send has timed out.
    EXPECT_EQ(readLine(second), "answer 0");
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0], text);
    EXPECT_EQ(exitCodeOf(second), 3u);
}

TEST_F(ProgramWindowsTest, TheSocketOfAProgramThatDiedIsCleaned)
{
    Peer peer = startWindowPeer();
    HWND h = FindProgramWindow(kPeerClass, nullptr);
    ASSERT_NE(h, nullptr);
    std::string socket = ipc::Rendezvous::SocketPath(folder(), peer.pid);
    ASSERT_TRUE(std::filesystem::exists(socket));

    TerminateProcess(peer.process, 9);
    ASSERT_EQ(WaitForSingleObject(peer.process, win::test::ScaledMs(20000)), WAIT_OBJECT_0);
    EXPECT_TRUE(std::filesystem::exists(socket)); // killed: it could not clean up

    EXPECT_EQ(FindProgramWindow(kPeerClass, nullptr), nullptr);
    EXPECT_FALSE(std::filesystem::exists(socket));
    EXPECT_EQ(SendProgramMessage(h, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(FindProgramWindowOfProcess(peer.pid), nullptr);
}

TEST_F(ProgramWindowsTest, OnlyPublishedWindowsAreReachable)
{
    Peer peer = startWindowPeer();
    // A peer names a window of this program that was never published.
    MessageFn quiet;
    HWND hidden = MakeTopWindow("ZxIpcHidden", "", &quiet);
    for (ipc::MessageKind kind : {ipc::MessageKind::Send, ipc::MessageKind::Post}) {
        ipc::ChannelSocket s = ipc::ChannelSocket::Connect(folder(), static_cast<DWORD>(::getpid()), nullptr);
        ASSERT_TRUE(s.valid());
        ipc::ChannelMessage m;
        m.kind = kind;
        m.window = reinterpret_cast<uintptr_t>(hidden);
        m.message = WM_USER;
        m.timeoutMs = 1000;
        ipc::ChannelMessage answer;
        ASSERT_TRUE(s.writeMessage(m, clock::NowMs() + 5000));
        ASSERT_EQ(s.readMessage(answer, clock::NowMs() + 5000), ipc::ChannelSocket::ReadResult::Message);
        EXPECT_EQ(answer.status, ipc::ChannelStatus::NoWindow);
    }
    DestroyWindow(hidden);
}

TEST_F(ProgramWindowsTest, AWindowOfThisProgramGetsTheSameCopyAsFromAnother)
{
    std::string bytes = "xyz!";
    std::string seen;
    const void* block = nullptr;
    MessageFn fn = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message != WM_COPYDATA)
            return DefWindowProc(hwnd, message, wParam, lParam);
        auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lParam);
        block = cds->lpData;
        seen = static_cast<const char*>(cds->lpData); // ends at the hidden zero
        return 1;
    };
    HWND local = MakeTopWindow("ZxIpcLocal", "", &fn);
    ASSERT_NE(local, nullptr);
    COPYDATASTRUCT cds;
    cds.cbData = 3;
    cds.lpData = bytes.data();
    EXPECT_EQ(SendProgramMessage(local, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 1);
    EXPECT_EQ(seen, "xyz");
    EXPECT_NE(block, bytes.data());
    DestroyWindow(local);
}

} // namespace
} // namespace win::test
