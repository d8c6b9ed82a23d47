/*
 * Tests thread objects, both user-interface threads with a message loop and workers that run one
 * function. Control goes from creation through InitInstance, Run with its idle rounds, and
 * ExitInstance to the thread's exit code. Inbox collects the reports that other threads post,
 * ReportingThread signals from its destructor that it has deleted itself, and KeptThread outlives
 * its thread so that its records can be read. Set-up fields have to be filled before the thread
 * runs, and a test waits for an event or the thread handle before it relies on plain fields the
 * thread wrote.
 */
#include "platform/framework/CWinThread.h"

#include "platform/framework/CWnd.h"
#include "platform/framework/FrameworkMessages.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace win::fwtest {
namespace {
// Its own namespace: its helpers have the names other framework tests use for theirs.
namespace winthread {

class CWinThreadTest : public FrameworkTest
{
};

constexpr UINT kReport = WM_USER + 5;
constexpr UINT kEcho = WM_USER + 20;

// A message-only window that keeps (message, wParam) of what is posted to it.
class Inbox : public CWnd
{
public:
    std::vector<std::pair<UINT, WPARAM>> got;
    void OnReport(WPARAM w, LPARAM) { got.emplace_back(kReport, w); }
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CWnd::GetMessageMap(), {MapMessage(kReport, &Inbox::OnReport)});
        return &map;
    }
    bool Make() { return CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr); }
    // Pumps until n reports are in.
    void WaitFor(size_t n)
    {
        MSG m;
        // GetMessage blocks, so a missing report makes the test hang here instead of failing;
        // WM_QUIT or an error ends the wait early. The count is the total since the window was
        // made: after WaitFor(1), WaitFor(2) waits for one more.
        while (got.size() < n && GetMessage(&m, nullptr, 0, 0) > 0)
            DispatchMessage(&m);
    }
};

// A user-interface thread that reports to a window when it starts and echoes thread messages.
class ReportingThread : public CWinThread
{
    DECLARE_DYNCREATE(ReportingThread)

public:
    // InitInstance uses target and started without a null check, so both must be set while the
    // thread is still suspended.
    HWND target = nullptr;
    std::atomic<bool>* started = nullptr;
    // The object deletes itself, so this event is how its creator learns that it is gone.
    HANDLE deleted = nullptr;
    int exitAnswer = -1;

    ~ReportingThread() override
    {
        if (deleted)
            SetEvent(deleted);
    }
    BOOL InitInstance() override
    {
        *started = true;
        EXPECT_EQ(AfxGetThread(), this);
        EXPECT_EQ(m_nThreadID, GetCurrentThreadId());
        ::win::PostMessage(target, kReport, 1, 0);
        return TRUE;
    }
    int ExitInstance() override
    {
        exitAnswer = CWinThread::ExitInstance();
        return exitAnswer;
    }
    // The answer is w + 1: 41 comes back as 42, which cannot be mistaken for the start report's 1.
    void OnEcho(WPARAM w, LPARAM) { ::win::PostMessage(target, kReport, w + 1, 0); }
    const MessageMap* GetMessageMap() const override
    {
        // The echo message is posted to the thread and belongs to no window, so it needs a thread
        // entry.
        static const MessageMap map(CWinThread::GetMessageMap(),
                                    {MapThreadMessage(kEcho, &ReportingThread::OnEcho)});
        return &map;
    }
};
IMPLEMENT_DYNCREATE(ReportingThread, CWinThread)

