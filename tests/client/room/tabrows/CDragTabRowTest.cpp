// The toolbar row: button placement and sizes, the press and release, commands sent at the
// press, the disabled look, spacers, the link cursor and the idle-time command states.

#include "client/room/tabrows/CDragTabRow.h"
#include "client/room/tabrows/CToolButton.h"
#include "platform/framework/CWinApp.h"
#include "tests/client/room/StripsTestSupport.h"
#include "widgets/CNameBubble.h"

namespace strips {
namespace {

using win::CRect;

const char* const kButtonStrings = R"(
strings
    101 "Open the favourites\nFavourites"
    102 "Leave the room\nLeave"
end
)";

CToolButton* ButtonOf(const CDragTabRow& row, win::UINT command)
{
    return dynamic_cast<CToolButton*>(row.GetTab(row.FindTab(command)));
}

class CDragTabRowTest : public StripsTest
{
protected:
    // A toolbar at (10, 10) of the frame with buttons 101 (24), 102 (24) and 103 (30 pixels).
    static void MakeToolbar(CDragTabRow& row, StripOwnerFrame& frame)
    {
        ASSERT_TRUE(row.Create(&frame));
        row.rowStyle |= CTabRowBase::kNeverSizeToFrame;
        ASSERT_EQ(row.InsertTab(101, kHot, kNormal, kDisabled, kPressed), 1);
        ASSERT_EQ(row.InsertTab(102, kHot, kNormal, 0, kPressed), 1);
        ASSERT_EQ(row.InsertTab(103, kWideHot, kWideNormal, 0, kWidePressed), 1);
        row.MoveWindow(10, 10, row.GetRowWidth(), row.GetRowHeight());
    }
};

// Buttons of 24, 24 and 30 pixels lie at 0, 24 and 48 with no gap: the row is 78 wide. A 20-pixel
// picture makes the items 20 high and the row 22 (its two bottom lines), plus twice the dialog
// frame with that style; a hidden row takes no height.
TEST_F(CDragTabRowTest, ButtonsLieEdgeToEdgeAndSizeTheRow)
{
    InFrame([&](StripOwnerFrame& frame) {
        CDragTabRow row(app);
        MakeToolbar(row, frame);
        EXPECT_EQ(ButtonOf(row, 101)->rect, CRect(0, 0, 24, 20));
        EXPECT_EQ(ButtonOf(row, 102)->rect, CRect(24, 0, 48, 20));
        EXPECT_EQ(ButtonOf(row, 103)->rect, CRect(48, 0, 78, 20));
        EXPECT_EQ(row.itemHeight, 20);
        EXPECT_EQ(row.GetRowWidth(), 78);
        EXPECT_EQ(row.GetRowHeight(), 22);

        row.ModifyStyle(0, win::WS_DLGFRAME);
        EXPECT_EQ(row.GetRowWidth(), 78 + 2 * win::GetSystemMetrics(win::SM_CXDLGFRAME));
        EXPECT_EQ(row.GetRowHeight(), 22 + 2 * win::GetSystemMetrics(win::SM_CYDLGFRAME));
        row.ShowWindow(win::SW_HIDE);
        EXPECT_EQ(row.GetRowHeight(), 0);

        // A second button of a command, or one whose picture does not load, is not added.
        EXPECT_EQ(row.InsertTab(101, kHot, kNormal, 0, kPressed), 0);
        EXPECT_EQ(row.InsertTab(104, kHot, 999, 0, kPressed), 0);
        EXPECT_EQ(row.InsertTab(105, kHot, kNormal, 0, 0), 0);
        EXPECT_EQ(row.InsertSpacer(103), 0);
        EXPECT_EQ(row.GetTabCount(), 3);
    });
}

// A spacer sized to 100 pixels moves every later button 100 pixels right; a taller size raises
// every item. A button keeps its picture's width.
TEST_F(CDragTabRowTest, SpacerSizeMovesTheLaterButtons)
{
    InFrame([&](StripOwnerFrame& frame) {
        CDragTabRow row(app);
        ASSERT_TRUE(row.Create(&frame));
        ASSERT_EQ(row.InsertTab(101, kHot, kNormal, 0, kPressed), 1);
        ASSERT_EQ(row.InsertSpacer(150), 1);
        ASSERT_EQ(row.InsertTab(102, kHot, kNormal, 0, kPressed), 1);
        ASSERT_EQ(row.InsertTab(103, kWideHot, kWideNormal, 0, kWidePressed), 1);
        EXPECT_EQ(ButtonOf(row, 150)->rect, CRect(24, 0, 24, 0));
        row.SetItemSize(CTabRowBase::kByCommand, 150, 100, 26);
        EXPECT_EQ(ButtonOf(row, 150)->rect, CRect(24, 0, 124, 26));
        EXPECT_EQ(ButtonOf(row, 102)->rect, CRect(124, 0, 148, 26));
        EXPECT_EQ(ButtonOf(row, 103)->rect, CRect(148, 0, 178, 26));
        EXPECT_EQ(ButtonOf(row, 101)->rect, CRect(0, 0, 24, 26));
        row.SetItemSize(CTabRowBase::kByCommand, 102, 50, 10);
        EXPECT_EQ(ButtonOf(row, 102)->rect, CRect(124, 0, 148, 26));
    });
}

// Press, leave and release outside: nothing is sent and the capture goes. Press, leave, come back
// and release: the command is posted once.
TEST_F(CDragTabRowTest, PressAndReleaseSendTheCommandOnlyOverThePressedButton)
{
    InFrame([&](StripOwnerFrame& frame) {
        CDragTabRow row(app);
        MakeToolbar(row, frame);
        PressLeft(row, 30, 10);
        EXPECT_EQ(win::GetCapture(), row.m_hWnd);
        EXPECT_TRUE(ButtonOf(row, 102)->pressed);
        MoveOver(row, 200, 100);
        ReleaseLeft(row, 200, 100);
        EXPECT_TRUE(frame.commands.empty());
        EXPECT_EQ(win::GetCapture(), nullptr);
        EXPECT_FALSE(ButtonOf(row, 102)->pressed);

        PastDoubleClick();
        PressLeft(row, 30, 10);
        MoveOver(row, 200, 100);
        MoveOver(row, 31, 11);
        // Posted: the frame has it only after the release message has been handled.
        win::wm::InjectMouseButton(win::wm::MouseButton::Left, false, ScreenPoint(row, 31, 11));
        win::MSG message;
        while (win::PeekMessage(&message, nullptr, 0, 0, win::PM_REMOVE) &&
               message.message != win::WM_LBUTTONUP)
            win::DispatchMessage(&message);
        ASSERT_EQ(message.message, win::WM_LBUTTONUP);
        win::DispatchMessage(&message);
        EXPECT_TRUE(frame.commands.empty());
        win::test::PumpPending();
        EXPECT_EQ(frame.commands, (std::vector<win::UINT>{102}));

        // Releasing over another button than the pressed one sends nothing.
        PastDoubleClick();
        PressLeft(row, 5, 5);
        MoveOver(row, 60, 5);
        ReleaseLeft(row, 60, 5);
        EXPECT_EQ(frame.commands, (std::vector<win::UINT>{102}));
    });
}

// A button whose data has bit 2 sends its command at the press, before anything else happens,
// and its release sends nothing.
TEST_F(CDragTabRowTest, CommandAtPressIsSentAndTheReleaseSendsNothing)
{
    InFrame([&](StripOwnerFrame& frame) {
        CDragTabRow row(app);
        MakeToolbar(row, frame);
        row.SetTabData(CTabRowBase::kByCommand, 103, CToolButton::kCommandAtPress);
        row.SendMessage(win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(60, 10));
        EXPECT_EQ(frame.commands, (std::vector<win::UINT>{103})); // sent: no pumping needed
        EXPECT_FALSE(ButtonOf(row, 103)->pressed);
        EXPECT_FALSE(ButtonOf(row, 103)->hot);
        EXPECT_EQ(row.hotButton, nullptr);
        EXPECT_EQ(win::GetCapture(), nullptr);
        row.SendMessage(win::WM_LBUTTONUP, 0, win::MAKELPARAM(60, 10));
        win::test::PumpPending();
        EXPECT_EQ(frame.commands, (std::vector<win::UINT>{103}));
    });
}

// A disabled button without a picture of its own shows its hot picture greyed; hovering it shows
// no tooltip and takes no capture, and it takes no press. The other looks: normal at rest, hot
// under the pointer, the pressed picture over it while held down.
TEST_F(CDragTabRowTest, ButtonLooksAndTheDisabledButtonsSilence)
{
    InFrame(
        [this](StripOwnerFrame& frame) {
            CNameBubble bubble;
            ASSERT_TRUE(bubble.Create(&frame));
            app.bubble = &bubble;
            CDragTabRow row(app);
            ASSERT_TRUE(row.Create(&frame));
            row.rowStyle |= CTabRowBase::kNeverSizeToFrame;
            ASSERT_EQ(row.InsertTab(101, kIndexedHot, kNormal, 0, kPressed), 1);
            ASSERT_EQ(row.InsertTab(102, kHot, kNormal, kDisabled, kPressed), 1);
            row.MoveWindow(10, 10, row.GetRowWidth(), row.GetRowHeight());
            row.UpdateWindow();
            EXPECT_EQ(ScreenPixel(row, 10, 10), kNormalColor);
            MoveOver(row, 10, 10);
            EXPECT_EQ(ScreenPixel(row, 10, 10), kHotColor);
            PressLeft(row, 10, 10);
            EXPECT_EQ(ScreenPixel(row, 10, 10), kPressedColor);
            ReleaseLeft(row, 10, 10);
            EXPECT_EQ(frame.commands, (std::vector<win::UINT>{101}));
            MoveOver(frame, 300, 250);
            EXPECT_EQ(win::GetCapture(), nullptr);

            row.SetButtonEnabled(CTabRowBase::kByCommand, 101, FALSE);
            row.SetButtonEnabled(CTabRowBase::kByCommand, 102, FALSE);
            EXPECT_EQ(ScreenPixel(row, 10, 10), win::RGB(100, 100, 100)); // the hot picture greyed
            EXPECT_EQ(ScreenPixel(row, 34, 10), kDisabledColor);
            frame.prompts.clear();
            MoveOver(row, 10, 10);
            AdvanceAndPump(CNameBubble::kPlaceDelay + CNameBubble::kShowDelay);
            EXPECT_EQ(win::GetCapture(), nullptr);
            EXPECT_FALSE(bubble.IsWindowVisible());
            EXPECT_EQ(row.hotButton, nullptr);
            for (win::UINT prompt : frame.prompts)
                EXPECT_EQ(prompt, win::AFX_IDS_IDLEMESSAGE);
            ClickOn(row, 10, 10);
            EXPECT_EQ(frame.commands, (std::vector<win::UINT>{101}));

            // An enabled button shows its tip once the pointer rests.
            row.SetButtonEnabled(CTabRowBase::kByCommand, 101, TRUE);
            MoveOver(row, 12, 10);
            EXPECT_EQ(win::GetCapture(), row.m_hWnd);
            AdvanceAndPump(CNameBubble::kPlaceDelay + CNameBubble::kShowDelay);
            EXPECT_TRUE(bubble.IsWindowVisible());
            EXPECT_EQ(bubble.GetWindowText(), "Favourites");
            EXPECT_EQ(frame.prompts.back(), 101u);
        },
        kButtonStrings);
}

// Command 165 gets the link cursor while the edition's string 8 is not empty; the link cursor is
// cursor 258 of the resources, or the arrow when they have none.
TEST_F(CDragTabRowTest, LinkButtonShowsTheLinkCursor)
{
    struct Case
    {
        const char* editionLink;
        bool cursorInResources;
        bool link;
    };
    for (const Case c : {Case{"http://example.org/", true, true}, Case{"", true, false},
                         Case{"http://example.org/", false, true}}) {
        app.edition.strings[8] = c.editionLink;
        InFrame(
            [&](StripOwnerFrame& frame) {
                CDragTabRow row(app);
                ASSERT_TRUE(row.Create(&frame));
                row.rowStyle |= CTabRowBase::kNeverSizeToFrame;
                ASSERT_EQ(row.InsertTab(101, kHot, kNormal, 0, kPressed), 1);
                ASSERT_EQ(row.InsertTab(CDragTabRow::kLinkCommand, kHot, kNormal, 0, kPressed), 1);
                row.MoveWindow(10, 10, row.GetRowWidth(), row.GetRowHeight());
                const win::HCURSOR hand = win::LoadCursor(win::AfxGetResourceHandle(),
                                                          win::MAKEINTRESOURCE(CDragTabRow::kLinkCursorId));
                const win::HCURSOR arrow = win::LoadCursor(nullptr, win::IDC_ARROW);
                EXPECT_EQ(row.linkCursorHandle, c.cursorInResources ? hand : arrow);
                EXPECT_EQ(bool(ButtonOf(row, CDragTabRow::kLinkCommand)->linkCursor), c.link);
                if (c.cursorInResources) {
                    MoveOver(row, 5, 10);
                    EXPECT_EQ(win::GetCursor(), arrow);
                    MoveOver(row, 30, 10);
                    EXPECT_EQ(win::GetCursor(), c.link ? hand : arrow) << c.editionLink;
                }
            },
            {}, c.cursorInResources);
    }
}

// At idle time every button asks the frame for its command's state: a command without handler
// is disabled; spacers never change.
TEST_F(CDragTabRowTest, IdleUpdateDisablesCommandsWithoutHandler)
{
    InFrame([&](StripOwnerFrame& frame) {
        CDragTabRow row(app);
        ASSERT_TRUE(row.Create(&frame));
        ASSERT_EQ(row.InsertTab(101, kHot, kNormal, 0, kPressed), 1);
        ASSERT_EQ(row.InsertTab(301, kHot, kNormal, 0, kPressed), 1);
        ASSERT_EQ(row.InsertSpacer(302), 1);
        IdleUpdate(frame);
        EXPECT_TRUE(ButtonOf(row, 101)->enabled);
        EXPECT_FALSE(ButtonOf(row, 301)->enabled);
        EXPECT_TRUE(ButtonOf(row, 302)->enabled);
    });
}

} // namespace
} // namespace strips
