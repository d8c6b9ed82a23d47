// kesto's status strip: the picture of each connection state, the click that reconnects while
// signed off or opens the visibility menu while signed on, and the tip at its left end.

#include "buddylist/core/CSettings.h"
#include "platform/framework/StandardIds.h"
#include "tests/buddylist/frame/FrameKit.h"
#include "tests/client/room/chatwnd/ShownMenuItems.h"
#include "widgets/CNameBubble.h"

namespace {

// A strip that records the menu it would track instead of tracking it.
class MenuReadingStrip : public CStatusStrip
{
public:
    using CStatusStrip::CStatusStrip;
    // The texts of the last menu only; each click that opens one replaces them.
    std::vector<std::string> shown;
    int tracked = 0;

protected:
    // A menu that is really tracked runs its own message loop until something is chosen, which
    // would hold up the test. The items are copied as text, so they can be compared after the
    // popup is gone.
    void TrackMenu(win::HMENU popup, win::POINT) override
    {
        ++tracked;
        shown = menutest::ShownItems(popup);
    }
};

// Fixture with a fully laid out and visible frame, so that the strip has its real place and size.
class StatusStripTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        initializeFrame = true;
        StartFrame();
        // The panel's window, as the buddy panel makes it: the frame lays out only around it.
        ASSERT_TRUE(pane.Create(nullptr, "", win::WS_CHILD | win::WS_VISIBLE, win::CRect(0, 0, 10, 10), frame,
                                win::AFX_IDW_PANE_FIRST));
        frame->ShowWindow(win::SW_SHOW);
        // The pane was created after the frame, so the layout has to run again to take it in.
        frame->RecalcLayout();
        win::test::PumpPending();
    }
    void TearDown() override
    {
        // The pane goes before its parent frame does. gtest runs TearDown even when SetUp failed,
        // so the window may not exist.
        if (pane.m_hWnd)
            pane.DestroyWindow();
        FrameTest::TearDown();
    }
    win::CWnd pane;
    // Sends only the button press, 5 pixels down in the 20-high strip; x counts from the strip's
    // left edge. The pump then runs whatever the press has posted.
    void Click(win::CWnd& strip, int x)
    {
        strip.SendMessage(win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(x, 5));
        win::test::PumpPending();
    }
};

TEST_F(StatusStripTest, EachStateShowsItsPictureAboveTheStatusBar)
{
    CStatusStrip& strip = frame->GetStatusStrip();
    EXPECT_EQ(strip.Picture(), 143u) << "signed off at creation";
    const struct
    {
        int state;
        win::UINT picture;
    } cases[] = {{0, 144}, {1, 200}, {2, 145}, {3, 143}, {7, 143}};
    // States 0 to 2 are the visibility modes. 3 and the unknown 7 both fall back to 143, the
    // signed-off picture.
    for (const auto& c : cases) {
        strip.SetState(c.state);
        EXPECT_EQ(strip.Picture(), c.picture) << c.state;
    }
    win::RECT placed, bar, client;
    strip.GetWindowRect(&placed);
    // GetWindowRect gives screen coordinates, so the strip's are converted before they are
    // compared with the client area. The bar's stay as they are, since only its height is used:
    // with a client bottom of 400 and a bar 18 high, the strip would span 362 to 382.
    frame->ScreenToClient(&placed);
    frame->GetStatusBar().GetWindowRect(&bar);
    frame->GetClientRect(&client);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.right - placed.left, 190);
    EXPECT_EQ(placed.bottom, client.bottom - (bar.bottom - bar.top));
    EXPECT_EQ(placed.bottom - placed.top, 20);
}

TEST_F(StatusStripTest, AClickWhileSignedOffReconnectsAndWhileSignedOnOpensTheMarkedMenu)
{
    // A second strip on the same frame, beside the frame's own, so that its menu can be read.
    MenuReadingStrip strip(*frame);
    ASSERT_TRUE(strip.Create());
    Take();
    Click(strip, 50);
    // A click while signed off must not open the menu; only the start of the reconnect is checked,
    // not how it ends.
    EXPECT_EQ(strip.tracked, 0);
    EXPECT_TRUE(Logged("status Connecting to server...")) << "the click reconnected";

    frame->GetServiceLink().UsePort(server->port());
    ASSERT_EQ(frame->SignOn("joe@test", "pw", 0, 0, ""), 0);
    ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
    const struct
    {
        int mode;
        std::vector<std::string> items;
    } cases[] = {{0, {"I am active (checked)", "I am away", "I am hidden"}},
                 {1, {"I am active", "I am away (checked)", "I am hidden"}},
                 {2, {"I am active", "I am away", "I am hidden (checked)"}}};
    for (const auto& c : cases) {
        // Changes the stored setting only, without telling the frame. The check mark follows it
        // because the menu is marked anew at every click.
        frame->GetSettings().SetInvisible(c.mode);
        Click(strip, 50);
        EXPECT_EQ(strip.shown, c.items) << c.mode;
    }
    // The menu's commands reach the frame's modes.
    Take();
    strip.SendMessage(win::WM_COMMAND, CStatusStrip::kHidden, 0);
    EXPECT_EQ(frame->GetRequestedMode(), CMainFrame::Hidden);
    // The command went to the test's strip, yet the frame's own strip changes: the new mode
    // travels through the frame.
    EXPECT_EQ(frame->GetStatusStrip().Picture(), 145u);
    strip.DestroyWindow();
}

// At x 10 the tip appears and at 30 it goes, once signed off and once signed on.
TEST_F(StatusStripTest, TheTipShowsNearTheLeftEdgeAndGoesBeyondIt)
{
    CStatusStrip& strip = frame->GetStatusStrip();
    CNameBubble* bubble = frame->GetNameBubble();
    ASSERT_TRUE(bubble);
    frame->GetServiceLink().UsePort(server->port());
    for (bool signedOn : {false, true}) {
        SCOPED_TRACE(signedOn);
        if (signedOn) {
            ASSERT_EQ(frame->SignOn("joe@test", "pw", 0, 0, ""), 0);
            ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
        }
        strip.SendMessage(win::WM_MOUSEMOVE, 0, win::MAKELPARAM(10, 5));
        // With the capture the strip keeps getting mouse moves after the pointer has left it, so
        // it can still take the tip down.
        EXPECT_EQ(win::GetCapture(), strip.m_hWnd) << "captured while the tip shows";
        EXPECT_EQ(bubble->GetWindowText(),
                  signedOn ? "Connected to Raruviz Buddy List" : "Disconnected from Raruviz Buddy List");
        strip.SendMessage(win::WM_MOUSEMOVE, 0, win::MAKELPARAM(30, 5));
        EXPECT_NE(win::GetCapture(), strip.m_hWnd) << "released beyond 20 pixels";
        EXPECT_FALSE(bubble->IsWindowVisible());
    }
    // Unlike the move to 30, this one comes with no tip showing: 25 must not start one.
    strip.SendMessage(win::WM_MOUSEMOVE, 0, win::MAKELPARAM(25, 5));
    EXPECT_NE(win::GetCapture(), strip.m_hWnd) << "no tip beyond 20 pixels";
}

} // namespace
