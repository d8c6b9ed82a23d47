/*
 * Drives a real frame window through layout, splitter dragging, menu state, command routing,
 * status prompts, accelerators, cursors and a document template, and checks what the windows then
 * show or log. A resource script is compiled first, and WithFrame builds an application and a main
 * frame on it before it runs a test body against them. The command handlers of view, frame,
 * application and document write to one log through a global pointer, so the entries tell who took
 * a command. That pointer is set inside WithFrame and cleared at its end, so the log has to be
 * read within the body.
 */
#include "platform/framework/CFrameWnd.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CControlBar.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CMultiDocTemplate.h"
#include "platform/framework/CSplitterWnd.h"
#include "platform/framework/CStatusBar.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/Presenter.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <string>
#include <vector>

namespace win::fwtest {
namespace {
// Its own namespace: its helpers have the names other framework tests use for theirs.
namespace framewnd {

// The raw string is closed and reopened around ZX_FRAMEWORK_SCRIPT so that the macro's literal is
// joined into the include line. Item 101 has a prompt but no handler in these classes, and 300 is
// handled by view, frame and application alike; the menu and routing tests depend on both.
const char* const kScript = R"(
include ")" ZX_FRAMEWORK_SCRIPT R"("
strings
    128 "Layout\nLayout document"
    100 "Open a file\nOpen"
    101 "Does nothing"
    200 "CAPS"
end
menu 128
    popup "&File"
        item 100 "&Open"
        item 101 "&Nothing"
        item 102 "&Checked"
        separator
        item 300 "&View command"
        item 57665 "E&xit"
    end
end
accelerators 128
    Ctrl+O 100
end
)";

// Points to a vector on the stack of WithFrame, so it must not be used after the body has ended.
std::vector<std::string>* g_log = nullptr;

void Log(const std::string& entry)
{
    // A handler that runs while no log is set leaves no entry instead of dereferencing null.
    if (g_log)
        g_log->push_back(entry);
}

// A bar 30 pixels high along the top that counts its updates.
class TopBar : public CControlBar
{
public:
    // Stays 0 until the first idle pass; the status bar test checks the exact count.
    int updates = 0;
    CFrameWnd* lastTarget = nullptr;
    BOOL Make(CWnd* parent)
    {
        // CBRS_TOP ties the bar to the top edge, where the layout test expects it from y 0 to y
        // 30.
        return CreateBar(AfxRegisterWndClass(0), WS_CHILD | WS_VISIBLE | CBRS_TOP, parent, AFX_IDW_TOOLBAR);
    }
    // 32767 asks for as much width as there is; the layout test expects the bar to end up exactly
    // as wide as the client area.
    CSize CalcFixedLayout(BOOL bStretch, BOOL) override { return CSize(bStretch ? 32767 : 100, 30); }
    void OnUpdateCmdUI(CFrameWnd* target, BOOL) override
    {
        // The base is not called, so the count rises by one for each call and nothing else about
        // the bar changes.
        ++updates;
        lastTarget = target;
    }
};

class PaneView : public CView
{
    // The splitter and the document template are given the runtime class and make the view from
    // it, which needs a dynamically creatable class.
    DECLARE_DYNCREATE(PaneView)

public:
    // The template test expects exactly 1, so a second initial update for the same view would show
    // here.
    int initialUpdates = 0;
    void OnInitialUpdate() override
    {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    void On300() { Log("view 300"); }
    const MessageMap* GetMessageMap() const override
    {
        // Built on the first call and then shared by all views of this class. The base class's map
        // is passed in as the one to continue with when a command is not listed here.
        static const MessageMap map(CView::GetMessageMap(), {MapCommand(300, &PaneView::On300)});
        return &map;
    }
};
IMPLEMENT_DYNCREATE(PaneView, CView)

class TestFrame : public CFrameWnd
{
public:
    // The bars and the splitter are members, so they live exactly as long as the frame object and
    // must not be deleted on their own.
    TopBar top;
    CStatusBar status;
    CSplitterWnd splitter;

