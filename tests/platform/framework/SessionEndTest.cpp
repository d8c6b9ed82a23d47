#include "platform/framework/SessionEnd.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/user/wm/QuitRequest.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <signal.h>

#include <vector>

namespace win::fwtest {
namespace {
// Its own namespace: its helpers have the names other framework tests use for theirs.
namespace sessionend {

class SessionEndTest : public FrameworkTest
{
};

// A main window that refuses the first end of the session and raises another when told that
// the session goes on.
class SessionWnd : public CWnd
{
public:
    std::vector<std::pair<UINT, WPARAM>> seen;
    int refusals = 0;

    BOOL OnQueryEndSession() override
    {
        seen.emplace_back(WM_QUERYENDSESSION, 0);
        return refusals-- > 0 ? FALSE : CWnd::OnQueryEndSession();
    }
    void OnEndSession(BOOL ending) override
    {
        seen.emplace_back(WM_ENDSESSION, WPARAM(ending));
        if (!ending)
            raise(SIGTERM);
    }
};

class SessionApp : public CWinApp
{
public:
    SessionWnd wnd;
    int signal = SIGTERM; // 0: the display's quit request
    BOOL InitInstance() override
    {
        if (!wnd.CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr))
            return FALSE;
        m_pMainWnd = &wnd;
        if (signal)
            raise(signal);
        else
            EXPECT_TRUE(wm::RaiseQuitRequest());
        return TRUE;
    }
};

TEST_F(SessionEndTest, SignalAsksTheMainWindowAndEndsTheApplication)
{
    struct sigaction before
    {
    };
    sigaction(SIGTERM, nullptr, &before);
    for (int sig : {SIGTERM, SIGHUP, 0}) {
        RunOnThread([sig] {
            SessionApp app;
            app.signal = sig;
            EXPECT_EQ(app.RunApplication(), 0);
            using Seen = std::vector<std::pair<UINT, WPARAM>>;
            EXPECT_EQ(app.wnd.seen, (Seen{{WM_QUERYENDSESSION, 0}, {WM_ENDSESSION, TRUE}})) << sig;
        });
    }
    // The program's own handling of the signals is back.
    struct sigaction after
    {
    };
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_FALSE(wm::RaiseQuitRequest());
}

TEST_F(SessionEndTest, RefusedEndKeepsTheApplicationRunning)
{
    RunOnThread([] {
        SessionApp app;
        app.wnd.refusals = 1;
        EXPECT_EQ(app.RunApplication(), 0);
        using Seen = std::vector<std::pair<UINT, WPARAM>>;
        EXPECT_EQ(app.wnd.seen, (Seen{{WM_QUERYENDSESSION, 0},
                                      {WM_ENDSESSION, FALSE},
                                      {WM_QUERYENDSESSION, 0},
                                      {WM_ENDSESSION, TRUE}}));
    });
}

} // namespace sessionend
} // namespace
} // namespace win::fwtest
