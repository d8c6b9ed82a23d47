/*
 * Drives the tab control with messages, clicks and keys, and checks its tab list, selection,
 * geometry, painting and what it tells its parent. The fixture wraps the parent's message handler:
 * notification codes are collected in order, and the question whether the selection may change is
 * answered with a value the test sets beforehand. Tests clear the collected codes before the
 * action they examine. The rule behind many of the cases is that a change made by the user asks
 * the parent first, while a selection set by TCM_SETCURSEL is made silently.
 */
#include "platform/controls/CommonControls.h"
#include "platform/user/wm/Presenter.h"
#include "tests/platform/controls/ControlsTestSupport.h"

#include <string>
#include <vector>

namespace win::test {
namespace {

constexpr int kTabId = 40;

class TabControlTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // The base SetUp has to run before this copy, so that the handler it leaves is the one
        // wrapped. All messages but TCN_SELCHANGING still go on to that handler after being noted
        // here.
        auto previous = parentBehaviour.on;
        parentBehaviour.on = [this, previous](HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) -> LRESULT {
            if (m == WM_NOTIFY) {
                auto* hdr = reinterpret_cast<const NMHDR*>(l);
                notes.push_back(hdr->code);
                EXPECT_EQ(hdr->idFrom, UINT_PTR(kTabId));
                if (hdr->code == TCN_SELCHANGING) {
                    // What the parent sees while it decides: the old selection.
                    selectionWhileAsked = int(SendMessage(hdr->hwndFrom, TCM_GETCURSEL, 0, 0));
                    handled = true;
                    // TRUE as the answer to TCN_SELCHANGING forbids the change, FALSE lets it go
                    // ahead.
                    return refuse;
                }
            }
            return previous(h, m, w, l, handled);
        };
    }

    // Tab i gets the parameter 1000 + i, so the value alone tells which tab it belongs to.
    HWND Tabs(DWORD style, std::vector<std::string> texts, RECT r = {10, 10, 390, 200})
    {
        HWND tab = Child(WC_TABCONTROL, "", style, r, kTabId);
        for (size_t i = 0; i < texts.size(); ++i)
            Insert(tab, int(i), texts[i].c_str(), LPARAM(1000 + i));
        return tab;
    }

    static LRESULT Insert(HWND tab, int at, const char* text, LPARAM param = 0)
    {
        // Only the fields named in the mask are filled in here; the control must not rely on the
        // others.
        TCITEM item;
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(text);
        item.lParam = param;
        return SendMessage(tab, TCM_INSERTITEM, WPARAM(at), reinterpret_cast<LPARAM>(&item));
    }

    static std::string TextOf(HWND tab, int at, int size = 64)
    {
        std::vector<char> buffer(size_t(size) + 1, '#');
        TCITEM item;
        item.mask = TCIF_TEXT;
        item.pszText = buffer.data();
        item.cchTextMax = size;
        if (!SendMessage(tab, TCM_GETITEM, WPARAM(at), reinterpret_cast<LPARAM>(&item)))
            return "<none>";
        return buffer.data();
    }

    static RECT ItemRect(HWND tab, int at)
    {
        RECT r{0, 0, 0, 0};
        SendMessage(tab, TCM_GETITEMRECT, WPARAM(at), reinterpret_cast<LPARAM>(&r));
        return r;
    }