    void OnOpen() { Log("frame 100"); }
    void OnChecked() { Log("frame 102"); }
    // The menu test reads this back as MF_CHECKED on item 102 once the popup is about to open.
    void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }
    // Replaces the resource text "CAPS" in the second status pane, but not before an idle pass
    // asks for it.
    void OnUpdateCaps(CCmdUI* ui) { ui->SetText("caps!"); }
    void On300() { Log("frame 300"); }
    void On301() { Log("frame 301"); }
    const MessageMap* GetMessageMap() const override
    {
        // The ids are staggered to reveal the route: 300 is also in the view and the application,
        // 301 also in the application, and 302 is left out here so that it has to travel on.
        static const MessageMap map(CFrameWnd::GetMessageMap(),
                                    {
                                        MapCommand(100, &TestFrame::OnOpen),
                                        MapCommand(102, &TestFrame::OnChecked),
                                        MapUpdateCommandUI(102, &TestFrame::OnUpdateChecked),
                                        MapUpdateCommandUI(200, &TestFrame::OnUpdateCaps),
                                        MapCommand(300, &TestFrame::On300),
                                        MapCommand(301, &TestFrame::On301),
                                    });
        return &map;
    }
    // Fills the frame while it is being created. Returning FALSE reports the failure, so that a
    // missing bar or pane does not go unnoticed until a later check.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override
    {
        // Pane 0 is the separator that carries prompts; pane 1 takes its first text, "CAPS", from
        // string 200.
        static const UINT indicators[] = {ID_SEPARATOR, 200};
        if (!top.Make(this) || !status.Create(this) || !status.SetIndicators(indicators, 2))
            return FALSE;
        // One row and two columns. Both panes are made from the runtime class, and the creation
        // context is passed on to them.
        if (!splitter.CreateStatic(this, 1, 2) ||
            !splitter.CreateView(0, 0, RUNTIME_CLASS(PaneView), CSize(200, 100), context) ||
            !splitter.CreateView(0, 1, RUNTIME_CLASS(PaneView), CSize(100, 100), context))
            return FALSE;
        // Column 0 wants 200 pixels and accepts no less than 50.
        splitter.SetColumnInfo(0, 200, 50);
        // Column 1 has a minimum of 80; its wanted width of 0 does not matter in the layout test,
        // where it gets what is left of the splitter.
        splitter.SetColumnInfo(1, 0, 80);
        // Without an active view, command 300 would not reach a view and the focus would have no
        // pane to go to.
        SetActiveView(static_cast<CView*>(splitter.GetPane(0, 0)));
        return TRUE;
    }
};

class TestApp : public CWinApp
{
public:
    TestApp() : CWinApp("Frame Test") {}
    void On300() { Log("app 300"); }
    void On301() { Log("app 301"); }
    void On302() { Log("app 302"); }
    const MessageMap* GetMessageMap() const override
    {
        // 302 is handled here and in neither the view nor the frame, so its log entry proves that
        // the route goes as far as the application.
        static const MessageMap map(CWinApp::GetMessageMap(), {
                                                                  MapCommand(300, &TestApp::On300),
                                                                  MapCommand(301, &TestApp::On301),
                                                                  MapCommand(302, &TestApp::On302),
                                                              });
        return &map;
    }
};

class CFrameWndTest : public FrameworkTest
{
protected:
    // Runs body on a thread of its own with the test resources, an application and a shown
    // main frame; the frame is destroyed afterwards unless body did.
    void WithFrame(const std::function<void(TestApp&, TestFrame&)>& body)
    {
        RunOnThread([&] {
            // Must come before LoadFrame, which looks up the menu, strings and accelerators with
            // id 128, and must outlive the frame.
            ResourceScope resources(CompileModule(kScript));
            std::vector<std::string> log;
            g_log = &log;
            TestApp app;
            // Made with new and not deleted here, as a frame window deletes its object when the
            // window is destroyed.
            auto* frame = new TestFrame;
            ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
            // OnIdle looks at the main window, so the idle updates need this to be set.
            app.m_pMainWnd = frame;
            frame->ShowWindow(SW_SHOW);
            // Kept apart from the object, because the body may destroy the frame and the pointer
            // would then be stale.
            HWND h = frame->m_hWnd;
            body(app, *frame);
            if (IsWindow(h))
                DestroyWindow(h);
            // The log goes out of scope next; handlers that run later must find null. It is
            // cleared after DestroyWindow, which may still call handlers.
            g_log = nullptr;
        });
    }
};

// Gives the child's outer rectangle in the parent's client coordinates, by way of screen
// coordinates. The child need not be a direct child of the parent.
CRect RectIn(CWnd* parent, CWnd* child)
{
    CRect r;
    child->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
}

// Works the height out from the font, so the layout test does not depend on one font size. A text
// height of 16 gives 16 + 4 + 1 + 2 + 1 = 24.
int StatusBarHeight()
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The metrics describe the font selected at the time, so this has to precede GetTextMetrics. A
    // stock font needs no deletion.
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // The pane (text, edge and margin) between the top line with 2 pixels and 1 pixel below.
    return tm.tmHeight + 4 + 1 + 2 + 1;
}

TEST_F(CFrameWndTest, BarsAndSplitterPanesAreLaidOutOnEveryResize)
{
    WithFrame([](TestApp&, TestFrame& frame) {
        const int sb = StatusBarHeight();
        // The frame grows and then shrinks, so a layout that works in one direction alone would
        // fail.
        for (SIZE s : {SIZE{640, 480}, SIZE{800, 600}, SIZE{500, 300}}) {
            frame.MoveWindow(0, 0, s.cx, s.cy);
            CRect client;
            frame.GetClientRect(&client);
            const int cw = client.Width(), ch = client.Height();
            // Below this height the bars could leave the splitter no room and the rectangles would
            // say nothing.
            ASSERT_GT(ch, 100) << s.cx;
            EXPECT_EQ(RectIn(&frame, &frame.top), CRect(0, 0, cw, 30)) << s.cx;
            EXPECT_EQ(RectIn(&frame, &frame.status), CRect(0, ch - sb, cw, ch)) << s.cx;
            EXPECT_EQ(RectIn(&frame, &frame.splitter), CRect(0, 30, cw, ch - sb)) << s.cx;
            // The splitter gets what the 30 pixels of the top bar and the status bar leave. For ch
            // 400 and sb 24 that is 346.
            const int sw = cw, sh = ch - sb - 30;
            // A border of 2 and the column's 200 pixels put the right edge at 202.
            EXPECT_EQ(RectIn(&frame.splitter, frame.splitter.GetPane(0, 0)), CRect(2, 2, 202, sh - 2))
                << s.cx;
            // The gap between the panes is 7 pixels, so the right pane starts at 202 + 7 = 209 and
            // runs to the border on the right. With sw 500 it ends at 498.
            EXPECT_EQ(RectIn(&frame.splitter, frame.splitter.GetPane(0, 1)), CRect(209, 2, sw - 2, sh - 2))
                << s.cx;
        }
    });
}

TEST_F(CFrameWndTest, DraggingTheSplitterBarKeepsEveryPaneAtItsMinimum)
{
    WithFrame([](TestApp&, TestFrame& frame) {
        frame.MoveWindow(0, 0, 640, 480);
        CSplitterWnd& sp = frame.splitter;
        CRect client;
        sp.GetClientRect(&client);
        // Sends a whole press, move and release straight to the splitter, in its client
        // coordinates. The messages are sent, not posted, so the panes are in place when it
        // returns.
        auto drag = [&](int fromX, int toX) {
            sp.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(fromX), 10));
            sp.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(toX), 10));
            sp.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(toX), 10));
        };
        // Measured anew at each call, because every drag may move the panes.
        auto left = [&] { return RectIn(&sp, sp.GetPane(0, 0)); };
        auto right = [&] { return RectIn(&sp, sp.GetPane(0, 1)); };
        // Grabbed one pixel into the bar, which starts at 202: the bar now starts at 300.
        drag(203, 301);
        // The offset of one pixel at which the bar was grabbed is kept: 301 - 1 = 300.
        EXPECT_EQ(left().right, 300);
        // The 7 pixel gap travels with the bar, so 300 + 7 = 307.
        EXPECT_EQ(right().left, 307);
        // Towards the right edge: the right pane keeps its 80 pixels.
        drag(301, client.Width() - 3);
        // Following the mouse fully would leave the right pane no width, so its minimum stops the
        // bar.
        EXPECT_EQ(right().Width(), 80);
        // The pane still ends at the border; the limit holds back the bar and does not push the
        // pane outwards.
        EXPECT_EQ(right().right, client.Width() - 2);
        // Towards the left edge: the left pane keeps its 50 pixels.
        drag(left().right + 1, 0);
        EXPECT_EQ(left().Width(), 50);
        // A click beside the bar moves nothing.
        drag(100, 200);
        // The left pane now spans 2 to 52 and the gap ends at 59, so x 100 lies over the right
        // pane and starts no drag.
        EXPECT_EQ(left().Width(), 50);
        // The sizes stay through a resize.
        frame.MoveWindow(0, 0, 700, 500);
        // The right pane absorbs the change in width.
        EXPECT_EQ(left().Width(), 50);
    });
}

