/*
 * Checks how an update query settles whether a command is enabled, and how a command travels from
 * a window to the application. The first test runs DoUpdate against a target whose message map
 * holds command and update entries in different combinations. The second sends WM_COMMAND to a
 * window that tries its own table before the application's, and both write to one log, so the
 * order and the refusals show up in its contents.
 */
#include "platform/framework/CCmdUI.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/FrameworkMessages.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <string>
#include <vector>

namespace win::fwtest {
namespace {

class CCmdUITest : public FrameworkTest
{
};

// The ids differ in which entries Target's map has for them: an update handler, a command handler,
// both, or, for kNothing, neither.
enum : UINT
{
    kDisabledByHandler = 10,
    kCommandOnly = 11,
    kNothing = 12,
    kCheckOnly = 13,
    kPassedOn = 14,
    kEnabledByHandler = 15,
};

class Target : public CCmdTarget
{
public:
    void OnCommand() {}
    void OnUpdateDisable(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnUpdateEnable(CCmdUI* ui) { ui->Enable(TRUE); }
    void OnUpdateCheck(CCmdUI* ui) { ui->SetCheck(1); }
    // Running this handler still leaves the command unhandled: the kPassedOn case expects DoUpdate
    // to answer FALSE.
    void OnUpdatePassOn(CCmdUI* ui) { ui->ContinueRouting(); }
    const MessageMap* GetMessageMap() const override
    {
        // Built once, on the first call, and chained to the base class's map. kDisabledByHandler
        // has both kinds of entry, so the test can tell that the update handler's refusal
        // outweighs the presence of a command handler.
        static const MessageMap map(CCmdTarget::GetMessageMap(),
                                    {
                                        MapUpdateCommandUI(kDisabledByHandler, &Target::OnUpdateDisable),
                                        MapCommand(kDisabledByHandler, &Target::OnCommand),
                                        MapCommand(kCommandOnly, &Target::OnCommand),
                                        MapUpdateCommandUI(kCheckOnly, &Target::OnUpdateCheck),
                                        MapUpdateCommandUI(kPassedOn, &Target::OnUpdatePassOn),
                                        MapUpdateCommandUI(kEnabledByHandler, &Target::OnUpdateEnable),
                                    });
        return &map;
    }
};

TEST_F(CCmdUITest, UpdateAppliesHandlersAndDisablesCommandsWithoutAny)
{
    struct Case
    {
        UINT id;
        BOOL disableIfNoHandler;
        // Expected return value of DoUpdate, which is separate from whether the command ends up
        // enabled.
        BOOL handled;
        BOOL enabled;
        int check;
    };
    // With disableIfNoHandler TRUE and no update handler, the command handler decides:
    // kCommandOnly stays enabled, kNothing is greyed. With FALSE, kNothing stays enabled too.
    const Case cases[] = {
        {kDisabledByHandler, TRUE, TRUE, FALSE, 0},
        {kEnabledByHandler, TRUE, TRUE, TRUE, 0},
        {kCommandOnly, TRUE, FALSE, TRUE, 0},
        {kNothing, TRUE, FALSE, FALSE, 0},
        {kNothing, FALSE, FALSE, TRUE, 0},
        // A check mark is no decision about enabling: a command nobody handles is still greyed.
        {kCheckOnly, TRUE, TRUE, FALSE, 1},
        {kPassedOn, FALSE, FALSE, TRUE, 0},
    };
    Target target;
    for (const Case& c : cases) {
        // A new object for each case, so that a check mark or a disabled state can't carry over
        // into the next one.
        CCmdUI ui;
        ui.m_nID = c.id;
        EXPECT_EQ(ui.DoUpdate(&target, c.disableIfNoHandler), c.handled) << c.id;
        EXPECT_EQ(ui.m_bEnabled, c.enabled) << c.id;
        EXPECT_EQ(ui.m_nCheck, c.check) << c.id;
    }
}

// Routes commands as a frame does: its own table first, then the application's.
class RoutingWnd : public CWnd
{
public:
    // Not owned. It must be set before command 1 arrives, because OnOwn uses it without a null
    // check.
    std::vector<std::string>* log = nullptr;
    void OnOwn() { log->push_back("window 1"); }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* info) override
    {
        // Stopping here is what keeps the application's handler for command 1 from running as
        // well. Update queries take the same route, so DoUpdate on the window can find an update
        // handler in the application.
        if (CWnd::OnCmdMsg(nID, nCode, pExtra, info))
            return TRUE;
        return AfxGetApp()->OnCmdMsg(nID, nCode, pExtra, info);
    }
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CWnd::GetMessageMap(), {MapCommand(1, &RoutingWnd::OnOwn)});
        return &map;
    }
};

class RoutingApp : public CWinApp
{
public:
    std::vector<std::string> log;
    BOOL exitEnabled = FALSE;
    void OnOne() { log.push_back("app 1"); }
    void OnTwo() { log.push_back("app 2"); }
    void OnUpdateTwo(CCmdUI* ui) { ui->Enable(exitEnabled); }
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CWinApp::GetMessageMap(),
                                    {
                                        MapCommand(1, &RoutingApp::OnOne),
                                        MapCommand(2, &RoutingApp::OnTwo),
                                        MapUpdateCommandUI(2, &RoutingApp::OnUpdateTwo),
                                    });
        return &map;
    }
};

TEST_F(CCmdUITest, CommandGoesToTheFirstTargetOnTheRouteThatHandlesIt)
{
    RunOnThread([] {
        RoutingApp app;
        RoutingWnd w;
        // The window writes into the application's log, so entries from both keep their order of
        // arrival.
        w.log = &app.log;
        ASSERT_TRUE(w.CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
        w.SendMessage(WM_COMMAND, 1);
        w.SendMessage(WM_COMMAND, 2); // the application's own update rule disables it
        app.exitEnabled = TRUE;
        w.SendMessage(WM_COMMAND, 2);
        // Three commands leave two entries: command 1 stops at the window, and the first command 2
        // is dropped while exitEnabled is FALSE.
        EXPECT_EQ(app.log, (std::vector<std::string>{"window 1", "app 2"}));

        CCmdUI ui;
        ui.m_nID = 2;
        app.exitEnabled = FALSE;
        // TRUE means that an update handler was found by way of the window, even though that
        // handler's answer is to disable the command.
        EXPECT_TRUE(ui.DoUpdate(&w, TRUE));
        EXPECT_FALSE(ui.m_bEnabled);
    });
}

} // namespace
} // namespace win::fwtest
