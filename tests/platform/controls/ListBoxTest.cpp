/*
 * Exercises the list box control through its window messages and through injected keyboard and
 * mouse input, and checks the answers, the selection, scrolling, notifications and painting. The
 * fixture wraps the parent window's message handler, so the parent acts as the owner: it sets item
 * heights, orders items without strings, records deletions and can supply a background brush.
 * Tests make a list as a child of that parent, drive it, then compare what the control answered
 * with what the owner recorded. The records pile up over a test, so a test clears them just before
 * the step it wants to look at. Input is injected first and takes effect when the messages are
 * pumped.
 */
#include "platform/base/StrCase.h"
#include "platform/controls/ListControls.h"
#include "tests/platform/controls/ControlsTestSupport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace win::test {
namespace {

// The control id MakeList gives its lists. Codes filters notifications by it, so a list made with
// another id stays out of that result.
constexpr int kId = 7;

// The two fields of a WM_DELETEITEM message that the tests compare. The defaulted comparison lets
// a whole vector of them be checked at once.
struct Deleted
{
    UINT itemID;
    ULONG_PTR itemData;
    bool operator==(const Deleted&) const = default;
};

// A draw request cut down to item, action and state, so that a sequence of requests can be written
// as a literal and compared in order.
struct Drawn
{
    UINT itemID;
    UINT action;
    UINT state;
    bool operator==(const Drawn&) const = default;
};

// Lets a failed comparison print the fields of a draw request in readable form.
std::ostream& operator<<(std::ostream& os, const Drawn& d)
{
    return os << "{" << d.itemID << ", action " << d.action << ", state " << d.state << "}";
}

// Names for the item data of lists without strings: the owner sorts by them.
const char* const kNames[] = {"delta", "Alpha", "charlie", "Bravo", "echo"};

// Puts an owner behind the parent window and gathers what the list asks of it or reports to it.
class ListBoxTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // The handler is copied before it is replaced. The new one captures the copy and passes on
        // what it does not finish; calling parentBehaviour.on from inside it would call itself
        // without end.
        auto base = parentBehaviour.on;
        parentBehaviour.on = [this, base](HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) -> LRESULT {
            if (m == WM_MEASUREITEM) {
                auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
                // Copied before the height is filled in, so the record shows what the control sent
                // and not the answer.
                measured.push_back(*mi);
                mi->itemHeight = 20;
                handled = true;
                return TRUE;
            }
            // The item data is used as an index into kNames, so a sorted list without strings may
            // hold only data from 0 to 4 in these tests.
            if (m == WM_COMPAREITEM) {
                auto* c = reinterpret_cast<const COMPAREITEMSTRUCT*>(l);
                EXPECT_EQ(c->itemID1, UINT(-1)) << "the item placed or sought is not in the list";
                // Asks the list for its own data at itemID2 in the middle of the comparison. This
                // proves that the index and the data handed to the owner belong to the same item.
                EXPECT_EQ(c->itemData2, ULONG_PTR(SendMessage(c->hwndItem, LB_GETITEMDATA, c->itemID2, 0)));
                ++compares;
                handled = true;
                int order = CompareNoCase(kNames[c->itemData1], kNames[c->itemData2]);
                // The sign is reduced to -1, 0 or 1, the answers WM_COMPAREITEM defines, since a
                // string comparison may return other magnitudes.
                return order < 0 ? -1 : order > 0 ? 1 : 0;
            }
            // Records the deletion but leaves handled alone, so the message still goes on to the
            // base handler.
            if (m == WM_DELETEITEM) {
                auto* d = reinterpret_cast<const DELETEITEMSTRUCT*>(l);
                EXPECT_EQ(d->CtlType, ODT_LISTBOX);
                EXPECT_EQ(d->CtlID, UINT(kId));
                deleted.push_back(Deleted{d->itemID, d->itemData});
            }
            // While listBrush is null the base handler answers, so tests that do not set a brush
            // see the usual colours.
            if (m == WM_CTLCOLORLISTBOX && listBrush) {
                handled = true;
                return reinterpret_cast<LRESULT>(listBrush);
            }
            return base(h, m, w, l, handled);
        };
    }

    void TearDown() override
    {
        // The fixture owns the brush: a test just assigns it, and it is released here even when
        // the test fails early.
        if (listBrush)
            DeleteObject(listBrush);
        ControlsTest::TearDown();
    }

    // The list is 150 wide and starts at 10, 10 in the parent. The height is that of the window,
    // which the control may reduce to whole items unless LBS_NOINTEGRALHEIGHT is given.
    HWND MakeList(DWORD style, int height = 100)
    {
        return Child(WC_LISTBOX, "", style | WS_TABSTOP, RECT{10, 10, 160, 10 + height}, kId);
    }

    static LRESULT Send(HWND h, UINT m, WPARAM w = 0, LPARAM l = 0) { return SendMessage(h, m, w, l); }
    static LPARAM Str(const char* s) { return reinterpret_cast<LPARAM>(s); }

    static void Add(HWND h, std::initializer_list<const char*> texts)
    {
        for (const char* t : texts)
            Send(h, LB_ADDSTRING, 0, Str(t));
    }

    static std::vector<std::string> Texts(HWND h) { return ItemTexts(h, LB_GETCOUNT, LB_GETTEXT); }

    std::vector<WORD> Codes() const { return CodesFrom(kId); }

    // Flattens the full draw requests gathered in drawn into the three compared fields, keeping
    // their order.
    std::vector<Drawn> Draws() const
    {
        std::vector<Drawn> out;
        for (const DRAWITEMSTRUCT& d : drawn)
            out.push_back(Drawn{d.itemID, d.itemAction, d.itemState});
        return out;
    }

    // Calls Key for every key before the single Pump, so the keys are handled as one run and the
    // caller sees the state after the last of them.
    static void Keys(std::initializer_list<int> vks)
    {
        for (int vk : vks)
            Key(vk);
        Pump();
    }

    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<Deleted> deleted;
    // Counts the comparisons asked of the owner. Tests set it back to zero to tell whether one
    // particular operation asked.
    int compares = 0;
    HBRUSH listBrush = nullptr;
};