// A pane may paint before its splitter does (it was brought up to date on its own): the
// splitter's paint fills the borders and the bar, never the panes.
TEST_F(CFrameWndTest, ASplitterPaintedAfterItsPaneLeavesThePanesPixels)
{
    WithFrame([](TestApp&, TestFrame& frame) {
        frame.MoveWindow(0, 0, 640, 480);
        // Gets the first paint out of the way, so that what is painted below comes from the
        // invalidation that follows.
        frame.UpdateWindow();
        CSplitterWnd& sp = frame.splitter;
        CWnd* pane = sp.GetPane(0, 0);
        // Marks the splitter and both panes as needing paint without painting yet, as
        // RDW_UPDATENOW is not given. This lets the test choose the order.
        RedrawWindow(sp.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        pane->UpdateWindow();
        HDC paneDc = GetDC(pane->m_hWnd);
        const RECT mark{10, 10, 30, 30};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        // Drawn directly and after the pane's own paint, so the pane has no reason to repaint it;
        // if the red disappears, the splitter painted over it.
        FillRect(paneDc, &mark, red);
        DeleteObject(red);
        sp.UpdateWindow();
        EXPECT_EQ(GetPixel(paneDc, 20, 20), RGB(255, 0, 0));
        ReleaseDC(pane->m_hWnd, paneDc);
        // The bar between the panes is the splitter's own.
        HDC splitterDc = GetDC(sp.m_hWnd);
        // x 205 lies in the gap from 202 to 209.
        EXPECT_EQ(GetPixel(splitterDc, 205, 50), GetSysColor(COLOR_BTNFACE));
        ReleaseDC(sp.m_hWnd, splitterDc);
    });
}

TEST_F(CFrameWndTest, OpeningAMenuGreysCommandsWithoutHandlerAndChecksWhatTheHandlerSays)
{
    WithFrame([](TestApp&, TestFrame& frame) {
        HMENU file = GetSubMenu(GetMenu(frame.m_hWnd), 0);
        ASSERT_NE(file, nullptr);
        // Stands in for the user opening the popup: the low word is its position 0, and FALSE says
        // that it is not the window menu.
        frame.SendMessage(WM_INITMENUPOPUP, WPARAM(file), MAKELPARAM(0, FALSE));
        // MF_ENABLED and MF_UNCHECKED are 0, so the checks below mask the greyed and checked bits
        // and compare those.
        auto state = [&](UINT id) { return GetMenuState(file, id, MF_BYCOMMAND); };
        EXPECT_EQ(state(100) & (MF_GRAYED | MF_CHECKED), 0u);
        EXPECT_EQ(state(101) & MF_GRAYED, MF_GRAYED);
        EXPECT_EQ(state(102) & (MF_GRAYED | MF_CHECKED), MF_CHECKED);
        EXPECT_EQ(state(300) & MF_GRAYED, 0u); // the active view takes it

        // Without automatic greying a command without handler stays as the menu has it.
        EnableMenuItem(file, 101, MF_BYCOMMAND | MF_ENABLED);
        // The item was greyed by the first popup and has just been enabled by hand, so a second
        // greying would show.
        frame.m_bAutoMenuEnable = FALSE;
        frame.SendMessage(WM_INITMENUPOPUP, WPARAM(file), MAKELPARAM(0, FALSE));
        EXPECT_EQ(state(101) & MF_GRAYED, 0u);
    });
}

TEST_F(CFrameWndTest, CommandReachesTheViewFirstThenTheFrameThenTheApplication)
{
    WithFrame([](TestApp&, TestFrame& frame) {
        // A zero lParam and high word make this look like a menu choice. SendMessage returns after
        // the handling, so the log is complete when it is compared.
        frame.SendMessage(WM_COMMAND, 300);
        frame.SendMessage(WM_COMMAND, 301);
        frame.SendMessage(WM_COMMAND, 302);
        frame.SendMessage(WM_COMMAND, 303); // nobody's
        // Three entries for four commands: the first taker ends the route, so 300 is logged once
        // although three classes handle it.
        EXPECT_EQ(*g_log, (std::vector<std::string>{"view 300", "frame 301", "app 302"}));
    });
}

TEST_F(CFrameWndTest, StatusBarShowsMenuPromptsTheIdlePromptAndIdleUpdates)
{
    WithFrame([](TestApp& app, TestFrame& frame) {
        // Handles messages still queued from the creation before the prompt is read.
        PumpPending();
        EXPECT_EQ(frame.status.GetWindowText(), "Ready");
        HMENU file = GetSubMenu(GetMenu(frame.m_hWnd), 0);
        frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(100, MF_STRING), LPARAM(file));
        // String 100 is "Open a file\nOpen"; the prompt is the part before the line break.
        EXPECT_EQ(frame.status.GetPaneText(0), "Open a file");
        frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_SEPARATOR), LPARAM(file));
        EXPECT_EQ(frame.status.GetPaneText(0), "");
        // Flags of 0xFFFF with no menu mean that the menu was closed, which brings the idle prompt
        // back.
        frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        EXPECT_EQ(frame.status.GetPaneText(0), "Ready");

        EXPECT_EQ(frame.status.GetPaneText(1), "CAPS");
        // Neither creating the frame nor the menu messages above count as an idle update.
        EXPECT_EQ(frame.top.updates, 0);
        app.OnIdle(0);
        EXPECT_EQ(frame.status.GetPaneText(1), "caps!");
        // An indicator is no command: its text shows although no command handler takes it.
        EXPECT_EQ(frame.status.GetPaneStyle(1) & SBPS_DISABLED, 0u);
        EXPECT_EQ(frame.top.updates, 1);
        EXPECT_EQ(frame.top.lastTarget, &frame);
        // A hidden main window has nothing to update.
        frame.ShowWindow(SW_HIDE);
        app.OnIdle(0);
        EXPECT_EQ(frame.top.updates, 1);
    });
}

