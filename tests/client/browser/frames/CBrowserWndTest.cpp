// The browser frame around a recording view: the modes' captions and protocol words, the member's
// close that only hides, a real close, a view that cannot make its browser, and where the frame
// stands.

#include "client/browser/frames/CBrowserWnd.h"

#include "client/browser/view/CBrowser.h"
#include "tests/client/browser/frames/FixedFrameSite.h"
#include "tests/client/browser/view/RecordingBrowserHost.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

namespace {

using browsertest::Calls;

// The frame creates the view from its runtime class, without arguments. The host, the call log and
// the failure switch therefore cannot be passed in and stand at file scope. SetUp resets the log
// and the switch, so one test does not see the other's values.
browsertest::RecordingBrowserHost g_host;
Calls g_viewCalls;
bool g_createFails = false;

// Made by the frame from its creation context, as the document template makes a view.
class RecordingView : public CBrowser
{
    DECLARE_DYNCREATE(RecordingView)

public:
    RecordingView() : CBrowser(g_host) {}
    bool Create(int, int, int, int, win::CWnd*) override
    {
        // Noted before the result is decided, so a failed creation also leaves its line.
        g_viewCalls.push_back("create");
        return !g_createFails;
    }
    void Resize(int left, int top, int right, int bottom) override
    {
        // The corners become a size, and " off" is added if the view does not start at 0,0. For
        // example 0, 0, 640, 300 gives "resize 640x300", and 0, 44, 640, 344 gives "resize 640x300
        // off".
        g_viewCalls.push_back("resize " + std::to_string(right - left) + "x" + std::to_string(bottom - top) +
                              (left || top ? " off" : ""));
    }
    void Stop() override { g_viewCalls.push_back("stop"); }
    void Open(const std::string& address) override { g_viewCalls.push_back("open " + address); }
    void Close() override { g_viewCalls.push_back("close"); }
    const std::string& protocolWord() const { return m_protocolWord; }
};

// Supplies the runtime class that Make puts into the creation context; it needs the constructor
// without arguments.
IMPLEMENT_DYNCREATE(RecordingView, CBrowser)

class CBrowserWndTest : public win::test::WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        // A fixed screen width makes the centre checked below a known number, 1024 / 2 = 512.
        win::wm::SetScreenSize(1024, 768);
        g_viewCalls.clear();
        g_createFails = false;
    }
    // The frame and its view as the template makes them.
    CBrowserWnd* Make(bool forPageFrame)
    {
        auto* frame = new CBrowserWnd(site, forPageFrame);
        win::CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(RecordingView);
        // The qualified call is the framework's Create, which makes the window and, from the
        // context, the view inside it. The frame's own Create, which takes the mode, is left to
        // the tests.
        EXPECT_TRUE(frame->win::CFrameWnd::Create(nullptr, nullptr, win::WS_OVERLAPPEDWINDOW,
                                                  win::CFrameWnd::rectDefault, nullptr, nullptr, 0, &context));
        // No document template is at work here to activate the view, so the one in the first pane
        // is made active by hand if needed.
        if (!frame->GetActiveView())
            frame->SetActiveView(static_cast<win::CView*>(frame->GetDescendantWindow(win::AFX_IDW_PANE_FIRST)));
        return frame;
    }
    RecordingView* ViewOf(CBrowserWnd* frame) { return static_cast<RecordingView*>(frame->view()); }

    win::fwtest::ResourceScope resources{
        win::fwtest::CompileModule("include \"" ZX_SOURCE_DIR "/resources/Handover.zxr\"\n")};
    browsertest::FixedFrameSite site;
};

// Mode 7 stands for an unknown mode and gets the same empty caption and protocol word as mode 0.
TEST_F(CBrowserWndTest, EachModeSetsItsCaptionAndProtocolWord)
{
    struct Case
    {
        int mode;
        const char* caption;
        const char* protocolWord;
    };
    for (const Case& c : {Case{0, "", "ZXS"}, Case{1, "Directory", "ZX"}, Case{2, "Event_Management", "ZXM"},
                          Case{7, "", "ZXS"}}) {
        SCOPED_TRACE(c.mode);
        CBrowserWnd* frame = Make(false);
        ASSERT_TRUE(frame->Create(c.mode, nullptr, true));
        EXPECT_EQ(frame->GetWindowText(), c.caption);
        EXPECT_EQ(ViewOf(frame)->protocolWord(), c.protocolWord);
        EXPECT_TRUE(frame->IsWindowVisible());
        win::RECT r;
        frame->GetWindowRect(&r);
        EXPECT_EQ(r.right - r.left, 560);
        EXPECT_EQ(r.bottom - r.top, 450);
        // 560 wide on a 1024 screen means left 232 and right 792, and their mean is 512. The
        // vertical place is not checked.
        EXPECT_EQ((r.left + r.right) / 2, 512) << "centred on the desktop";
        frame->Close();
    }
}