// One list goes through the whole table, so each row depends on the state left by the rows before
// it.
TEST_F(ListBoxTest, MessagesAnswerAndRefuseBadIndexes)
{
    HWND h = MakeList(LBS_NOTIFY);
    Add(h, {"one", "two", "three"});
    struct Case
    {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    };
    // Receives the rectangle for LB_GETITEMRECT; the row that uses it expects a refusal.
    RECT rc{};
    // Row order matters. The refusals run first against three items with no selection. Later, item
    // 2 gets the data 77, "four" is appended at index 3, and deleting item 0 leaves three items,
    // so the data 77 is then found at index 1. Moving a row changes what the later ones should
    // expect.
    const Case cases[] = {
        {"count", LB_GETCOUNT, 0, 0, 3},
        {"text length", LB_GETTEXTLEN, 2, 0, 5},
        {"text length past the end", LB_GETTEXTLEN, 3, 0, LB_ERR},
        {"text length of -1", LB_GETTEXTLEN, WPARAM(-1), 0, LB_ERR},
        {"no selection yet", LB_GETCURSEL, 0, 0, LB_ERR},
        {"select past the end", LB_SETCURSEL, 3, 0, LB_ERR},
        {"still nothing selected", LB_GETCURSEL, 0, 0, LB_ERR},
        {"delete past the end", LB_DELETESTRING, 5, 0, LB_ERR},
        {"insert past the end", LB_INSERTSTRING, 4, Str("x"), LB_ERR},
        {"item data past the end", LB_GETITEMDATA, 3, 0, LB_ERR},
        {"set item data past the end", LB_SETITEMDATA, 3, 9, LB_ERR},
        {"top index past the end", LB_SETTOPINDEX, 3, 0, LB_ERR},
        {"selection state past the end", LB_GETSEL, 3, 0, LB_ERR},
        {"multiple-selection message on a single list", LB_SETSEL, TRUE, 0, LB_ERR},
        {"selection count on a single list", LB_GETSELCOUNT, 0, 0, LB_ERR},
        {"caret past the end", LB_SETCARETINDEX, 3, 0, LB_ERR},
        {"rectangle past the end", LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rc), LB_ERR},
        {"nothing to find", LB_FINDSTRING, WPARAM(-1), Str("zz"), LB_ERR},
        {"nothing to select", LB_SELECTSTRING, WPARAM(-1), Str("zz"), LB_ERR},
        {"item height too big", LB_SETITEMHEIGHT, 0, 256, LB_ERR},
        {"select", LB_SETCURSEL, 1, 0, 1},
        {"selected", LB_GETCURSEL, 0, 0, 1},
        {"selected state", LB_GETSEL, 1, 0, 1},
        {"other state", LB_GETSEL, 0, 0, 0},
        {"set item data", LB_SETITEMDATA, 2, 77, TRUE},
        {"item data", LB_GETITEMDATA, 2, 0, 77},
        {"select -1 answers LB_ERR as the platform does", LB_SETCURSEL, WPARAM(-1), 0, LB_ERR},
        {"and clears the selection", LB_GETCURSEL, 0, 0, LB_ERR},
        {"insert at the end", LB_INSERTSTRING, WPARAM(-1), Str("four"), 3},
        {"delete answers what is left", LB_DELETESTRING, 0, 0, 3},
        {"item data moved with its item", LB_GETITEMDATA, 1, 0, 77},
        {"caret", LB_SETCARETINDEX, 2, 0, LB_OKAY},
        {"caret read back", LB_GETCARETINDEX, 0, 0, 2},
        {"reset", LB_RESETCONTENT, 0, 0, 0},
        {"empty", LB_GETCOUNT, 0, 0, 0},
        {"nothing to find in an empty list", LB_FINDSTRING, WPARAM(-1), Str(""), LB_ERR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Send(h, c.message, c.wParam, c.lParam), c.expected) << c.name;
    // The list has LBS_NOTIFY, so the silence comes from the changes being made by message and not
    // from the style.
    EXPECT_TRUE(Codes().empty()) << "messages from the program notify nothing";
}