TEST_F(CFrameWndTest, StandardPromptsComeFromTheFrameworksOwnStrings)
{
    WithFrame([](TestApp&, TestFrame& frame) {
        HMENU file = GetSubMenu(GetMenu(frame.m_hWnd), 0);
        // The test's own strings have no entry for this id, so the prompt has to come from the
        // included script.
        frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_APP_EXIT, MF_STRING), LPARAM(file));
        EXPECT_EQ(frame.status.GetPaneText(0), "Leave the program");
        // A command of the window menu has its prompt by command.
        frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(WORD(SC_CLOSE), MF_STRING),
                          LPARAM(GetSystemMenu(frame.m_hWnd, FALSE)));
        EXPECT_EQ(frame.status.GetPaneText(0), "Close the window");
        frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(WORD(SC_RESTORE), MF_STRING),
                          LPARAM(GetSystemMenu(frame.m_hWnd, FALSE)));
        EXPECT_EQ(frame.status.GetPaneText(0), "Bring the window back to its normal size");
    });
}

TEST_F(CFrameWndTest, AcceleratorOfTheFrameWorksWhileTheFocusIsInAView)
{
    WithFrame([](TestApp& app, TestFrame& frame) {
        frame.SetActiveWindow();
        frame.SetFocus();
        // The frame was given the focus but its active view holds it, which is the situation this
        // test needs.
        ASSERT_EQ(GetFocus(), frame.splitter.GetPane(0, 0)->m_hWnd);
        // Control has to be down before O arrives and up after it, or the keys would not match
        // Ctrl+O.
        wm::InjectKey(VK_CONTROL, true);
        wm::InjectKey('O', true);
        wm::InjectKey('O', false);
        wm::InjectKey(VK_CONTROL, false);
        MSG m;
        // Takes the place of the application's message loop. PreTranslateMessage sees a message
        // first, and one it reports as handled is not dispatched, so the accelerator does not also
        // arrive as a key.
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            if (!app.PreTranslateMessage(&m)) {
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
        // One entry shows that the key press triggers the command and its release does not.
        EXPECT_EQ(*g_log, (std::vector<std::string>{"frame 100"}));
    });
}

class TestDoc : public CDocument
{
    DECLARE_DYNCREATE(TestDoc)

public:
    // Counts the living documents, so the test can see the document go without touching a deleted
    // object.
    static inline int alive = 0;
    TestDoc() { ++alive; }
    ~TestDoc() override { --alive; }
    void On310() { Log("doc 310"); }
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CDocument::GetMessageMap(), {MapCommand(310, &TestDoc::On310)});
        return &map;
    }
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)

