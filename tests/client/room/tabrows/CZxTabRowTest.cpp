// The text tab row: its height and tab rectangles, tips, the tab states, clicks, hovering with
// the capture and the name bubble, and the idle-time cancel.

#include "client/room/tabrows/CTextTab.h"
#include "client/room/tabrows/CZxTabRow.h"
#include "platform/base/Trace.h"
#include "tests/client/room/StripsTestSupport.h"
#include "widgets/CNameBubble.h"

namespace strips {
namespace {

using win::CRect;

const char* const kTabStrings = R"(
strings
    101 "Show the room's chat\nChat to Room"
    102 "Show the broadcasts"
    140 "Room"
end
)";

int LabelWidth(win::HFONT font, const std::string& label)
{
    win::HDC dc = win::CreateCompatibleDC(nullptr);
    win::HGDIOBJ old = win::SelectObject(dc, font);
    win::SIZE size{};
    win::GetTextExtentPoint32(dc, label.data(), int(label.size()), &size);
    win::SelectObject(dc, old);
    win::DeleteDC(dc);
    return size.cx;
}

CTextTab* TabOf(const CZxTabRow& row, win::UINT command)
{
    return dynamic_cast<CTextTab*>(row.GetTab(row.FindTab(command)));
}

// A row whose subclass takes the clicks itself.
class ClickTakingTabRow : public CZxTabRow
{
public:
    using CZxTabRow::CZxTabRow;
    std::vector<win::UINT> taken;
    int OnTabClicked(win::UINT commandId) override
    {
        taken.push_back(commandId);
        return 1;
    }
};

class CZxTabRowTest : public StripsTest
{
protected:
    // A row with Arial of 12 pixels at (10, y) of the frame, 400 wide.
    void MakeRow(CZxTabRow& row, StripOwnerFrame& frame, int orientation = 0, int y = 10)
    {
        if (!font.m_hObject) {
            ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
        }
        ASSERT_TRUE(row.Create(&frame, orientation, 0));
        row.OnSetFont(&font);
        row.MoveWindow(10, y, 400, row.GetRowHeight());
    }