    static POINT Centre(RECT r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    std::vector<UINT> notes;
    LRESULT refuse = FALSE;
    // TCM_GETCURSEL gives -1 for no selection, so -2 means that the parent has not been asked yet.
    int selectionWhileAsked = -2;
};

TEST_F(TabControlTest, InsertDeleteAndSelectionKeepTrackOfTheSelectedTab)
{
    HWND tab = Tabs(0, {});
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), -1);
    enum Op
    {
        Ins,
        Del,
        Sel,
        All
    };
    // One message with its expected result, followed by the whole list of tabs and the selected
    // index after it, -1 for none.
    struct Step
    {
        Op op;
        int index;
        const char* text;
        LRESULT result;
        std::vector<std::string> tabs;
        int selected;
    };
    // Each step starts from the state the one before left, so none can be moved or dropped alone.
    // TCM_SETCURSEL returns the earlier selection: choosing 3 gives 1, and choosing 1 after the
    // selected tab was deleted gives -1. Deleting tab 0 moves the selected "D" from index 3 to 2.
    const Step steps[] = {
        {Ins, 0, "B", 0, {"B"}, 0},           // the first tab becomes the selected one
        {Ins, 0, "A", 0, {"A", "B"}, 1},      // the selection stays on its tab
        {Ins, 9, "D", 2, {"A", "B", "D"}, 1}, // past the end: appended
        {Ins, 2, "C", 2, {"A", "B", "C", "D"}, 1},
        {Ins, -1, "X", -1, {"A", "B", "C", "D"}, 1}, // a negative index is refused
        {Sel, 3, nullptr, 1, {"A", "B", "C", "D"}, 3},
        {Sel, 4, nullptr, -1, {"A", "B", "C", "D"}, 3}, // out of range: nothing changes
        {Del, 0, nullptr, TRUE, {"B", "C", "D"}, 2},
        {Del, 7, nullptr, FALSE, {"B", "C", "D"}, 2},
        {Del, 2, nullptr, TRUE, {"B", "C"}, -1}, // the selected tab went: none is selected
        {Sel, 1, nullptr, -1, {"B", "C"}, 1},
        {All, 0, nullptr, TRUE, {}, -1},
    };
    for (const Step& s : steps) {
        LRESULT r = 0;
        switch (s.op) {
        case Ins:
            r = Insert(tab, s.index, s.text);
            break;
        case Del:
            r = SendMessage(tab, TCM_DELETEITEM, WPARAM(s.index), 0);
            break;
        case Sel:
            r = SendMessage(tab, TCM_SETCURSEL, WPARAM(s.index), 0);
            break;
        case All:
            r = SendMessage(tab, TCM_DELETEALLITEMS, 0, 0);
            break;
        }
        SCOPED_TRACE(testing::Message() << "op " << s.op << " index " << s.index);
        EXPECT_EQ(r, s.result);
        std::vector<std::string> texts;
        // The complete list is read back after each step, so damage to a tab the step did not name
        // is noticed too.
        for (int i = 0; i < int(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0)); ++i)
            texts.push_back(TextOf(tab, i));
        EXPECT_EQ(texts, s.tabs);
        EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), s.selected);
    }
    // None of this came from the user: the parent was told nothing.
    EXPECT_TRUE(notes.empty());
}