TEST_F(CFrameWndTest, TemplateMakesDocumentFrameAndViewThatCloseTogether)
{
    WithFrame([](TestApp& app, TestFrame&) {
        auto* tmpl = new CMultiDocTemplate(128, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(CFrameWnd),
                                           RUNTIME_CLASS(PaneView));
        app.AddDocTemplate(tmpl);
        // A null path asks for a new document instead of loading a file.
        CDocument* doc = tmpl->OpenDocumentFile(nullptr);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(TestDoc::alive, 1);
        ASSERT_EQ(doc->GetViews().size(), 1u);
        auto* view = static_cast<PaneView*>(doc->GetViews()[0]);
        EXPECT_EQ(view->GetDocument(), doc);
        // The view must get its initial update once, after it is connected to its document.
        EXPECT_EQ(view->initialUpdates, 1);
        CFrameWnd* docFrame = view->GetParentFrame();
        ASSERT_NE(docFrame, nullptr);
        EXPECT_EQ(docFrame->GetActiveView(), view);
        EXPECT_EQ(docFrame->GetActiveDocument(), doc);
        EXPECT_TRUE(docFrame->IsWindowVisible());
        // The title is the first part of string 128, "Layout\nLayout document".
        EXPECT_EQ(docFrame->GetWindowText(), "Layout");

        // The document comes after the view on the route.
        docFrame->SendMessage(WM_COMMAND, 300);
        docFrame->SendMessage(WM_COMMAND, 310);
        // 300 stops at the view; 310 is not in the view's map and moves on to its document.
        EXPECT_EQ(*g_log, (std::vector<std::string>{"view 300", "doc 310"}));

        // Saved because the close below takes docFrame, view and doc with it; after that only the
        // handle and the template are used.
        HWND h = docFrame->m_hWnd;
        SendMessage(h, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(h));
        // Closing the document's last frame also deletes the document.
        EXPECT_EQ(TestDoc::alive, 0);
        EXPECT_TRUE(tmpl->GetDocuments().empty());
    });
}

} // namespace framewnd
} // namespace
} // namespace win::fwtest

