#pragma once
// Helpers for the channel tests: a rendezvous folder of each test's own (XDG_RUNTIME_DIR set to
// a fresh folder), windows that hand their messages to a function, a message loop that runs
// until a condition holds (ended by a timer, so a condition that never comes fails the test),
// a thread with a message loop of its own, and the helper program started as a second program.

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace win::test {

// ---- windows

using MessageFn = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

inline LRESULT FnProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* fn = reinterpret_cast<MessageFn*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (fn && *fn)
        return (*fn)(hwnd, message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A top-level window of the class (registered on first use) whose messages go to fn, which
// must outlive the window.
inline HWND MakeTopWindow(const char* className, const char* title, MessageFn* fn)
{
    WNDCLASS wc;
    wc.lpfnWndProc = FnProc;
    wc.lpszClassName = className;
    RegisterClass(&wc); // a second registration of the class fails harmlessly
    return CreateWindowEx(0, className, title, WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, fn);
}

// ---- message loops

inline void NoTimerProc(HWND, UINT, UINT_PTR, DWORD) {}

// Dispatches every message of the thread until pred holds; false when timeoutMs (on the
// platform clock) pass first.
inline bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 20000)
{
    uint64_t deadline = clock::NowMs() + timeoutMs;
    UINT_PTR timer = SetTimer(nullptr, 0, timeoutMs, NoTimerProc);
    bool ok = false;
    for (;;) {
        if (pred()) {
            ok = true;
            break;
        }
        MSG m;
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&m);
            continue;
        }
        if (clock::NowMs() >= deadline)
            break;
        WaitMessage();
    }
    KillTimer(nullptr, timer);
    return ok;
}

// A thread with a message loop; call() runs a function there and waits for it.
class UiThread
{
public:
    UiThread()
    {
        HANDLE ready = CreateEvent(TRUE, FALSE);
        m_thread = CreateThread(
            [this, ready] {
                static MessageFn runner = [](HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) -> LRESULT {
                    if (message != WM_USER + 77)
                        return DefWindowProc(hwnd, message, wParam, lParam);
                    auto* fn = reinterpret_cast<std::function<void()>*>(lParam);
                    (*fn)();
                    SetEvent(reinterpret_cast<HANDLE>(wParam));
                    return 0;
                };
                WNDCLASS wc;
                wc.lpfnWndProc = FnProc;
                wc.lpszClassName = "ZxIpcTestRunner";
                RegisterClass(&wc);
                m_runner = CreateWindowEx(0, "ZxIpcTestRunner", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          nullptr, &runner);
                SetEvent(ready);
                MSG m;
                while (GetMessage(&m, nullptr, 0, 0) > 0)
                    DispatchMessage(&m);
                return DWORD(0);
            },
            0, &m_id);
        WaitForSingleObject(ready, INFINITE);
        CloseHandle(ready);
    }
    ~UiThread()
    {
        PostThreadMessage(m_id, WM_QUIT, 0, 0);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    DWORD id() const { return m_id; }

    // Runs fn on the thread and waits until it has run (without dispatching here).
    void call(std::function<void()> fn)
    {
        HANDLE done = CreateEvent(TRUE, FALSE);
        PostMessage(m_runner, WM_USER + 77, reinterpret_cast<WPARAM>(done), reinterpret_cast<LPARAM>(&fn));
        WaitForSingleObject(done, INFINITE);
        CloseHandle(done);
    }

private:
    HANDLE m_thread = nullptr;
    DWORD m_id = 0;
    HWND m_runner = nullptr;
};

// ---- folders

inline std::string MakeTempFolder(const char* stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + ".XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

// Each test meets its programs in a rendezvous folder of its own.
class RendezvousFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_runtime.path().empty());
        ::setenv("XDG_RUNTIME_DIR", m_runtime.path().c_str(), 1);
    }

    void TearDown() override
    {
        for (HANDLE p : m_processes) {
            TerminateProcess(p, 1);
            WaitForSingleObject(p, INFINITE);
            CloseHandle(p);
        }
        m_processes.clear();
        clock::UseReal();
    }

    const std::string& runtime() const { return m_runtime.path(); }
    std::string folder() const { return m_runtime.path("vezivazod"); }

    struct Peer
    {
        HANDLE process = nullptr;
        DWORD pid = 0;
        int readFd = -1;   // the helper's report pipe
        std::string ready; // the first line it wrote
    };

    // Starts the helper program; waits (up to 20 s of real time) for its first report line.
    Peer startPeer(std::vector<std::string> args, bool waitReady = true)
    {
        Peer peer;
        int fds[2];
        if (::pipe(fds) != 0)
            return peer;
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        std::vector<std::string> argv{ZX_IPC_TEST_PEER, std::to_string(fds[1])};
        argv.insert(argv.end(), args.begin(), args.end());
        peer.process = SpawnProcess(argv, {}, &peer.pid);
        ::close(fds[1]);
        peer.readFd = fds[0];
        m_readFds.push_back(fds[0]);
        if (peer.process)
            m_processes.push_back(peer.process);
        if (waitReady)
            peer.ready = readLine(peer);
        return peer;
    }

    // The helper's next report line ("" when it ended or said nothing within 20 s).
    static std::string readLine(const Peer& peer, int timeoutMs = 20000)
    {
        std::string line;
        for (;;) {
            pollfd p{peer.readFd, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                return line;
            char c;
            if (::read(peer.readFd, &c, 1) != 1 || c == '\n')
                return line;
            line.push_back(c);
        }
    }

    // Waits for the helper to end (real time) and gives its exit code.
    static DWORD exitCodeOf(const Peer& peer)
    {
        if (WaitForSingleObject(peer.process, 20000) != WAIT_OBJECT_0)
            return STILL_ACTIVE;
        DWORD code = 0;
        GetExitCodeProcess(peer.process, &code);
        return code;
    }

    ~RendezvousFixture() override
    {
        for (int fd : m_readFds)
            ::close(fd);
    }

private:
    TempFolder m_runtime{"zxipc"};
    std::vector<HANDLE> m_processes;
    std::vector<int> m_readFds;
};

inline bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

} // namespace win::test
