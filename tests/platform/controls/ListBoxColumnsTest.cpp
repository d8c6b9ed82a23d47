/*
 * Checks a multi-column list box: where items lie, how points map to items, and how scrolling,
 * keys, clicks and owner drawing follow the columns. Items run down one column before the next
 * starts, so with four rows item i is in column i / 4 and row i % 4. The scrolled list has three
 * columns of which two fit, which leaves 0 and 4 as its top indexes. The tables for points,
 * scrolling and keys run in order against one list, each case starting where the one before ended.
 */
#include "platform/controls/ListControls.h"
#include "tests/platform/controls/ControlsTestSupport.h"

#include <array>
#include <string>
#include <vector>

namespace win::test::listcolumns {
namespace {

constexpr int kId = 12;
constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 60;

// A rectangle as left, top, right, bottom.
using Box = std::array<LONG, 4>;

Box BoxOf(const RECT& r)
{
    return Box{r.left, r.top, r.right, r.bottom};
}

// Ten owner-drawn items with text and data, 20 pixels high, in columns 60 pixels wide.
class ListBoxColumnsTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Set before a list is made, since a fixed-height owner-drawn list asks its owner for the
        // item height at creation.
        heightFor = [](UINT) { return UINT(kRowHeight); };
    }

    HWND MakeList(DWORD style, int clientHeight, int count = 10)
    {
        HWND h =
            Child(WC_LISTBOX, "", style | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | WS_TABSTOP,
                  RECT{10, 10, 160, 10 + clientHeight}, kId);
        SendMessage(h, LB_SETCOLUMNWIDTH, kColumnWidth, 0);
        for (int i = 0; i < count; ++i) {
            std::string text = "item" + std::to_string(i);
            SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            // An owner-drawn list without LBS_HASSTRINGS stores the pointer itself as the item's
            // data. Replacing it with a number here leaves nothing pointing at the local string.
            SendMessage(h, LB_SETITEMDATA, WPARAM(i), LPARAM(100 + i));
        }
        return h;
    }

    // With a horizontal scroll bar: ten items in rows of four need three columns, two fit.
    HWND MakeScrolled()
    {
        // The list is made taller by the scroll bar's height so that 80 pixels, four rows of 20,
        // remain for items. Its width of 150 holds two columns of 60 and half of a third.
        HWND h =
            MakeList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_HSCROLL, 80 + GetSystemMetrics(SM_CYHSCROLL));
        RECT rc;
        GetClientRect(h, &rc);
        EXPECT_EQ(rc.bottom, 80) << "the scroll bar shows";
        return h;
    }

    static Box ItemRect(HWND h, int index)
    {
        RECT rc{};
        EXPECT_EQ(SendMessage(h, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rc)), LB_OKAY);
        return BoxOf(rc);
    }

    static Box Cell(int column, int row)
    {
        return Box{column * kColumnWidth, row * kRowHeight, (column + 1) * kColumnWidth,
                   (row + 1) * kRowHeight};
    }

    static LRESULT Top(HWND h) { return SendMessage(h, LB_GETTOPINDEX, 0, 0); }
};

TEST_F(ListBoxColumnsTest, ColumnsHoldTheRowsTheHeightHolds)
{
    struct Case
    {
        const char* name;
        DWORD style;
        int height;
    };
    const Case cases[] = {
        {"two rows", LBS_OWNERDRAWFIXED, 40},
        {"a partial row does not count", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 79},
        {"five rows", LBS_OWNERDRAWFIXED, 100},
        {"text items", 0, 70},
    };
    for (const Case& c : cases) {
        HWND h = MakeList(c.style, c.height);
        int itemHeight = int(SendMessage(h, LB_GETITEMHEIGHT, 0, 0));
        // The division drops a partial row: 79 / 20 gives 3. The item with index rows is therefore
        // the first one in the second column.
        int rows = c.height / itemHeight;
        EXPECT_EQ(ItemRect(h, rows - 1)[1], (rows - 1) * itemHeight) << c.name;
        EXPECT_EQ(ItemRect(h, rows), (Box{kColumnWidth, 0, 2 * kColumnWidth, itemHeight}))
            << c.name << ": next column";
        EXPECT_EQ(ItemRect(h, rows + 1), (Box{kColumnWidth, itemHeight, 2 * kColumnWidth, 2 * itemHeight}))
            << c.name;
        DestroyWindow(h);
    }
}