TEST_F(ListBoxTest, SortedListsOrderWithoutCaseAndUnsortedKeepInsertionOrder)
{
    struct Case
    {
        DWORD style;
        std::vector<const char*> added;
        std::vector<std::string> expected;
        std::vector<LRESULT> indexes; // what each LB_ADDSTRING answered
    };
    // The indexes are those at the moment of each insertion. In the sorted case "pear" gets 0,
    // "Apple" goes before it at 0, "banana" between them at 1, "apple" after its equal "Apple" at
    // 1, "Zed" at the end at 4 and the empty text at 0. Equal texts therefore keep the order in
    // which they were added.
    const Case cases[] = {
        {LBS_SORT,
         {"pear", "Apple", "banana", "apple", "Zed", ""},
         {"", "Apple", "apple", "banana", "pear", "Zed"},
         {0, 0, 1, 1, 4, 0}},
        {0, {"pear", "Apple", "banana"}, {"pear", "Apple", "banana"}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        HWND h = MakeList(c.style);
        std::vector<LRESULT> indexes;
        for (const char* t : c.added)
            indexes.push_back(Send(h, LB_ADDSTRING, 0, Str(t)));
        EXPECT_EQ(Texts(h), c.expected) << c.style;
        EXPECT_EQ(indexes, c.indexes) << c.style;
        DestroyWindow(h);
    }
    // LB_INSERTSTRING places where it is told, even in a sorted list.
    HWND h = MakeList(LBS_SORT);
    // The selection is put on "c" at index 1. Inserting "z" at 0 pushes "c" to 2, and the selected
    // index must follow it.
    Add(h, {"b", "c"});
    Send(h, LB_SETCURSEL, 1);
    EXPECT_EQ(Send(h, LB_INSERTSTRING, 0, Str("z")), 0);
    EXPECT_EQ(Texts(h), (std::vector<std::string>{"z", "b", "c"}));
    EXPECT_EQ(Send(h, LB_GETCURSEL), 2) << "the selection stays on its item";
}

TEST_F(ListBoxTest, FindSearchesAfterTheStartWithoutCaseAndWraps)
{
    HWND h = MakeList(0);
    Add(h, {"alpha", "Beta", "beta two", "Gamma"});
    struct Case
    {
        UINT message;
        int start;
        const char* text;
        LRESULT expected;
    };
    // The search looks first at the item after the start, so -1 begins with item 0. From 2, "be"
    // passes "Gamma" and "alpha" and then finds "Beta" at 1. The exact search for "beta" from 1
    // rejects "beta two", goes all the way round and ends on item 1 itself.
    const Case cases[] = {
        {LB_FINDSTRING, -1, "be", 1},
        {LB_FINDSTRING, 1, "BE", 2},
        {LB_FINDSTRING, 2, "be", 1}, // wraps around
        {LB_FINDSTRING, 3, "al", 0},
        {LB_FINDSTRING, 0, "alpha", 0}, // the start itself comes last
        {LB_FINDSTRING, -1, "", 0},
        {LB_FINDSTRING, 99, "gam", 3}, // a start past the end searches from the top
        {LB_FINDSTRING, -1, "betas", LB_ERR},
        {LB_FINDSTRINGEXACT, -1, "BETA", 1},
        {LB_FINDSTRINGEXACT, 1, "beta", 1},
        {LB_FINDSTRINGEXACT, -1, "bet", LB_ERR},
        {LB_FINDSTRINGEXACT, -1, "beta two", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Send(h, c.message, WPARAM(c.start), Str(c.text)), c.expected)
            << (c.message == LB_FINDSTRING ? "prefix " : "exact ") << c.start << " " << c.text;
    // Selecting by text follows the same rule: from 1 the prefix "b" first meets "beta two" at 2,
    // which is then selected.
    EXPECT_EQ(Send(h, LB_SELECTSTRING, 1, Str("b")), 2);
    EXPECT_EQ(Send(h, LB_GETCURSEL), 2);
}

TEST_F(ListBoxTest, SelectionDeletionAndScrollingKeepIndexesRight)
{
    // LBS_NOINTEGRALHEIGHT keeps the list at 60 high, so the number of rows below can be worked
    // out from the client area.
    HWND h = MakeList(LBS_NOINTEGRALHEIGHT | WS_VSCROLL, 60);
    int height = int(Send(h, LB_GETITEMHEIGHT));
    ASSERT_GT(height, 0);
    for (int i = 0; i < 20; ++i)
        Send(h, LB_ADDSTRING, 0, Str(("item " + std::to_string(100 + i)).c_str()));
    RECT client;
    GetClientRect(h, &client);
    // Integer division counts whole rows only. At least two are needed because a later check
    // points into the second visible row.
    int visible = int(client.bottom) / height;
    ASSERT_GE(visible, 2);

    SCROLLINFO si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(h, SB_VERT, &si));
    // The scroll range runs over item indexes, 0 to 19 for twenty items, and the page is the
    // number of whole rows.
    EXPECT_EQ(si.nMax, 19);
    EXPECT_EQ(int(si.nPage), visible);

    EXPECT_EQ(Send(h, LB_SETCURSEL, 15), 15);
    // The list scrolls just far enough to make item 15 the last whole row. With four visible rows,
    // for example, the top would be 12 and the rows 12 to 15.
    EXPECT_EQ(Send(h, LB_GETTOPINDEX), 15 - visible + 1) << "the selection is brought into view";
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 15 - visible + 1);
    RECT r{};
    EXPECT_EQ(Send(h, LB_GETITEMRECT, 15, reinterpret_cast<LPARAM>(&r)), LB_OKAY);
    EXPECT_EQ(r.top, (visible - 1) * height);
    EXPECT_EQ(r.bottom - r.top, height);
    // One pixel into the second row means the item after the top one, 15 - visible + 2. The high
    // word of the answer is 0 for a point inside the list and 1 for one outside.
    EXPECT_EQ(Send(h, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, height + 1)),
              LRESULT(MAKELONG(15 - visible + 2, 0)));
    EXPECT_EQ(HIWORD(DWORD(Send(h, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 500)))), 1) << "outside the list";

    SendMessage(h, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_EQ(Send(h, LB_GETTOPINDEX), 0);
    SendMessage(h, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(Send(h, LB_GETTOPINDEX), 1);
    // Item 19 cannot become the top one without leaving empty rows, so the top stops at 20 -
    // visible.
    EXPECT_EQ(Send(h, LB_SETTOPINDEX, 19), LB_OKAY);
    EXPECT_EQ(Send(h, LB_GETTOPINDEX), 20 - visible) << "the last page stays full";

    // Deleting before the selection moves it; deleting it removes it.
    Send(h, LB_DELETESTRING, 0);
    // Scrolling left the selection at 15, and removing item 0 moves it down to 14. The next
    // deletion hits the selected item itself.
    EXPECT_EQ(Send(h, LB_GETCURSEL), 14);
    Send(h, LB_DELETESTRING, 14);
    EXPECT_EQ(Send(h, LB_GETCURSEL), LB_ERR);

    // Few items: the scroll bar goes.
    Send(h, LB_RESETCONTENT);
    Add(h, {"a"});
    // Reads the window style, because the control clears WS_VSCROLL when everything fits.
    EXPECT_FALSE(GetWindowLongPtr(h, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ListBoxTest, HeightHoldsWholeItemsUnlessToldOtherwise)
{
    // Both lists ask for a height of 100. An item height of 16, for example, would cut the first
    // to 6 rows, 96 pixels, while the second keeps all 100.
    HWND cut = MakeList(0, 100);
    HWND kept = MakeList(LBS_NOINTEGRALHEIGHT, 100);
    int height = int(Send(cut, LB_GETITEMHEIGHT));
    RECT rc;
    GetClientRect(cut, &rc);
    EXPECT_EQ(rc.bottom % height, 0);
    EXPECT_EQ(rc.bottom, 100 / height * height);
    GetClientRect(kept, &rc);
    EXPECT_EQ(rc.bottom, 100);
}

TEST_F(ListBoxTest, OwnerDrawnWithoutStringsKeepsDataAsksTheOwnerAndReportsDeletions)
{
    // Without LBS_HASSTRINGS the lParam of LB_ADDSTRING is stored as the item's data, and sorting
    // has to go through WM_COMPAREITEM.
    HWND h = MakeList(LBS_OWNERDRAWFIXED | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    ASSERT_EQ(measured.size(), 1u) << "the height is asked once, at creation";
    EXPECT_EQ(measured[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(measured[0].CtlID, UINT(kId));
    EXPECT_EQ(Send(h, LB_GETITEMHEIGHT), 20);

    for (ULONG_PTR data = 0; data < 5; ++data)
        Send(h, LB_ADDSTRING, 0, LPARAM(data));
    EXPECT_GT(compares, 0);
    std::vector<ULONG_PTR> order;
    for (int i = 0; i < 5; ++i)
        order.push_back(ULONG_PTR(Send(h, LB_GETITEMDATA, WPARAM(i))));
    // The data in list order are the indexes of the names in alphabetical order: 1 is "Alpha", 3
    // "Bravo", 2 "charlie", 0 "delta" and 4 "echo".
    EXPECT_EQ(order, (std::vector<ULONG_PTR>{1, 3, 2, 0, 4})) << "Alpha Bravo charlie delta echo";

    // Starts at a value that no item has, so a match with 3 proves that LB_GETTEXT wrote to it.
    ULONG_PTR data = 99;
    EXPECT_EQ(Send(h, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&data)), LRESULT(sizeof data));
    EXPECT_EQ(data, 3u) << "the text of an item without strings is its data";
    EXPECT_EQ(Send(h, LB_GETTEXTLEN, 1), LRESULT(sizeof data));
    // Set to zero so that the count below belongs to the search alone. The value sought is the
    // data 2, "charlie", which sits at index 2.
    compares = 0;
    EXPECT_EQ(Send(h, LB_FINDSTRINGEXACT, WPARAM(-1), 2), 2) << "found by asking the owner";
    EXPECT_GT(compares, 0);

    EXPECT_EQ(Send(h, LB_DELETESTRING, 1), 4);
    // Index 1 held the data 3. The report gives the index the item had before it was removed.
    EXPECT_EQ(deleted, (std::vector<Deleted>{{1, 3}}));
    deleted.clear();
    Send(h, LB_RESETCONTENT);
    // Emptying the list reports each remaining item with its index and data, from the first to the
    // last.
    EXPECT_EQ(deleted, (std::vector<Deleted>{{0, 1}, {1, 2}, {2, 0}, {3, 4}}));

    // With strings the list sorts the text itself.
    HWND strings = MakeList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT);
    compares = 0;
    Add(strings, {"b", "a"});
    EXPECT_EQ(compares, 0);
    EXPECT_EQ(Texts(strings), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ListBoxTest, OwnerDrawnItemsAreDrawnWithTheirStateAndData)
{
    // With 50 pixels and rows of 20, items 0 and 1 show whole and item 2 shows its top 10 pixels.
    // Item 3 lies outside and must not be drawn.
    HWND h = MakeList(LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 50);
    for (ULONG_PTR data : {10u, 11u, 12u, 13u})
        Send(h, LB_ADDSTRING, 0, LPARAM(data));
    Send(h, LB_SETCURSEL, 1);
    // Drops whatever was drawn during the setup, so that UpdateWindow accounts for every request
    // checked below.
    drawn.clear();
    UpdateWindow(h);
    ASSERT_EQ(drawn.size(), 3u) << "two whole rows and the part of a third that shows";
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].CtlType, ODT_LISTBOX);
        EXPECT_EQ(drawn[i].CtlID, UINT(kId));
        EXPECT_EQ(drawn[i].hwndItem, h);
        EXPECT_EQ(drawn[i].itemData, 10 + i);
        EXPECT_EQ(drawn[i].rcItem.top, LONG(20 * i));
        EXPECT_EQ(drawn[i].rcItem.bottom, LONG(20 * i + 20));
    }
    EXPECT_EQ(Draws(),
              (std::vector<Drawn>{
                  {0, ODA_DRAWENTIRE, 0}, {1, ODA_DRAWENTIRE, ODS_SELECTED}, {2, ODA_DRAWENTIRE, 0}}));

    struct Step
    {
        const char* name;
        std::function<void()> act;
        std::vector<Drawn> expected;
    };
    // Each step starts from the state the last one left. Moving down must first take the focus
    // mark and the selection off item 1, then give the selection and the focus mark to item 2.
    // Losing the focus leaves the item selected.
    const Step steps[] = {
        {"focus", [&] { SetFocus(h); }, {{1, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS}}},
        {"down",
         [&] { Keys({VK_DOWN}); },
         {{1, ODA_FOCUS, ODS_SELECTED},
          {1, ODA_SELECT, 0},
          {2, ODA_SELECT, ODS_SELECTED},
          {2, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS}}},
        {"focus goes", [&] { SetFocus(parent); }, {{2, ODA_FOCUS, ODS_SELECTED}}},
    };
    for (const Step& step : steps) {
        drawn.clear();
        step.act();
        std::vector<Drawn> got = Draws();
        // What scrolling repaints later is not part of the step.
        got.erase(
            std::remove_if(got.begin(), got.end(), [](const Drawn& d) { return d.action == ODA_DRAWENTIRE; }),
            got.end());
        EXPECT_EQ(got, step.expected) << step.name;
    }
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndLettersFindItems)
{
    HWND h = MakeList(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 60);
    Add(h, {"apple", "banana", "blueberry", "cherry", "date", "fig", "grape", "kiwi", "lemon", "mango"});
    // The number of whole rows, which decides how far a page key moves.
    int visible = 60 / int(Send(h, LB_GETITEMHEIGHT));
    SetFocus(h);
    Send(h, LB_SETCURSEL, 0);
    // Drops the notification caused by SetFocus, which is not part of any case.
    commands.clear();
    struct Case
    {
        const char* name;
        int vk; // a key, or 0 for the text
        const char* typed;
        int selected;
        bool notified;
    };
    // Every case starts from the selection of the one before. Page down from 0 lands on the last
    // visible row, visible - 1. The letter b goes from "apple" to "banana", then "blueberry", then
    // round to "banana" again. A key that cannot move the selection must not notify either.
    const Case cases[] = {
        {"down", VK_DOWN, nullptr, 1, true},
        {"end", VK_END, nullptr, 9, true},
        {"down at the end", VK_DOWN, nullptr, 9, false},
        {"home", VK_HOME, nullptr, 0, true},
        {"up at the top", VK_UP, nullptr, 0, false},
        {"page down", VK_NEXT, nullptr, visible - 1, true},
        {"page up", VK_PRIOR, nullptr, 0, true},
        {"letter b", 0, "b", 1, true},
        {"letter b again", 0, "B", 2, true},
        {"letter b wraps", 0, "b", 1, true},
        {"letter with no item", 0, "z", 1, false},
        {"right", VK_RIGHT, nullptr, 2, true},
        {"left", VK_LEFT, nullptr, 1, true},
    };
    for (const Case& c : cases) {
        commands.clear();
        if (c.vk)
            Keys({c.vk});
        else {
            wm::InjectText(c.typed);
            Pump();
        }
        EXPECT_EQ(Send(h, LB_GETCURSEL), c.selected) << c.name;
        EXPECT_EQ(Codes(), c.notified ? std::vector<WORD>{LBN_SELCHANGE} : std::vector<WORD>{}) << c.name;
    }
    EXPECT_EQ(Send(h, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBoxTest, MouseSelectsNotifiesAndDrags)
{
    HWND h = MakeList(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 100);
    Add(h, {"zero", "one", "two", "three"});
    int height = int(Send(h, LB_GETITEMHEIGHT));
    // The middle of a row in client coordinates, so that a rounding error at a row's edge cannot
    // hit a neighbour.
    auto row = [&](int i) { return POINT{20, i * height + height / 2}; };

    ClickAt(h, row(2));
    EXPECT_EQ(Send(h, LB_GETCURSEL), 2);
    EXPECT_EQ(GetFocus(), h);
    // The order is part of the check: the click first brings the focus and then changes the
    // selection.
    EXPECT_EQ(Codes(), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}));
    EXPECT_EQ(GetCapture(), nullptr) << "the release gives the mouse back";

    commands.clear();
    ClickAt(h, row(2));
    EXPECT_EQ(Codes(), (std::vector<WORD>{LBN_DBLCLK})) << "a second click soon after is a double click";

    commands.clear();
    // Moves the test clock well past the last click, so that the next one is a first click again
    // and not half of a double click.
    clock::Advance(5000);
    ClickAt(h, POINT{20, 4 * height + 3});
    EXPECT_EQ(Send(h, LB_GETCURSEL), 2) << "below the last item nothing changes";
    EXPECT_TRUE(Codes().empty());

    // Press on one item, drag to another and beyond the bottom, release.
    clock::Advance(5000);
    // Injected input takes screen coordinates while row gives client ones, hence the conversions.
    // The third point is 100 pixels under the bottom edge of the list.
    POINT from = row(0), to = row(3), below{20, 200};
    ClientToScreen(h, &from);
    ClientToScreen(h, &to);
    ClientToScreen(h, &below);
    wm::InjectMouseMove(from);
    wm::InjectMouseButton(wm::MouseButton::Left, true, from);
    Pump();
    EXPECT_EQ(Send(h, LB_GETCURSEL), 0);
    EXPECT_EQ(GetCapture(), h);
    wm::InjectMouseMove(to);
    Pump();
    EXPECT_EQ(Send(h, LB_GETCURSEL), 3);
    // The button is released outside the window. The list still gets the release because it holds
    // the capture, and the selection stays on the last item.
    wm::InjectMouseMove(below);
    wm::InjectMouseButton(wm::MouseButton::Left, false, below);
    Pump();
    EXPECT_EQ(Send(h, LB_GETCURSEL), 3);
    EXPECT_EQ(GetCapture(), nullptr);

    // Dragging past the bottom of a list that scrolls brings the next items in.
    for (const char* t : {"four", "five", "six", "seven", "eight", "nine"})
        Send(h, LB_ADDSTRING, 0, Str(t));
    int visible = 100 / height;
    clock::Advance(5000);
    from = row(visible - 1);
    ClientToScreen(h, &from);
    wm::InjectMouseMove(from);
    wm::InjectMouseButton(wm::MouseButton::Left, true, from);
    Pump();
    // Each move under the bottom edge scrolls by one item. The second goes one pixel further to be
    // a new position, and the Pump between keeps the two apart. Starting from the last whole row,
    // visible - 1, two moves end at visible + 1 with item 2 on top.
    wm::InjectMouseMove(below);
    Pump();
    wm::InjectMouseMove(POINT{below.x, below.y + 1});
    Pump();
    wm::InjectMouseButton(wm::MouseButton::Left, false, below);
    Pump();
    EXPECT_EQ(Send(h, LB_GETCURSEL), visible + 1);
    EXPECT_EQ(Send(h, LB_GETTOPINDEX), 2);

    // Without LBS_NOTIFY only the focus is told.
    HWND quiet = Child(WC_LISTBOX, "", LBS_NOINTEGRALHEIGHT, RECT{200, 10, 300, 100}, 8);
    Add(quiet, {"a", "b"});
    commands.clear();
    clock::Advance(5000);
    ClickAt(quiet, POINT{10, height + 2});
    EXPECT_EQ(Send(quiet, LB_GETCURSEL), 1);
    // Collected by hand because Codes looks for kId. Commands from the first list, which loses the
    // focus to this click, stay out.
    std::vector<WORD> codes;
    for (const Command& c : commands)
        if (c.id == 8)
            codes.push_back(c.code);
    EXPECT_EQ(codes, (std::vector<WORD>{LBN_SETFOCUS}));
}

TEST_F(ListBoxTest, MultipleSelectionTogglesAndNoSelectionSelectsNothing)
{
    HWND h = MakeList(LBS_MULTIPLESEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    Add(h, {"a", "b", "c", "d"});
    int height = int(Send(h, LB_GETITEMHEIGHT));
    // The two clicks land in rows 1 and 3. The clock moves on after each so that neither is paired
    // with another click.
    ClickAt(h, POINT{10, height + 2});
    clock::Advance(5000);
    ClickAt(h, POINT{10, 3 * height + 2});
    clock::Advance(5000);
    int items[4] = {};
    EXPECT_EQ(Send(h, LB_GETSELCOUNT), 2);
    // Here 4 is the room in the array, and the answer is how many indexes were written, in
    // ascending order.
    EXPECT_EQ(Send(h, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[1], 3);
    ClickAt(h, POINT{10, height + 2});
    EXPECT_EQ(Send(h, LB_GETSEL, 1), 0) << "a second click takes it away";
    // The last click left the focus item at 1. Up moves it to 0 without selecting, and space then
    // turns item 0 on.
    Keys({VK_UP, VK_SPACE});
    EXPECT_EQ(Send(h, LB_GETSEL, 0), 1) << "space toggles the focus item";
    // An index of -1 applies the state to the whole list, so all four items are selected.
    EXPECT_EQ(Send(h, LB_SETSEL, TRUE, -1), LB_OKAY);
    EXPECT_EQ(Send(h, LB_GETSELCOUNT), 4);
    EXPECT_EQ(Send(h, LB_SETCURSEL, 1), LB_ERR);

    DestroyWindow(h);
    HWND none = MakeList(LBS_NOSEL | LBS_NOTIFY);
    Add(none, {"a", "b"});
    commands.clear();
    // Neither the click on item 0 nor the key may select anything, but Down still moves the caret
    // from 0 to 1.
    ClickAt(none, POINT{10, 2});
    SetFocus(none);
    Keys({VK_DOWN});
    EXPECT_EQ(Send(none, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(none, LB_SETCURSEL, 0), LB_ERR);
    EXPECT_EQ(Send(none, LB_GETCARETINDEX), 1) << "the focus still moves";
}

TEST_F(ListBoxTest, DefaultDrawingUsesTheOwnersBackgroundAndHighlightsTheSelection)
{
    // Set before the list first paints, because the owner's handler looks at listBrush each time
    // the list asks for its colours.
    listBrush = CreateSolidBrush(RGB(0, 128, 0));
    HWND h = MakeList(LBS_NOINTEGRALHEIGHT, 60);
    Add(h, {"first", "second"});
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(CountColour(h, highlight), 0);
    // The x of 140 is near the right edge of the 150 wide list, clear of the short texts, so it
    // shows background.
    EXPECT_EQ(Pixel(h, 140, 55), RGB(0, 128, 0)) << "the background is the owner's brush";
    Send(h, LB_SETCURSEL, 1);
    int height = int(Send(h, LB_GETITEMHEIGHT));
    // Paints the change of selection before the pixels are read. The highlight must span the row
    // at index 1 and leave row 0 in the owner's colour.
    UpdateWindow(h);
    EXPECT_EQ(Pixel(h, 140, height + height / 2), highlight);
    EXPECT_EQ(Pixel(h, 140, height / 2), RGB(0, 128, 0));
}

} // namespace
} // namespace win::test
