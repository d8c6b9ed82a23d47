/*
 * Turns termination signals and the display's quit request into a session-end dialogue with the
 * main window. The handler only writes a byte to a pipe, and the watching thread's message loop
 * reads it and calls AfxEndSession, so window code does not run inside a signal handler. The pipe
 * and handlers are shared by the watches and counted: the first sets them up, the last takes them
 * down.
 */
#include "platform/framework/SessionEnd.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/user/wm/QuitRequest.h"
#include "platform/user/core/WinUser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace win {
namespace {

// State::previous holds the former handlers in this order and must have the same length.
constexpr int kSignals[] = {SIGTERM, SIGHUP};

struct State
{
    std::mutex mutex;
    int users = 0;
    int readFd = -1;
    struct sigaction previous[2];
};

State& state()
{
    static State* s = new State;
    return *s;
}

// Written from the signal handler: only the descriptor, which stays open while handlers are in.
volatile sig_atomic_t g_writeFd = -1;

void OnSignal(int)
{
    // write may change errno, which the interrupted code could be about to read.
    int saved = errno;
    if (g_writeFd >= 0) {
        char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(g_writeFd, &byte, 1);
    }
    errno = saved;
}

// The display's quit request takes the signals' path.
void OnQuitRequest()
{
    OnSignal(SIGTERM);
}

void OnReady(int fd)
{
    // Empties the pipe until the non-blocking read fails, so three signals that arrived together
    // end the session once.
    char buf[64];
    bool any = false;
    while (::read(fd, buf, sizeof buf) > 0)
        any = true;
    if (any)
        AfxEndSession();
}

} // namespace

SessionEndWatch::SessionEndWatch()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.users == 0) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        s.readFd = fds[0];
        // Set before the handlers go in, so the first signal already finds the pipe.
        g_writeFd = fds[1];
        struct sigaction sa
        {
        };
        sa.sa_handler = &OnSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int i = 0; i < 2; ++i)
            ::sigaction(kSignals[i], &sa, &s.previous[i]);
        wm::SetQuitRequestHandler(&OnQuitRequest);
    }
    int fd = s.readFd;
    ++s.users;
    m_watching = detail::WatchFd(fd, POLLIN, [fd](short) { OnReady(fd); });
}

SessionEndWatch::~SessionEndWatch()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    // No user is counted when the pipe could not be made, so there is nothing to undo.
    if (s.users == 0)
        return;
    if (m_watching)
        detail::UnwatchFd(s.readFd);
    if (--s.users > 0)
        return;
    // The sources are disconnected before the pipe they write to is closed.
    wm::SetQuitRequestHandler(nullptr);
    for (int i = 0; i < 2; ++i)
        ::sigaction(kSignals[i], &s.previous[i], nullptr);
    int writeFd = g_writeFd;
    g_writeFd = -1;
    ::close(writeFd);
    ::close(s.readFd);
    s.readFd = -1;
}

BOOL AfxEndSession()
{
    CWinApp* app = AfxGetApp();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    HWND hWnd = main ? main->m_hWnd : nullptr;
    if (!::win::IsWindow(hWnd)) {
        ::win::PostQuitMessage(0);
        return TRUE;
    }
    // The window hears the outcome either way; a refusal sends WM_ENDSESSION with 0 and leaves the
    // loop running.
    BOOL ending = ::win::SendMessage(hWnd, WM_QUERYENDSESSION, 0, 0) ? TRUE : FALSE;
    ::win::SendMessage(hWnd, WM_ENDSESSION, WPARAM(ending), 0);
    if (ending)
        ::win::PostQuitMessage(0);
    return ending;
}

} // namespace win