TEST_F(ListBoxColumnsTest, PointsAndRectanglesFollowColumnsAndScrolling)
{
    HWND h = MakeScrolled();
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(h, SB_HORZ, &si));
    // nMax is the last column's index and nPage the number of whole columns that fit, so the
    // furthest position is 2 - 2 + 1 = 1, which is top index 4.
    EXPECT_EQ(si.nMax, 2) << "three columns";
    EXPECT_EQ(si.nPage, 2u);

    struct Case
    {
        const char* name;
        int top; // LB_SETTOPINDEX's index
        LRESULT answer;
        int topAfter;
        int item;
        Box rect;
        POINT point;
        int hit;
        bool outside;
    };
    // A top index is rounded down to its column's first item, 5 to 4, and 9 gives 4 rather than 8
    // because the last two columns stay in view. With 4 on top, point (65, 5) is in the view's
    // second column, first row: item 8. A point with no item under it reports the last item, 9,
    // and sets the high word.
    const Case cases[] = {
        {"first item", 0, LB_OKAY, 0, 0, Cell(0, 0), {5, 5}, 0, false},
        {"last row of the first column", 0, LB_OKAY, 0, 3, Cell(0, 3), {5, 79}, 3, false},
        {"second column", 0, LB_OKAY, 0, 6, Cell(1, 2), {65, 45}, 6, false},
        {"partial third column", 0, LB_OKAY, 0, 9, Cell(2, 1), {125, 25}, 9, false},
        {"under the last item", 0, LB_OKAY, 0, 8, Cell(2, 0), {125, 65}, 9, true},
        {"top index to a column's middle", 5, LB_OKAY, 4, 4, Cell(0, 0), {65, 5}, 8, false},
        {"items left of the top column", 5, LB_OKAY, 4, 1, Cell(-1, 1), {5, 25}, 5, false},
        {"no scrolling past the last column", 9, LB_OKAY, 4, 9, Cell(1, 1), {65, 25}, 9, false},
        {"a bad index changes nothing", 10, LB_ERR, 4, 8, Cell(1, 0), {125, 5}, 9, true},
        {"back to the start", 3, LB_OKAY, 0, 4, Cell(1, 0), {0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessage(h, LB_SETTOPINDEX, WPARAM(c.top), 0), c.answer) << c.name;
        EXPECT_EQ(Top(h), c.topAfter) << c.name;
        EXPECT_EQ(ItemRect(h, c.item), c.rect) << c.name;
        LRESULT hit = SendMessage(h, LB_ITEMFROMPOINT, 0, MAKELPARAM(WORD(c.point.x), WORD(c.point.y)));
        EXPECT_EQ(LOWORD(DWORD(hit)), WORD(c.hit)) << c.name;
        EXPECT_EQ(HIWORD(DWORD(hit)) != 0, c.outside) << c.name;
    }

    // The scroll bar moves by columns.
    struct Scroll
    {
        WORD action;
        int top;
    };
    // The second SB_LINERIGHT finds the list already at its end and changes nothing. The thumb
    // position counts columns, so 1 gives top index 4.
    for (Scroll s : {Scroll{SB_LINERIGHT, 4}, Scroll{SB_LINERIGHT, 4}, Scroll{SB_LINELEFT, 0},
                     Scroll{SB_PAGERIGHT, 4}, Scroll{SB_LEFT, 0}, Scroll{SB_THUMBPOSITION, 4}}) {
        SendMessage(h, WM_HSCROLL, MAKEWPARAM(s.action, s.action == SB_THUMBPOSITION ? 1 : 0), 0);
        EXPECT_EQ(Top(h), s.top) << "action " << s.action;
        EXPECT_EQ(GetScrollPos(h, SB_HORZ), s.top / 4) << "action " << s.action;
    }
}