TEST_F(TabControlTest, ItemTextAndParameterComeBackAndAreCutToTheBuffer)
{
    HWND tab = Tabs(0, {"General", "Gr\xC3\xBC\xC3\x9F"});
    struct Case
    {
        int index;
        int size;
        const char* expected;
    };
    // Sizes count bytes with the terminator, so 4 gives "Gen" and 1 leaves no room for text. In
    // tab 1 the last two characters take two bytes each: size 5 holds "Gr" and one of them, while
    // size 4 would split it and stops after "Gr". Index 2 is past the last tab.
    const Case cases[] = {
        {0, 64, "General"}, {0, 4, "Gen"}, {0, 1, ""}, {1, 5, "Gr\xC3\xBC"}, {1, 4, "Gr"}, {2, 64, "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(tab, c.index, c.size), c.expected) << c.index << "/" << c.size;

    // Only the parameter is asked for, so no text buffer is supplied and the control must not
    // write to one.
    TCITEM item;
    item.mask = TCIF_PARAM;
    ASSERT_TRUE(SendMessage(tab, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.lParam, 1001);
    TCITEM change;
    change.mask = TCIF_TEXT;
    change.pszText = const_cast<char*>("Chat");
    ASSERT_TRUE(SendMessage(tab, TCM_SETITEM, 1, reinterpret_cast<LPARAM>(&change)));
    EXPECT_EQ(TextOf(tab, 1), "Chat");
    ASSERT_TRUE(SendMessage(tab, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.lParam, 1001) << "a text change keeps the parameter";
}

TEST_F(TabControlTest, FixedWidthTabsSitAtKnownRectanglesAndHitTestByThem)
{
    HWND tab = Tabs(TCS_FIXEDWIDTH, {"One", "Two", "Three"});
    // The message returns the size set before: 0 the first time, then the 60 by 20 of the first
    // call.
    EXPECT_EQ(SendMessage(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(60, 20)), 0);
    EXPECT_EQ(SendMessage(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(60, 20)), MAKELONG(60, 20));
    // The row starts at 2, 2 and each tab adds 60, so tab 1 runs from 62 to 122. Tab 0 is
    // selected, yet its rectangle is the plain one without the part that is drawn raised.
    const RECT expected[] = {{2, 2, 62, 22}, {62, 2, 122, 22}, {122, 2, 182, 22}};
    for (int i = 0; i < 3; ++i) {
        RECT r = ItemRect(tab, i);
        EXPECT_EQ(
            std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
            std::vector<LONG>({expected[i].left, expected[i].top, expected[i].right, expected[i].bottom}))
            << i;
    }
    struct Case
    {
        POINT at;
        int index;
        UINT flags;
    };
    // A tab owns its left and top edge but not its right and bottom: x 61 is still tab 0 and 62
    // already tab 1, while x 182 and y 22 hit nothing.
    const Case cases[] = {
        {{2, 2}, 0, TCHT_ONITEMLABEL},    {{61, 21}, 0, TCHT_ONITEMLABEL}, {{62, 2}, 1, TCHT_ONITEMLABEL},
        {{181, 10}, 2, TCHT_ONITEMLABEL}, {{182, 10}, -1, TCHT_NOWHERE},   {{30, 22}, -1, TCHT_NOWHERE},
        {{1, 10}, -1, TCHT_NOWHERE},      {{30, 100}, -1, TCHT_NOWHERE},
    };
    for (const Case& c : cases) {
        TCHITTESTINFO info;
        info.pt = c.at;
        EXPECT_EQ(SendMessage(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.index)
            << c.at.x << "," << c.at.y;
        EXPECT_EQ(info.flags, c.flags) << c.at.x << "," << c.at.y;
    }
}

TEST_F(TabControlTest, DisplayAreaLiesBelowTheRowAndConvertsBothWays)
{
    HWND tab = Tabs(0, {"One", "Two"});
    RECT window{0, 0, 300, 200};
    RECT display = window;
    // FALSE turns the control's rectangle into the display area, and TRUE goes back the other way.
    // The two have to cancel out exactly.
    SendMessage(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    EXPECT_GE(display.top, ItemRect(tab, 0).bottom);
    EXPECT_GT(display.left, window.left);
    EXPECT_LT(display.right, window.right);
    EXPECT_LT(display.bottom, window.bottom);
    SendMessage(tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&display));
    EXPECT_EQ(std::vector<LONG>({display.left, display.top, display.right, display.bottom}),
              std::vector<LONG>({window.left, window.top, window.right, window.bottom}));
}

// The focus shows only on the selected tab: gaining or losing it repaints that tab alone, never
// the display area, where the pages' windows stand over the control.
TEST_F(TabControlTest, FocusRepaintsOnlyTheSelectedTab)
{
    HWND tab = Tabs(TCS_FIXEDWIDTH, {"One", "Two"});
    SendMessage(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(60, 20));
    SendMessage(tab, TCM_SETCURSEL, 1, 0);
    const RECT selected = ItemRect(tab, 1);
    // Gaining has to come first, since the second round takes away the focus the first one gave.
    for (const bool gain : {true, false}) {
        // Drops whatever still waits to be painted, so that the area read below comes from the
        // change of focus alone.
        ValidateRect(tab, nullptr);
        SetFocus(gain ? tab : nullptr);
        RECT update{};
        ASSERT_TRUE(GetUpdateRect(tab, &update, FALSE)) << gain;
        EXPECT_LE(update.bottom, selected.bottom) << gain << ": the display area is repainted";
        EXPECT_LT(update.left, selected.right) << gain;
        // The 2 pixels on either side leave room for a selected tab that is drawn a little beyond
        // its rectangle.
        EXPECT_GE(update.left, selected.left - 2) << gain;
        EXPECT_LE(update.right, selected.right + 2) << gain;
    }
}

TEST_F(TabControlTest, ClickAsksTheParentFirstAndARefusalKeepsTheSelection)
{
    HWND tab = Tabs(0, {"One", "Two", "Three"});
    struct Case
    {
        LRESULT refuse;
        int clicked;
        int selected;
        std::vector<UINT> notes;
    };
    // The clicks build on each other: the refused one leaves tab 0 selected, the second reaches
    // tab 2, the third clicks that same tab again and the last goes to tab 1, where the keys below
    // start.
    const Case cases[] = {
        {TRUE, 2, 0, {TCN_SELCHANGING}},
        {FALSE, 2, 2, {TCN_SELCHANGING, TCN_SELCHANGE}},
        {FALSE, 2, 2, {}}, // the selected tab again: nothing to ask
        {FALSE, 1, 1, {TCN_SELCHANGING, TCN_SELCHANGE}},
    };
    for (const Case& c : cases) {
        refuse = c.refuse;
        notes.clear();
        int before = int(SendMessage(tab, TCM_GETCURSEL, 0, 0));
        ClickAt(tab, Centre(ItemRect(tab, c.clicked)));
        EXPECT_EQ(notes, c.notes) << c.clicked;
        EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), c.selected);
        // Without a question selectionWhileAsked still holds the value from an earlier click, so
        // it is compared only when one was expected.
        if (!c.notes.empty()) {
            EXPECT_EQ(selectionWhileAsked, before);
        }
    }
    // The keys sent below go to the window with the focus, so they depend on the clicks having
    // given it to the control.
    EXPECT_EQ(GetFocus(), tab);

    // Left and Right move the selection the same way once the control has the focus.
    notes.clear();
    Key(VK_RIGHT);
    Pump();
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 2);
    Key(VK_RIGHT); // already the last tab
    Pump();
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 2);
    refuse = TRUE;
    Key(VK_LEFT);
    Pump();
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 2);
    // Right from tab 1 asked and changed, Right on the last tab sent nothing, and the refused Left
    // only asked.
    EXPECT_EQ(notes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, TCN_SELCHANGING}));

    // Moving the focus to a tab selects it, asking the parent as a click does.
    notes.clear();
    refuse = FALSE;
    SendMessage(tab, TCM_SETCURFOCUS, 0, 0);
    EXPECT_EQ(notes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(tab, TCM_GETCURFOCUS, 0, 0), 0);
}