namespace win::fwtest {
namespace {
namespace framewnd {

TEST_F(CFrameWndTest, SplitterBarShowsTheFrameworksSplitCursor)
{
    WithFrame([](TestApp&, TestFrame& frame) {
        frame.MoveWindow(0, 0, 640, 480);
        CSplitterWnd& sp = frame.splitter;
        HCURSOR split = LoadCursor(GetCurrentResourceModule(), MAKEINTRESOURCE(WORD(AFX_IDC_VSPLITBAR)));
        ASSERT_NE(split, nullptr);
        // The gap between the panes runs from 202 to 209, so 204 is on the bar and 100 is inside
        // the left pane.
        const struct
        {
            int x;
            bool onBar;
        } cases[] = {{204, true}, {100, false}};
        for (const auto& c : cases) {
            // Clears the cursor, so the result of one case cannot pass for that of the next.
            SetCursor(nullptr);
            POINT p{c.x, 10};
            sp.ClientToScreen(&p);
            // WM_SETCURSOR carries no position, so the mouse has to be at the point, in screen
            // coordinates, before the message is sent.
            SetCursorPos(p.x, p.y);
            sp.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(sp.m_hWnd),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            EXPECT_EQ(GetCursor() == split, c.onBar) << c.x;
        }
    });
}

} // namespace framewnd
} // namespace
} // namespace win::fwtest