    win::CFont font;
};

// The height is the font's height with its internal and external leading, at least 16, plus 7.
TEST_F(CZxTabRowTest, RowHeightFollowsTheFont)
{
    InFrame([&](StripOwnerFrame& frame) {
        struct Case
        {
            const char* face;
            int lfHeight;
            int fontTotal; // height + internal + external leading of that font here
            int rowHeight;
        };
        for (const Case c : {Case{"Arial", 12, 13, 23}, Case{"Courier", 18, 20, 27}}) {
            win::CFont font;
            ASSERT_TRUE(font.CreateFont(c.lfHeight, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, c.face));
            win::HDC dc = win::CreateCompatibleDC(nullptr);
            win::SelectObject(dc, static_cast<win::HFONT>(font));
            win::TEXTMETRIC tm{};
            win::GetTextMetrics(dc, &tm);
            win::DeleteDC(dc);
            ASSERT_EQ(tm.tmHeight + tm.tmInternalLeading + tm.tmExternalLeading, c.fontTotal) << c.face;
            CZxTabRow row(app);
            ASSERT_TRUE(row.Create(&frame, 0, 0));
            row.OnSetFont(&font);
            EXPECT_EQ(row.GetRowHeight(), c.rowHeight) << c.face;
        }
    });
}

// The first tab stands at x 2 and becomes active; each next one 1 pixel after the last. A tab is
// its label's width + 10 wide, or + 26 with a picture; the tip is the text after the line feed of
// the command's string. A 32-pixel picture is drawn in a 16-pixel box.
TEST_F(CZxTabRowTest, TabsLieSideBySideWithTheirWidthsTipsAndPictureBox)
{
    InFrame(
        [this](StripOwnerFrame& frame) {
            for (int orientation : {0, 1}) {
                CZxTabRow row(app);
                MakeRow(row, frame, orientation);
                row.AddTab(101, 140, 0);
                row.AddTabText(102, "Broadcasts", kBigPicture);
                row.AddTabText(103, "Private messages", 0);
                const int h = row.GetRowHeight(), bottom = orientation == 0 ? h - 1 : h - 2;
                const int w1 = LabelWidth(font, "Room") + 10, w2 = LabelWidth(font, "Broadcasts") + 26;
                const int w3 = LabelWidth(font, "Private messages") + 10;
                EXPECT_EQ(TabOf(row, 101)->rect, CRect(2, 2, 2 + w1, bottom));
                EXPECT_EQ(TabOf(row, 102)->rect, CRect(3 + w1, 2, 3 + w1 + w2, bottom));
                EXPECT_EQ(TabOf(row, 103)->rect, CRect(4 + w1 + w2, 2, 4 + w1 + w2 + w3, bottom));
                EXPECT_EQ(row.GetActiveTab(), TabOf(row, 101));
                EXPECT_TRUE(TabOf(row, 101)->active);
                EXPECT_EQ(TabOf(row, 101)->tipText, "Chat to Room");
                EXPECT_EQ(TabOf(row, 102)->tipText, ""); // a string without a line feed
                EXPECT_EQ(TabOf(row, 103)->tipText, ""); // no string

                // The 32 x 32 picture fills a 16 x 16 box at the tab's left, centred in height.
                const CRect r = TabOf(row, 102)->rect;
                const int boxLeft = r.left + 2, top = r.top + 2, boxTop = top + ((r.bottom - 16) - top) / 2;
                row.Redraw();
                const win::COLORREF purple = win::RGB(160, 0, 160);
                EXPECT_EQ(ScreenPixel(row, boxLeft, boxTop), purple);
                EXPECT_EQ(ScreenPixel(row, boxLeft + 15, boxTop + 15), purple);
                EXPECT_NE(ScreenPixel(row, boxLeft + 16, boxTop + 8), purple);
                EXPECT_NE(ScreenPixel(row, boxLeft + 8, boxTop + 16), purple);
            }
        },
        kTabStrings);
}

// Removing the middle of three tabs moves the third left by the removed tab's width; a new label
// moves the tabs to its right by the change of width.
TEST_F(CZxTabRowTest, RemovingATabAndRelabellingMoveTheTabsToTheRight)
{
    InFrame([this](StripOwnerFrame& frame) {
        CZxTabRow row(app);
        MakeRow(row, frame);
        row.AddTabText(101, "One", 0);
        row.AddTabText(102, "Second", 0);
        row.AddTabText(103, "Three", 0);
        const CRect third = TabOf(row, 103)->rect;
        const int removedWidth = TabOf(row, 102)->rect.Width();
        row.RemoveTab(102);
        ASSERT_EQ(row.GetTabCount(), 2);
        EXPECT_EQ(TabOf(row, 103)->rect,
                  CRect(third.left - removedWidth, third.top, third.right - removedWidth, third.bottom));
        EXPECT_EQ(TabOf(row, 103)->index, 1);

        const CRect before = TabOf(row, 103)->rect;
        const int change = LabelWidth(font, "One more word") - LabelWidth(font, "One");
        row.SetTabLabel(101, "One more word", TRUE);
        EXPECT_EQ(TabOf(row, 101)->rect.right - TabOf(row, 101)->rect.left,
                  LabelWidth(font, "One more word") + 10);
        EXPECT_EQ(TabOf(row, 103)->rect,
                  CRect(before.left + change, before.top, before.right + change, before.bottom));

        // Removing the active tab leaves the row without one until the owner selects another.
        row.RemoveTab(101);
        EXPECT_EQ(row.GetActiveTab(), nullptr);
        row.SelectTab(103);
        EXPECT_EQ(row.GetActiveTab(), TabOf(row, 103));
    });
}

// In attention mode the picture shows only while attention is set, and selecting the tab clears
// it. The active tab keeps its states whatever is asked; a greyed tab cannot be selected.
TEST_F(CZxTabRowTest, AttentionGreyAndDisableStatesAndTheActiveTabsImmunity)
{
    InFrame([this](StripOwnerFrame& frame) {
        CZxTabRow row(app);
        MakeRow(row, frame);
        row.newTabsAttention = TRUE;
        row.AddTabText(101, "Room", kTabPicture);
        row.AddTabText(102, "News", kTabPicture);
        row.AddTabText(103, "Mail", kTabPicture);
        CTextTab* news = TabOf(row, 102);
        auto pictureShown = [&] {
            row.Redraw();
            const CRect r = news->rect;
            const int top = r.top + 2;
            return ScreenPixel(row, r.left + 2 + 8, top + ((r.bottom - 16) - top) / 2 + 8) ==
                   win::RGB(0, 0, 0);
        };
        EXPECT_TRUE(news->attentionMode);
        EXPECT_FALSE(pictureShown());
        row.SetTabAttention(CTabRowBase::kByCommand, 102, TRUE);
        EXPECT_TRUE(pictureShown());
        row.SelectTab(102);
        EXPECT_EQ(row.GetActiveTab(), news);
        EXPECT_FALSE(news->attention);
        EXPECT_FALSE(TabOf(row, 101)->active);

        // The active tab cannot be disabled, greyed or flagged.
        row.SetTabEnabled(CTabRowBase::kByCommand, 102, FALSE);
        row.SetTabGreyed(CTabRowBase::kByCommand, 102, TRUE);
        row.SetTabAttention(CTabRowBase::kByIndex, 1, TRUE);
        EXPECT_TRUE(news->enabled);
        EXPECT_FALSE(news->greyed);
        EXPECT_FALSE(news->attention);

        // A greyed tab is not selected; a disabled one shows no picture even with attention.
        row.SetTabGreyed(CTabRowBase::kByCommand, 101, TRUE);
        row.SelectTab(101);
        EXPECT_EQ(row.GetActiveTab(), news);
        row.SelectTab(103);
        row.SetTabAttention(CTabRowBase::kByCommand, 102, TRUE);
        EXPECT_TRUE(pictureShown());
        row.SetTabEnabled(CTabRowBase::kByCommand, 102, FALSE);
        EXPECT_FALSE(pictureShown());
    });
}

// A click on an enabled tab that is not active posts its command to the owner frame, unless the
// row's subclass takes it; the active tab and disabled tabs take no clicks. A greyed tab still
// asks (the frame's handler refuses to select it).
TEST_F(CZxTabRowTest, ClicksPostTheTabsCommandUnlessTheRowTakesThem)
{
    InFrame([this](StripOwnerFrame& frame) {
        ClickTakingTabRow row(app);
        MakeRow(row, frame);
        for (win::UINT id : {101u, 102u, 103u, 104u})
            row.AddTabText(id, "Tab " + std::to_string(id), 0);
        row.SetTabEnabled(CTabRowBase::kByCommand, 103, FALSE);
        row.SetTabGreyed(CTabRowBase::kByCommand, 104, TRUE);
        auto clickTab = [&](win::UINT id) {
            const CRect r = TabOf(row, id)->rect;
            ClickOn(row, r.left + 5, r.top + 5);
        };
        for (win::UINT id : {101u, 102u, 103u, 104u})
            clickTab(id);
        EXPECT_EQ(row.taken, (std::vector<win::UINT>{102, 104}));
        EXPECT_TRUE(frame.commands.empty());

        CZxTabRow plain(app);
        MakeRow(plain, frame, 0, 100);
        plain.AddTabText(101, "First", 0);
        plain.AddTabText(102, "Second", 0);
        const CRect second = TabOf(plain, 102)->rect;
        PressLeft(plain, second.left + 5, second.top + 5);
        // Posted, not sent: the frame has it once the queue is worked off.
        EXPECT_EQ(frame.commands, (std::vector<win::UINT>{102}));
        ReleaseLeft(plain, second.left + 5, second.top + 5);
        EXPECT_EQ(frame.commands, (std::vector<win::UINT>{102}));
    });
}

// Over an enabled tab the row takes the capture and shows the tip in the name bubble: below the
// tab when the tabs stand on their line, above it by the bubble's height + 1 when they hang. When
// the pointer leaves, the capture goes and the bubble is cancelled.
TEST_F(CZxTabRowTest, HoveringTakesTheCaptureAndShowsTheTipBelowOrAboveTheTab)
{
    InFrame(
        [this](StripOwnerFrame& frame) {
            std::vector<std::string> traces;
            win::trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
            CNameBubble bubble;
            ASSERT_TRUE(bubble.Create(&frame));
            app.bubble = &bubble;
            for (int orientation : {0, 1}) {
                traces.clear();
                CZxTabRow row(app);
                MakeRow(row, frame, orientation, 60);
                row.AddTabText(140, "Room", 0);
                row.AddTabText(101, "Chat", 0);
                const CRect r = TabOf(row, 101)->rect;
                MoveOver(row, r.left + 4, r.top + 4);
                EXPECT_EQ(win::GetCapture(), row.m_hWnd);
                EXPECT_EQ(row.hoverTab, TabOf(row, 101));
                EXPECT_EQ(traces, std::vector<std::string>{"captured"});
                EXPECT_EQ(frame.prompts.back(), 101u);
                AdvanceAndPump(CNameBubble::kPlaceDelay + CNameBubble::kShowDelay);
                ASSERT_TRUE(bubble.IsWindowVisible()) << orientation;
                EXPECT_EQ(bubble.GetWindowText(), "Chat to Room");
                CRect at;
                bubble.GetWindowRect(&at);
                const win::POINT expected =
                    ScreenPoint(row, r.left + 1,
                                orientation == 0 ? r.bottom + 1 : r.top - CNameBubble::GetLineHeight() - 1);
                EXPECT_EQ(at.TopLeft(), expected) << orientation;

                MoveOver(frame, 300, 250);
                EXPECT_EQ(win::GetCapture(), nullptr);
                EXPECT_FALSE(bubble.IsWindowVisible());
                EXPECT_FALSE(row.tracking);
                EXPECT_EQ(frame.prompts.back(), win::AFX_IDS_IDLEMESSAGE);
            }
            win::trace::ResetToEnvironment();
        },
        kTabStrings);
}

// At idle time a row that holds the capture while its window is not the active one lets go, and
// it takes no notice of the pointer until its window is active again.
TEST_F(CZxTabRowTest, IdleUpdateCancelsTrackingWhenTheOwnerIsNotActive)
{
    InFrame([this](StripOwnerFrame& frame) {
        std::vector<std::string> traces;
        win::trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
        CZxTabRow row(app);
        MakeRow(row, frame);
        row.AddTabText(101, "Room", 0);
        row.AddTabText(102, "News", 0);
        const CRect r = TabOf(row, 102)->rect;
        MoveOver(row, r.left + 4, r.top + 4);
        ASSERT_EQ(win::GetCapture(), row.m_hWnd);
        IdleUpdate(frame); // still the active window: nothing changes
        EXPECT_EQ(win::GetCapture(), row.m_hWnd);

        win::CFrameWnd* other = new win::CFrameWnd;
        ASSERT_TRUE(other->Create(nullptr, "Other", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                                  CRect(500, 400, 700, 500)));
        other->SetActiveWindow();
        traces.clear();
        IdleUpdate(frame);
        EXPECT_EQ(win::GetCapture(), nullptr);
        EXPECT_EQ(row.hoverTab, nullptr);
        EXPECT_FALSE(row.tracking);
        EXPECT_EQ(traces, std::vector<std::string>{"CZxTabRow::KillFocus()"});
        MoveOver(row, r.left + 6, r.top + 4); // nor does it hover while another window is active
        EXPECT_EQ(win::GetCapture(), nullptr);
        EXPECT_EQ(row.hoverTab, nullptr);
        other->DestroyWindow();
        win::trace::ResetToEnvironment();
    });
}

} // namespace
} // namespace strips
