// The row base's part in layouts (the row layout record, the frame's layout), its idle-time
// showing and hiding, its bottom lines, and the row bar that places rows side by side.

#include "client/room/tabrows/CDragTabRow.h"
#include "client/room/tabrows/CTabRowBar.h"
#include "client/room/tabrows/RowLayoutRecord.h"
#include "tests/client/room/StripsTestSupport.h"

namespace strips {
namespace {

using win::CRect;

// A toolbar row of buttons with the given widths (24 or 30 pixels, 20 high: the row is 22 high).
void FillRow(CDragTabRow& row, std::initializer_list<int> widths, win::UINT firstCommand)
{
    win::UINT command = firstCommand;
    for (int width : widths) {
        if (width == 30)
            ASSERT_EQ(row.InsertTab(command++, kWideHot, kWideNormal, 0, kWidePressed), 1);
        else
            ASSERT_EQ(row.InsertTab(command++, kHot, kNormal, kDisabled, kPressed), 1);
    }
}

CRect RectInParent(const win::CWnd& wnd)
{
    return strips::RectIn(wnd, *wnd.GetParent());
}

class CTabRowBarTest : public StripsTest
{
};

// The record is eight 32-bit numbers: left, top, right, bottom, then the width and height the row
// took, then isLast and rightAligned.
TEST_F(CTabRowBarTest, RowLayoutRecordPlacesAVisibleRowAndLeavesAHiddenOneAtZero)
{
    InFrame([&](StripOwnerFrame& frame) {
        CDragTabRow row(app);
        ASSERT_TRUE(row.Create(&frame));
        FillRow(row, {24, 24, 30}, 101); // 78 x 22
        struct Case
        {
            int32_t left, right, isLast, rightAligned;
            bool hidden;
            CRect expectedPlace; // in the frame; empty for a row not moved
            int32_t width, height;
        };
        const Case cases[] = {
            {10, 500, 0, 0, false, CRect(10, 5, 88, 27), 78, 22},   // cut to its own width
            {10, 500, 1, 0, false, CRect(10, 5, 500, 27), 490, 22}, // the last takes all
            {10, 50, 0, 0, false, CRect(10, 5, 50, 27), 40, 22},    // the area is narrower
            {10, 500, 0, 1, false, CRect(422, 5, 500, 27), 78, 22}, // its own width at the right
            {10, 500, 1, 0, true, CRect(), 0, 0},                   // hidden: takes nothing
        };
        for (const Case& c : cases) {
            row.ShowWindow(c.hidden ? win::SW_HIDE : win::SW_SHOW);
            row.MoveWindow(0, 0, 1, 1);
            int32_t record[8] = {c.left, 5, c.right, 40, -1, -1, c.isLast, c.rightAligned};
            row.SendMessage(WM_ROWLAYOUT, 0, reinterpret_cast<win::LPARAM>(record));
            EXPECT_EQ(record[4], c.width) << c.left << "-" << c.right;
            EXPECT_EQ(record[5], c.height) << c.left << "-" << c.right;
            EXPECT_EQ(RectInParent(row), c.hidden ? CRect(0, 0, 1, 1) : c.expectedPlace) << c.right;
            // The sender's record is left as it was apart from the two numbers.
            EXPECT_EQ(record[0], c.left);
            EXPECT_EQ(record[2], c.right);
        }
    });
}

// Three places, the last right-aligned: the right-aligned row goes first to the right end, the
// middle place takes what is left up to 2 pixels before it, and separators stand after the first
// and the second places. A hidden row takes no width but keeps its 2-pixel gap.
TEST_F(CTabRowBarTest, BarPlacesRowsWithSeparatorsAndARightAlignedLastPlace)
{
    InFrame([&](StripOwnerFrame& frame) {
        CTabRowBar bar(app);
        ASSERT_TRUE(bar.Create(&frame));
        CDragTabRow first(app), middle(app), right(app);
        for (CDragTabRow* row : {&first, &middle, &right}) {
            ASSERT_TRUE(row->Create(&frame));
            row->rowStyle |= CTabRowBase::kNeverSizeToFrame;
        }
        FillRow(first, {24, 24, 30}, 101);
        FillRow(middle, {24}, 111);
        ASSERT_EQ(right.InsertSpacer(121), 1);
        right.SetItemSize(CTabRowBase::kByCommand, 121, 40, 26); // 40 x 28 with its bottom lines
        for (CDragTabRow* row : {&first, &middle, &right})
            bar.AddRow(row);
        bar.SetRightAligned(&right);
        frame.RecalcLayout();

        CRect client;
        frame.GetClientRect(&client);
        const int w = client.Width();
        EXPECT_EQ(RectInParent(bar), CRect(0, 0, w, 28));
        EXPECT_EQ(RectInParent(right), CRect(w - 40, 0, w, 28));
        EXPECT_EQ(RectInParent(first), CRect(0, 0, 78, 22));
        EXPECT_EQ(RectInParent(middle), CRect(80, 0, w - 42, 22));
        EXPECT_EQ(bar.FindPlace(first.m_hWnd)->separatorX, 78);
        EXPECT_EQ(bar.FindPlace(middle.m_hWnd)->separatorX, w - 42);

        // The separators as drawn: menu colour, white, and black along the bottom.
        bar.UpdateWindow();
        const int x = 78;
        EXPECT_EQ(ScreenPixel(bar, x, 10), CTabRowBase::MenuLineColor());
        EXPECT_EQ(ScreenPixel(bar, x + 1, 10), win::RGB(255, 255, 255));
        EXPECT_EQ(ScreenPixel(bar, x, 27), win::RGB(0, 0, 0));
        EXPECT_EQ(ScreenPixel(bar, x + 1, 27), win::RGB(0, 0, 0));

        // The frame's layout rectangle stays whole for the other bars and the view.
        CRect left;
        frame.RepositionBars(0, 0xFFFF, win::AFX_IDW_PANE_FIRST, win::CWnd::reposQuery, &left);
        EXPECT_EQ(left, client);

        first.ShowWindow(win::SW_HIDE);
        frame.RecalcLayout();
        EXPECT_EQ(RectInParent(middle).left, 2);
        EXPECT_EQ(bar.FindPlace(first.m_hWnd)->separatorX, 0);
    });
}

// Rows of the frame itself: sized over the frame's top at their height, unless they never take
// part or are hidden; the frame's layout rectangle stays whole.
TEST_F(CTabRowBarTest, FrameLayoutSizesARowOverTheTopWithoutTakingFromTheFrame)
{
    InFrame([&](StripOwnerFrame& frame) {
        CRect client;
        frame.GetClientRect(&client);
        struct Case
        {
            int extraStyle;
            bool hidden;
            bool sized;
        };
        for (const Case c : {Case{0, false, true}, Case{CTabRowBase::kNeverSizeToFrame, false, false},
                             Case{0, true, false}}) {
            CDragTabRow row(app);
            ASSERT_TRUE(row.Create(&frame));
            FillRow(row, {24}, 101);
            row.rowStyle |= c.extraStyle;
            if (c.hidden)
                row.ShowWindow(win::SW_HIDE);
            frame.RecalcLayout();
            EXPECT_EQ(RectInParent(row), c.sized ? CRect(0, 0, client.Width(), 22) : CRect()) << c.extraStyle;
            CRect left;
            frame.RepositionBars(0, 0xFFFF, win::AFX_IDW_PANE_FIRST, win::CWnd::reposQuery, &left);
            EXPECT_EQ(left, client);
        }
    });
}

// A place's ring of rows takes turns: each call shows the next one, and after the last the first.
TEST_F(CTabRowBarTest, ShowNextInPlaceCyclesTheRing)
{
    InFrame([&](StripOwnerFrame& frame) {
        CTabRowBar bar(app);
        ASSERT_TRUE(bar.Create(&frame));
        CDragTabRow rows[3]{CDragTabRow(app), CDragTabRow(app), CDragTabRow(app)};
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(rows[i].Create(&frame));
            FillRow(rows[i], {24}, win::UINT(101 + i));
        }
        bar.AddRow(&rows[0]);
        // The other two join the first one's ring; the bar owns their slots from now on.
        for (int i : {2, 1}) {
            rows[i].SetParent(&bar);
            rows[i].ShowWindow(win::SW_HIDE);
            CRowSlot* at = bar.FindPlace(rows[0].m_hWnd);
            auto* slot = new CRowSlot;
            slot->window = rows[i].m_hWnd;
            slot->previous = at;
            slot->next = at->next;
            at->next->previous = slot;
            at->next = slot;
        }
        frame.RecalcLayout();
        auto shown = [&] {
            std::string s;
            for (const auto& row : rows)
                s += row.IsWindowVisible() ? "1" : "0";
            return s;
        };
        EXPECT_EQ(shown(), "100");
        for (const char* expected : {"010", "001", "100", "010"}) {
            bar.ShowNextInPlace(0);
            EXPECT_EQ(shown(), expected);
            EXPECT_EQ(bar.places[0]->window, rows[std::string(expected).find('1')].m_hWnd);
        }
        // The row that came in is placed where the place is: the only place takes the whole bar.
        CRect barClient;
        bar.GetClientRect(&barClient);
        EXPECT_EQ(RectInParent(rows[1]), CRect(0, 0, barClient.Width(), 22));
        bar.ShowNextInPlace(7); // no such place: nothing happens
        EXPECT_EQ(shown(), "010");
    });
}

// The upper bottom line takes the menu colour, medium grey when the menu is pure white (it would
// not show on the light rows).
TEST_F(CTabRowBarTest, UpperBottomLineIsTheMenuColourOrGreyForPureWhite)
{
    InFrame([&](StripOwnerFrame& frame) {
        const int menu = win::COLOR_MENU;
        const win::COLORREF before = win::GetSysColor(menu);
        struct Case
        {
            win::COLORREF menuColor, line;
        };
        for (const Case c : {Case{win::RGB(255, 255, 255), win::RGB(128, 128, 128)},
                             Case{win::RGB(10, 20, 30), win::RGB(10, 20, 30)}}) {
            win::SetSysColors(1, &menu, &c.menuColor);
            CDragTabRow row(app);
            ASSERT_TRUE(row.Create(&frame));
            FillRow(row, {24}, 101);
            row.MoveWindow(0, 0, 100, 22);
            row.UpdateWindow();
            EXPECT_EQ(ScreenPixel(row, 50, 20), c.line);
            EXPECT_EQ(ScreenPixel(row, 50, 21), win::RGB(0, 0, 0));
        }
        win::SetSysColors(1, &menu, &before);
    });
}

// Requests to show or hide wait for the idle update; the last one counts, and one for the
// visibility the row has already cancels what was pending.
TEST_F(CTabRowBarTest, ShowRowIsAppliedAtIdleTimeAndTheLastRequestCounts)
{
    InFrame([&](StripOwnerFrame& frame) {
        struct Case
        {
            bool visibleBefore;
            std::vector<int> requests;
            bool visibleAfter;
        };
        const Case cases[] = {
            {true, {}, true},   {true, {0}, false},     {true, {0, 1}, true}, {true, {1}, true},
            {false, {1}, true}, {false, {1, 0}, false}, {false, {}, false},
        };
        for (const Case& c : cases) {
            CDragTabRow row(app);
            ASSERT_TRUE(row.Create(&frame));
            IdleUpdate(frame); // the row's own request from its construction
            row.ShowWindow(c.visibleBefore ? win::SW_SHOW : win::SW_HIDE);
            for (int request : c.requests)
                row.ShowRow(request);
            EXPECT_EQ(bool(row.IsWindowVisible()), c.visibleBefore) << "before the idle update";
            IdleUpdate(frame);
            EXPECT_EQ(bool(row.IsWindowVisible()), c.visibleAfter) << c.requests.size();
            EXPECT_EQ(row.pendingShow, 0);
        }
    });
}

} // namespace
} // namespace strips