// A page's window is a sibling lying over the display area, below the control in the order
// windows are hit in: a click there is the page's, and a click on a tab still the control's.
TEST_F(TabControlTest, ClicksInTheDisplayAreaGoToThePagesWindowsBeneath)
{
    constexpr int kPageButton = 41;
    HWND tab = Tabs(TCS_FIXEDWIDTH, {"One", "Two"});
    SendMessage(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(60, 20));
    HWND page = Child("Button", "Page", BS_PUSHBUTTON, {40, 60, 200, 120}, kPageButton);
    // The page was made after the control and lies below it. The click on the page proves
    // something only if the control really covers it, so the test stops here otherwise.
    ASSERT_EQ(WindowFromPoint(POINT{150, 190}), tab) << "the control lies over the page's window";

    // Finding where a click goes tells the display of no painting: a display presents on such
    // a notice by a posted message, and the message loop finds where the waiting click goes
    // each time it looks for input, so the click would never be taken.
    struct PaintsSeen : wm::Presenter
    {
        int painted = 0;
        void windowPainted(HWND) override { ++painted; }
    } display;
    // Paints what is still waiting, so that no leftover painting is counted against the hit tests.
    UpdateWindow(tab);
    wm::Presenter* before = wm::GetPresenter();
    // The display is a local object, so the earlier presenter is put back before the test can end.
    // Nothing between the two calls may return early, or a pointer to a dead object would stay
    // behind.
    wm::SetPresenter(&display);
    for (POINT at : {POINT{150, 190}, POINT{140, 122}})
        SendMessage(tab, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
    wm::SetPresenter(before);
    EXPECT_EQ(display.painted, 0);

    ClickAt(page, POINT{20, 20});
    EXPECT_EQ(CodesFrom(kPageButton), std::vector<WORD>{BN_CLICKED});
    ClickAt(tab, Centre(ItemRect(tab, 1)));
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(notes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    // Still the one click from before: the click on the tab did not reach the button as well.
    EXPECT_EQ(CodesFrom(kPageButton), std::vector<WORD>{BN_CLICKED});
}

TEST_F(TabControlTest, TabsAreAsWideAsTheirTextInTheControlsFont)
{
    HWND tab = Tabs(0, {"Go", "Gestures/Tours"});
    RECT small = ItemRect(tab, 0), wide = ItemRect(tab, 1);
    EXPECT_GT(wide.right - wide.left, small.right - small.left);
    EXPECT_EQ(wide.left, small.right) << "tabs follow each other without gaps";
    // The negative height asks for characters 24 pixels high. Setting the font has to lay the tabs
    // out again, in width and in height.
    HFONT big = CreateFont(-24, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SendMessage(tab, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    RECT bigger = ItemRect(tab, 1);
    EXPECT_GT(bigger.right - bigger.left, wide.right - wide.left);
    EXPECT_GT(bigger.bottom - bigger.top, wide.bottom - wide.top);
    // The control only uses the font and does not own it, so it is taken away from the control
    // before it is deleted.
    SendMessage(tab, WM_SETFONT, 0, FALSE);
    DeleteObject(big);
}

TEST_F(TabControlTest, OwnerDrawnTabsAreDrawnByTheParentWithTheirState)
{
    HWND tab = Tabs(TCS_OWNERDRAWFIXED, {"One", "Two", "Three"});
    SendMessage(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(50, 18));
    SendMessage(tab, TCM_SETCURSEL, 1, 0);
    drawn.clear();
    InvalidateRect(tab, nullptr, TRUE);
    UpdateWindow(tab);
    ASSERT_EQ(drawn.size(), 3u);
    std::vector<UINT> ids;
    for (const DRAWITEMSTRUCT& d : drawn) {
        ids.push_back(d.itemID);
        EXPECT_EQ(d.CtlType, ODT_TAB);
        EXPECT_EQ(d.CtlID, UINT(kTabId));
        EXPECT_EQ(d.hwndItem, tab);
        EXPECT_EQ(d.itemData, ULONG_PTR(1000 + d.itemID));
        EXPECT_EQ(d.itemState & ODS_SELECTED, d.itemID == 1 ? ODS_SELECTED : 0u) << d.itemID;
        // The parent gets the inside of the tab it draws.
        RECT item = ItemRect(tab, int(d.itemID));
        // The tab's rectangle is widened by 2 to allow for the selected tab, which is drawn
        // larger. The check asks only that the two rectangles overlap, not that they match.
        InflateRect(&item, 2, 2);
        RECT both;
        EXPECT_TRUE(IntersectRect(&both, &item, &d.rcItem)) << d.itemID;
    }
    // The selected tab is drawn last, over its neighbours.
    EXPECT_EQ(ids, (std::vector<UINT>{0, 2, 1}));
}

TEST_F(TabControlTest, SelectedTabStandsHigherThanTheOthers)
{
    HWND tab = Tabs(TCS_FIXEDWIDTH, {"One", "Two"});
    SendMessage(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(60, 20));
    UpdateWindow(tab);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // One pixel above the row: the raised selected tab reaches it, the other tab does not.
    EXPECT_NE(Pixel(tab, 30, 1), face);
    EXPECT_EQ(Pixel(tab, 90, 1), face);
    SendMessage(tab, TCM_SETCURSEL, 1, 0);
    // Nothing is invalidated by the test here: the change of selection itself has to mark both the
    // tab that sinks and the one that rises for painting.
    UpdateWindow(tab);
    EXPECT_EQ(Pixel(tab, 30, 1), face);
    EXPECT_NE(Pixel(tab, 90, 1), face);
}

} // namespace
} // namespace win::test