TEST_F(CBrowserWndTest, TheMembersCloseHidesWithTheBlankPageAndRaisesTheChatWindow)
{
    win::test::Behaviour chatBehaviour{"chat"};
    site.chat = win::test::Make(&chatBehaviour, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 0, 0, 300, 200);
    CBrowserWnd* frame = Make(false);
    ASSERT_TRUE(frame->Create(1, nullptr, true));
    EXPECT_EQ(win::GetWindow(frame->m_hWnd, win::GW_OWNER), site.chat) << "owned by the chat window";
    // Drops the lines from the creation, so the list shows what the close alone does.
    g_viewCalls.clear();
    frame->SendMessage(win::WM_CLOSE);
    ASSERT_TRUE(win::IsWindow(frame->m_hWnd));
    EXPECT_FALSE(frame->IsWindowVisible());
    // The order counts: the current load is stopped first, then the blank page takes its place.
    // There is no "close" line, because the view keeps its browser for the next showing.
    EXPECT_EQ(g_viewCalls, (Calls{"stop", "open /home/zx/blank.htm"}));
    EXPECT_EQ(win::GetFocus(), site.chat);

    // Opened again in another mode.
    frame->SetMode(2);
    EXPECT_EQ(frame->GetWindowText(), "Event_Management");
    EXPECT_EQ(ViewOf(frame)->protocolWord(), "ZXM");

    // The handle is saved because the frame must not be read once Close has destroyed its window.
    const win::HWND window = frame->m_hWnd;
    g_viewCalls.clear();
    frame->Close();
    EXPECT_FALSE(win::IsWindow(window));
    // A real close goes straight to the view's Close, without the stop and the blank page of the
    // hiding one.
    EXPECT_EQ(g_viewCalls, Calls{"close"});
}

TEST_F(CBrowserWndTest, AViewWithoutItsBrowserLeavesNoFrame)
{
    g_createFails = true;
    CBrowserWnd* frame = Make(false);
    // Taken before Create, as the failure destroys the window and the frame can no longer be asked
    // for it.
    const win::HWND window = frame->m_hWnd;
    EXPECT_FALSE(frame->Create(1, nullptr, true));
    EXPECT_FALSE(win::IsWindow(window));
    // The view's Close is not called, since its browser was never made.
    EXPECT_EQ(g_viewCalls, Calls{"create"});
}

TEST_F(CBrowserWndTest, ThePageFramesChildStandsInsideItAndSizesItsView)
{
    win::test::Behaviour pageBehaviour{"page"};
    site.pageFrame = win::test::Make(&pageBehaviour, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 0, 0, 700, 500);
    CBrowserWnd* frame = Make(true);
    EXPECT_EQ(win::GetParent(frame->m_hWnd), site.pageFrame);
    EXPECT_TRUE(frame->GetStyle() & win::WS_CHILD);
    ASSERT_TRUE(frame->Create(0, nullptr, true));
    g_viewCalls.clear();
    frame->MoveWindow(0, 44, 640, 300);
    win::RECT client;
    frame->GetClientRect(&client);
    // One resize with the frame's client size, and no " off": the view is placed in the frame's
    // own coordinates, so the 44 by which the frame was moved down does not appear.
    EXPECT_EQ(g_viewCalls, Calls{"resize " + std::to_string(client.right) + "x" + std::to_string(client.bottom)});
    frame->Close();

    // With no page frame to stand in, the frame is still made, just without a parent.
    site.pageFrame = nullptr; // before the application has started
    CBrowserWnd* early = Make(true);
    EXPECT_EQ(win::GetParent(early->m_hWnd), nullptr);
    // Destroyed directly, as this frame never went through its own Create.
    early->DestroyWindow();
}

} // namespace