TEST_F(ListBoxColumnsTest, KeysStepRowsAndColumnsAndClicksHitTheirColumn)
{
    HWND h = MakeScrolled();
    SetFocus(h);
    SendMessage(h, LB_SETCURSEL, 0, 0);
    struct Case
    {
        const char* name;
        int vk; // a key, or 0 for a click at the point
        POINT point;
        int selected;
        int top;
    };
    // Right and Left move by four items and stop at the ends: 8 + 4 would be 12 and becomes 9.
    // Down to item 4 keeps top index 0, as the second column is already in view. The click at (30,
    // 50) comes with 4 on top and lies in row 2, giving 6.
    const Case cases[] = {
        {"right: a column's worth of rows", VK_RIGHT, {}, 4, 0},
        {"right into the hidden column", VK_RIGHT, {}, 8, 4},
        {"right stops at the last item", VK_RIGHT, {}, 9, 4},
        {"left", VK_LEFT, {}, 5, 4},
        {"up: one item", VK_UP, {}, 4, 4},
        {"up into the column on the left", VK_UP, {}, 3, 0},
        {"down", VK_DOWN, {}, 4, 0},
        {"left stops at the first item", VK_LEFT, {}, 0, 0},
        {"left at the first item", VK_LEFT, {}, 0, 0},
        {"end", VK_END, {}, 9, 4},
        {"click in the left column", 0, {30, 50}, 6, 4},
        {"home", VK_HOME, {}, 0, 0},
        {"click in the second column", 0, {100, 70}, 7, 0},
    };
    for (const Case& c : cases) {
        commands.clear();
        if (c.vk) {
            Key(c.vk);
            Pump();
        } else {
            // Time is moved on first so that this click does not join an earlier one as a double
            // click.
            clock::Advance(5000);
            ClickAt(h, c.point);
        }
        EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), c.selected) << c.name;
        EXPECT_EQ(Top(h), c.top) << c.name;
    }
}

TEST_F(ListBoxColumnsTest, OwnerDrawsEachItemInItsColumn)
{
    HWND h = MakeScrolled();
    SendMessage(h, LB_SETCURSEL, 5, 0);
    drawn.clear();
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    ASSERT_EQ(drawn.size(), 10u) << "two whole columns and the part of the third";
    for (int i = 0; i < 10; ++i) {
        const DRAWITEMSTRUCT& d = drawn[size_t(i)];
        EXPECT_EQ(d.CtlType, ODT_LISTBOX);
        EXPECT_EQ(d.CtlID, UINT(kId));
        EXPECT_EQ(d.itemID, UINT(i));
        EXPECT_EQ(d.itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(d.itemState, i == 5 ? ODS_SELECTED : 0u) << i;
        EXPECT_EQ(d.itemData, ULONG_PTR(100 + i));
        // Item 9 gets the full cell of column 2, row 1, though only half of its width is in view.
        EXPECT_EQ(BoxOf(d.rcItem), Cell(i / 4, i % 4)) << i;
    }

    // Scrolled a column on, the items left of it are not drawn.
    SendMessage(h, LB_SETTOPINDEX, 4, 0);
    // The records are cleared after the scroll, so the scroll must leave its painting for
    // UpdateWindow.
    drawn.clear();
    UpdateWindow(h);
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0].itemID, 4u);
    EXPECT_EQ(BoxOf(drawn[0].rcItem), Cell(0, 0));
    EXPECT_EQ(drawn[5].itemID, 9u);
    EXPECT_EQ(BoxOf(drawn[5].rcItem), Cell(1, 1));
}

} // namespace
} // namespace win::test::listcolumns