TEST_F(CWinThreadTest, ThreadCreatedSuspendedRunsOnlyAfterResumeThenReportsAndEnds)
{
    RunOnThread([] {
        Inbox inbox;
        ASSERT_TRUE(inbox.Make());
        std::atomic<bool> started{false};
        HANDLE deleted = CreateEvent(TRUE, FALSE);
        auto* t = static_cast<ReportingThread*>(
            AfxBeginThread(RUNTIME_CLASS(ReportingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        ASSERT_NE(t, nullptr);
        t->target = inbox.m_hWnd;
        t->started = &started;
        t->deleted = deleted;
        // Copied now because the object may delete itself at any time after ResumeThread, while
        // the id is still needed for posting.
        DWORD id = t->m_nThreadID;
        ASSERT_NE(id, 0u);
        // Every thread is idle while the clock jumps, so a thread that could run has run by now.
        Sleep(1000);
        EXPECT_FALSE(started);

        t->ResumeThread(); // the object is the thread's own from here on
        inbox.WaitFor(1);
        EXPECT_TRUE(started);
        // Its queue exists from its start, so thread messages reach its table at once.
        ASSERT_TRUE(PostThreadMessage(id, kEcho, 41, 0));
        inbox.WaitFor(2);
        EXPECT_EQ(inbox.got, (std::vector<std::pair<UINT, WPARAM>>{{kReport, 1}, {kReport, 42}}));

        // Ends the loop from outside; the object then deletes itself and its destructor sets the
        // event awaited below.
        ASSERT_TRUE(PostThreadMessage(id, WM_QUIT, 9, 0));
        EXPECT_EQ(WaitForSingleObject(deleted, INFINITE), WAIT_OBJECT_0);
        CloseHandle(deleted);
    });
}

// Ends with WM_QUIT's code, and keeps its object so that the code can be read.
class KeptThread : public CWinThread
{
    DECLARE_DYNCREATE(KeptThread)

public:
    BOOL initAnswer = TRUE;
    bool ran = false;
    bool exited = false;
    int exitCode = 0;
    // Written on the object's own thread. A test reads it directly after that thread has ended,
    // and asks through kCountIdle while it runs.
    std::vector<LONG> idleCounts;
    HANDLE idleRoundDone = nullptr; // auto-reset: set at the end of each idle round
    std::vector<UINT> mainWindowSaw;
    bool withCaret = false;
    std::vector<UINT> taken; // every message the loop took

    static constexpr UINT kCountIdle = WM_USER + 77; // answers how often OnIdle ran so far

    // Its pointers lead into the enclosing KeptThread. InitInstance fills them before CreateEx,
    // because WindowProc already runs during creation.
    class MainWnd : public CWnd
    {
    public:
        std::vector<UINT>* log = nullptr;
        const std::vector<LONG>* idle = nullptr;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
        {
            if (m == WM_IDLEUPDATECMDUI)
                log->push_back(m);
            // A sent message is handled on the window's own thread, so this read cannot collide
            // with OnIdle adding a count.
            if (m == kCountIdle)
                return LRESULT(idle->size());
            return CWnd::WindowProc(m, w, l);
        }
    } mainWnd;

    // Tests keep this object on the stack, so the thread must not delete it at its end.
    KeptThread() { m_bAutoDelete = FALSE; }
    BOOL InitInstance() override
    {
        if (!initAnswer)
            return FALSE;
        mainWnd.log = &mainWindowSaw;
        mainWnd.idle = &idleCounts;
        // Visible: a hidden main window has no command states to show.
        if (!mainWnd.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = &mainWnd;
        // A caret belongs to the thread that creates it, so it has to be made here and not by the
        // test.
        if (withCaret && !(CreateCaret(mainWnd.m_hWnd, nullptr, 2, 10) && ShowCaret(mainWnd.m_hWnd)))
            return FALSE;
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        taken.push_back(msg->message);
        return CWinThread::PreTranslateMessage(msg);
    }
    int Run() override
    {
        ran = true;
        return CWinThread::Run();
    }
    BOOL OnIdle(LONG count) override
    {
        idleCounts.push_back(count);
        BOOL more = CWinThread::OnIdle(count);
        // The tests expect a round to be two calls, with counts 0 and 1. The event is set after
        // the base has run for count 1, so the round's work is done when the waiting test wakes.
        if (count == 1 && idleRoundDone)
            SetEvent(idleRoundDone);
        return more;
    }
    int ExitInstance() override
    {
        exited = true;
        CWinThread::ExitInstance();
        return exitCode;
    }
};
IMPLEMENT_DYNCREATE(KeptThread, CWinThread)

TEST_F(CWinThreadTest, FailedInitInstanceEndsWithExitInstanceAndNoLoop)
{
    RunOnThread([] {
        KeptThread t;
        t.initAnswer = FALSE;
        t.exitCode = 5;
        ASSERT_TRUE(t.CreateThread());
        ASSERT_EQ(WaitForSingleObject(t.m_hThread, INFINITE), WAIT_OBJECT_0);
        DWORD code = 0;
        GetExitCodeThread(t.m_hThread, &code);
        EXPECT_EQ(code, 5u);
        EXPECT_TRUE(t.exited);
        EXPECT_FALSE(t.ran);
    });
}

TEST_F(CWinThreadTest, IdleCountStartsAgainAfterEachMessageAndUpdatesTheMainWindow)
{
    RunOnThread([] {
        KeptThread t;
        t.idleRoundDone = CreateEvent(FALSE, FALSE);
        t.exitCode = 0;
        ASSERT_TRUE(t.CreateThread());
        // The first round must be over before the message is posted. Taken between counts 0 and 1,
        // the message would start the count again too early and give 0, 0, 1 instead of 0, 1, 0,
        // 1.
        ASSERT_EQ(WaitForSingleObject(t.idleRoundDone, INFINITE), WAIT_OBJECT_0);
        // This message has no handler in KeptThread; it only has to pass through the loop to set
        // the idle count back to 0.
        ASSERT_TRUE(PostThreadMessage(t.m_nThreadID, WM_USER + 1, 0, 0));
        ASSERT_EQ(WaitForSingleObject(t.idleRoundDone, INFINITE), WAIT_OBJECT_0);
        // WM_CLOSE destroys the thread's main window, which ends the thread's loop.
        ASSERT_TRUE(PostMessage(t.mainWnd.m_hWnd, WM_CLOSE, 0, 0));
        ASSERT_EQ(WaitForSingleObject(t.m_hThread, INFINITE), WAIT_OBJECT_0);
        CloseHandle(t.idleRoundDone);
        EXPECT_TRUE(t.exited);
        EXPECT_EQ(t.m_pMainWnd, nullptr);
        EXPECT_EQ(t.mainWnd.m_hWnd, nullptr);
        ASSERT_GE(t.idleCounts.size(), 4u);
        EXPECT_EQ(std::vector<LONG>(t.idleCounts.begin(), t.idleCounts.begin() + 4),
                  (std::vector<LONG>{0, 1, 0, 1}));
        // Once per idle round, at count 0.
        EXPECT_EQ(t.mainWindowSaw.size() * 2, t.idleCounts.size());
    });
}

// The caret's blink is no message for idle work: once a round is done, blinking does not
// start another.
TEST_F(CWinThreadTest, CaretBlinkDoesNotStartTheIdleRoundsAgain)
{
    RunOnThread([] {
        KeptThread t;
        t.withCaret = true;
        t.idleRoundDone = CreateEvent(FALSE, FALSE);
        ASSERT_TRUE(t.CreateThread());
        ASSERT_EQ(WaitForSingleObject(t.idleRoundDone, INFINITE), WAIT_OBJECT_0);
        Sleep(5 * GetCaretBlinkTime());
        EXPECT_EQ(SendMessage(t.mainWnd.m_hWnd, KeptThread::kCountIdle, 0, 0), 2);
        ASSERT_TRUE(PostMessage(t.mainWnd.m_hWnd, WM_CLOSE, 0, 0));
        ASSERT_EQ(WaitForSingleObject(t.m_hThread, INFINITE), WAIT_OBJECT_0);
        CloseHandle(t.idleRoundDone);
        // Shows that the blinks did pass through the loop; without this, the unchanged idle count
        // above would prove nothing. Five blink times were slept, and asking for four leaves room
        // for timing at the edges.
        EXPECT_GE(std::count(t.taken.begin(), t.taken.end(), detail::WM_SYSTIMER), 4);
    });
}

TEST_F(CWinThreadTest, QuitCodeBecomesTheThreadsExitCode)
{
    RunOnThread([] {
        struct QuitThread : KeptThread
        {
            // Goes past KeptThread's override, which would answer exitCode, so that the base can
            // pass on the 17 from WM_QUIT.
            int ExitInstance() override { return CWinThread::ExitInstance(); }
        } t;
        t.idleRoundDone = CreateEvent(FALSE, FALSE);
        ASSERT_TRUE(t.CreateThread());
        ASSERT_EQ(WaitForSingleObject(t.idleRoundDone, INFINITE), WAIT_OBJECT_0);
        CloseHandle(t.idleRoundDone);
        ASSERT_TRUE(PostThreadMessage(t.m_nThreadID, WM_QUIT, 17, 0));
        ASSERT_EQ(WaitForSingleObject(t.m_hThread, INFINITE), WAIT_OBJECT_0);
        DWORD code = 0;
        GetExitCodeThread(t.m_hThread, &code);
        EXPECT_EQ(code, 17u);
    });
}

struct WorkerParam
{
    HWND target;
    bool endEarly;
};

UINT WorkerBody(LPVOID p)
{
    auto* param = static_cast<WorkerParam*>(p);
    PostMessage(param->target, kReport, 7, 0);
    // AfxEndThread does not return, so an early end gives exit code 12 and 33 is never reached.
    // FALSE keeps the thread object, which the test still reads and then deletes.
    if (param->endEarly)
        AfxEndThread(12, FALSE);
    return 33;
}

TEST_F(CWinThreadTest, WorkerThreadPostsToAWindowAndEndsWithItsResult)
{
    for (bool endEarly : {false, true}) {
        RunOnThread([endEarly] {
            Inbox inbox;
            ASSERT_TRUE(inbox.Make());
            WorkerParam param{inbox.m_hWnd, endEarly};
            CWinThread* t = AfxBeginThread(WorkerBody, &param, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
            ASSERT_NE(t, nullptr);
            // Must be cleared before the thread runs: a worker may finish at once, and its object
            // would then be gone before the handle is used.
            t->m_bAutoDelete = FALSE;
            t->ResumeThread();
            inbox.WaitFor(1);
            EXPECT_EQ(inbox.got, (std::vector<std::pair<UINT, WPARAM>>{{kReport, 7}}));
            ASSERT_EQ(WaitForSingleObject(t->m_hThread, INFINITE), WAIT_OBJECT_0);
            DWORD code = 0;
            GetExitCodeThread(t->m_hThread, &code);
            EXPECT_EQ(code, endEarly ? 12u : 33u);
            // With automatic deletion off the test owns the object, and lets it go only after the
            // last use of its thread handle.
            delete t;
        });
    }
}

} // namespace winthread
} // namespace
} // namespace win::fwtest
