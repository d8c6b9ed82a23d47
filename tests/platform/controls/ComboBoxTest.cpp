/*
 * Drives combo boxes by message, mouse and keyboard and checks the selection, the text, the open
 * state and the notifications the parent gets. Notifications collect in the inherited commands
 * log, which Codes filters by control id; tests clear it just before the action they measure.
 * Injected input has to be pumped before its effect can be read. Most tables are sequences on a
 * shared control, so moving or removing a row changes what later rows should expect.
 */
#include "platform/controls/Dialogs.h"
#include "platform/controls/ListControls.h"
#include "tests/platform/controls/ControlsTestSupport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace win::test {
namespace {

// Every combo box made under the fixture's parent uses this id, so Codes cannot tell two of them
// in one test apart.
constexpr int kComboId = 9;

class ComboBoxTest : public ControlsTest
{
protected:
    // Fills the box with alpha 0, beta 1, gamma 2 and delta 3, the indexes the tests rely on;
    // without CBS_SORT they stay in this order. Each box is made at the same place, so a test that
    // reads pixels from two of them has to move one.
    HWND MakeCombo(DWORD type, int height = 120)
    {
        HWND h =
            Child(WC_COMBOBOX, "", type | WS_VSCROLL | WS_TABSTOP, RECT{10, 10, 160, 10 + height}, kComboId);
        for (const char* t : {"alpha", "beta", "gamma", "delta"})
            SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        return h;
    }

    static LRESULT Send(HWND h, UINT m, WPARAM w = 0, LPARAM l = 0) { return SendMessage(h, m, w, l); }
    static LPARAM Str(const char* s) { return reinterpret_cast<LPARAM>(s); }

    std::vector<WORD> Codes() const { return CodesFrom(kComboId); }

    static std::vector<std::string> Items(HWND h) { return ItemTexts(h, CB_GETCOUNT, CB_GETLBTEXT); }

    static std::string Text(HWND h)
    {
        char buffer[64] = {};
        GetWindowText(h, buffer, int(sizeof buffer));
        return buffer;
    }

    // Asks for item 0, which gives the height of a list row; WPARAM(-1) would give the field's.
    static int ItemHeight(HWND h) { return int(Send(h, CB_GETITEMHEIGHT, 0)); }

    // The open list holds the mouse.
    static HWND OpenList() { return GetCapture(); }

    // Injects all the keys and then pumps once, so the notifications of several keys are read
    // together.
    static void Keys(std::initializer_list<int> vks)
    {
        for (int vk : vks)
            Key(vk);
        Pump();
    }

    // Alt is held down around the Down key and released again, or later keys would arrive as Alt
    // combinations.
    static void AltDown()
    {
        wm::InjectKey(VK_MENU, true);
        Key(VK_DOWN);
        wm::InjectKey(VK_MENU, false);
        Pump();
    }
};

TEST_F(ComboBoxTest, MessagesReachTheListAndTheField)
{
    HWND edit = MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    HWND list = MakeCombo(CBS_DROPDOWNLIST);
    // The drop-down style has a child edit box under this id; the drop-down list has none, which
    // is why the edit messages below answer CB_ERR for it.
    HWND field = GetDlgItem(edit, kComboEditId);
    ASSERT_NE(field, nullptr);
    char cls[16] = {};
    GetClassName(field, cls, int(sizeof cls));
    EXPECT_STREQ(cls, "Edit");
    EXPECT_EQ(GetDlgItem(list, kComboEditId), nullptr);

    struct Case
    {
        const char* name;
        HWND combo;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
        const char* text; // the combo box's text afterwards
    };
    // Rows build on each other. CB_SETCURSEL with -1 answers CB_ERR even though it clears the
    // selection, while index 9 gives the same answer and leaves gamma in place. The limit of 3
    // does not shorten the five letters already there. Inserting "first" makes five items, so
    // deleting it answers 4.
    const Case cases[] = {
        {"count", edit, CB_GETCOUNT, 0, 0, 4, ""},
        {"sorted? no: kept in order", edit, CB_FINDSTRINGEXACT, WPARAM(-1), Str("GAMMA"), 2, ""},
        {"text length", edit, CB_GETLBTEXTLEN, 1, 0, 4, ""},
        {"bad index", edit, CB_GETLBTEXTLEN, 4, 0, CB_ERR, ""},
        {"nothing selected", edit, CB_GETCURSEL, 0, 0, CB_ERR, ""},
        {"select", edit, CB_SETCURSEL, 2, 0, 2, "gamma"},
        {"select past the end", edit, CB_SETCURSEL, 9, 0, CB_ERR, "gamma"},
        {"select by prefix", edit, CB_SELECTSTRING, WPARAM(-1), Str("de"), 3, "delta"},
        {"unselect", edit, CB_SETCURSEL, WPARAM(-1), 0, CB_ERR, ""},
        {"text goes to the edit box", edit, WM_SETTEXT, 0, Str("typed"), TRUE, "typed"},
        {"edit selection", edit, CB_SETEDITSEL, 0, MAKELPARAM(1, 3), TRUE, "typed"},
        {"edit selection read back", edit, CB_GETEDITSEL, 0, 0, LRESULT(MAKELONG(1, 3)), "typed"},
        {"limit", edit, CB_LIMITTEXT, 3, 0, TRUE, "typed"},
        {"item data", edit, CB_SETITEMDATA, 1, 42, TRUE, "typed"},
        {"item data read back", edit, CB_GETITEMDATA, 1, 0, 42, "typed"},
        {"insert at the top", edit, CB_INSERTSTRING, 0, Str("first"), 0, "typed"},
        {"delete answers what is left", edit, CB_DELETESTRING, 0, 0, 4, "typed"},
        {"reset empties the text", edit, CB_RESETCONTENT, 0, 0, CB_OKAY, ""},
        {"list: no edit selection", list, CB_GETEDITSEL, 0, 0, CB_ERR, ""},
        {"list: no limit", list, CB_LIMITTEXT, 3, 0, CB_ERR, ""},
        {"list: select", list, CB_SETCURSEL, 1, 0, 1, "beta"},
        {"list: text picks an item", list, WM_SETTEXT, 0, Str("DELTA"), TRUE, "delta"},
        {"list: text of no item", list, WM_SETTEXT, 0, Str("omega"), CB_ERR, "delta"},
        {"closed", list, CB_GETDROPPEDSTATE, 0, 0, FALSE, "delta"},
    };
    // The text is read after every message, so a row also fails if a mere query changes it.
    for (const Case& c : cases) {
        EXPECT_EQ(Send(c.combo, c.message, c.wParam, c.lParam), c.expected) << c.name;
        char text[64] = {};
        GetWindowText(c.combo, text, int(sizeof text));
        EXPECT_STREQ(text, c.text) << c.name;
    }
    EXPECT_TRUE(Codes().empty()) << "messages from the program notify nothing";

    // The window is the field; the height given also holds the list.
    RECT wr, dropped;
    GetWindowRect(list, &wr);
    // WPARAM(-1) asks for the height of the field, which is all the window shows while closed.
    EXPECT_EQ(wr.bottom - wr.top, Send(list, CB_GETITEMHEIGHT, WPARAM(-1)));
    Send(list, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.top, wr.top);
    EXPECT_EQ(dropped.bottom - dropped.top, 120);

    // Moving it with a new height sets the list's height; the field keeps its own.
    MoveWindow(list, 10, 10, 150, 200, TRUE);
    RECT moved;
    GetWindowRect(list, &moved);
    EXPECT_EQ(moved.bottom - moved.top, wr.bottom - wr.top);
    EXPECT_EQ(moved.right - moved.left, 150);
    Send(list, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 200);
}

TEST_F(ComboBoxTest, MouseOpensChoosesAndCancels)
{
    HWND h = MakeCombo(CBS_DROPDOWN);
    RECT wr;
    GetWindowRect(h, &wr);
    RECT client;
    GetClientRect(h, &client);
    // A point six pixels in from the right edge at half height, which falls on the drop-down
    // button.
    POINT button{client.right - 6, client.bottom / 2};
    int height = ItemHeight(h);

    ClickAt(h, button);
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN}));
    EXPECT_TRUE(Send(h, CB_GETDROPPEDSTATE));
    HWND list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(GetFocus(), GetDlgItem(h, kComboEditId)) << "the focus stays in the field";
    RECT lr;
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.top, wr.bottom);
    EXPECT_EQ(lr.left, wr.left);

    // Choosing an item closes the list and reports the choice, then the change.
    commands.clear();
    // Time moves on between clicks so that each counts as a separate one.
    clock::Advance(5000);
    // The middle of the third row: with rows 16 high, y is 2 * 16 + 8 = 40, inside 32 to 47, which
    // is gamma.
    ClickAt(list, POINT{10, 2 * height + height / 2});
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(Send(h, CB_GETCURSEL), 2);
    EXPECT_EQ(Text(h), "gamma");
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(GetCapture(), nullptr);

    // Hovering moves the highlight; a press outside closes and puts the choice back.
    clock::Advance(5000);
    ClickAt(h, button);
    // Cleared after the list opens, so the check below also shows that hovering sent no
    // notification.
    commands.clear();
    POINT over{10, height / 2};
    // The handle from the first opening is still good, because closing hides the list and does not
    // destroy it.
    ClientToScreen(list, &over);
    wm::InjectMouseMove(over);
    Pump();
    // While the list is open, the current selection follows the highlight; the earlier choice, 2,
    // comes back only when the list is cancelled.
    EXPECT_EQ(Send(h, CB_GETCURSEL), 0);
    clock::Advance(5000);
    // The point lies outside both field and list, which end at x 160 and y 130 in the parent.
    ClickAt(parent, POINT{300, 250});
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(Send(h, CB_GETCURSEL), 2);
    EXPECT_EQ(Text(h), "gamma");
    EXPECT_FALSE(Send(h, CB_GETDROPPEDSTATE));
    EXPECT_EQ(parentPresses, 0) << "the press that closes the list goes no further";

    // With more items than fit, the open list's scroll bar works and keeps it open.
    for (const char* t : {"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "e10"})
        Send(h, CB_ADDSTRING, 0, Str(t));
    clock::Advance(5000);
    ClickAt(h, button);
    list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(GetWindowLongPtr(list, GWL_STYLE) & WS_VSCROLL);
    GetWindowRect(list, &lr);
    int top = int(Send(list, LB_GETTOPINDEX));
    clock::Advance(5000);
    // The rectangle is in screen coordinates, so Click is used and not ClickAt. Half a scroll
    // bar's width and height in from the lower right corner is the middle of the down arrow, which
    // scrolls one row.
    Click(POINT{lr.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2,
                lr.bottom - 1 - GetSystemMetrics(SM_CYVSCROLL) / 2});
    Pump();
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), top + 1);
    EXPECT_TRUE(Send(h, CB_GETDROPPEDSTATE));
    // The list must keep the capture after its scroll bar was used, or it would miss a press
    // outside that should close it.
    EXPECT_EQ(GetCapture(), list);
}

TEST_F(ComboBoxTest, KeyboardOpensStepsChoosesAndRestores)
{
    // Both styles must behave alike here, so the same steps run on each; the trace tells which one
    // failed.
    for (DWORD type : {DWORD(CBS_DROPDOWN), DWORD(CBS_DROPDOWNLIST)}) {
        SCOPED_TRACE(type);
        HWND h = MakeCombo(type);
        SetFocus(h);
        Send(h, CB_SETCURSEL, 0);
        struct Step
        {
            const char* name;
            std::function<void()> act;
            std::vector<WORD> codes;
            int selected;
            const char* text;
            bool dropped;
        };
        // Each row starts where the last one ended. Arrow keys report CBN_SELCHANGE at once, even
        // in the open list, so Enter adds only CBN_SELENDOK and CBN_CLOSEUP. Escape takes 3 back
        // to 2, the selection at opening, without a further CBN_SELCHANGE. Closing with F4
        // accepts, as Enter does.
        const Step steps[] = {
            {"down in the closed box steps", [] { Keys({VK_DOWN}); }, {CBN_SELCHANGE}, 1, "beta", false},
            {"up steps back", [] { Keys({VK_UP}); }, {CBN_SELCHANGE}, 0, "alpha", false},
            {"F4 opens", [] { Keys({VK_F4}); }, {CBN_DROPDOWN}, 0, "alpha", true},
            {"down in the open list",
             [] {
                 Keys({VK_DOWN, VK_DOWN});
             },
             {CBN_SELCHANGE, CBN_SELCHANGE},
             2,
             "gamma",
             true},
            {"enter keeps it", [] { Keys({VK_RETURN}); }, {CBN_SELENDOK, CBN_CLOSEUP}, 2, "gamma", false},
            {"alt+down opens", [] { AltDown(); }, {CBN_DROPDOWN}, 2, "gamma", true},
            {"end in the open list", [] { Keys({VK_END}); }, {CBN_SELCHANGE}, 3, "delta", true},
            {"escape puts it back",
             [] { Keys({VK_ESCAPE}); },
             {CBN_SELENDCANCEL, CBN_CLOSEUP},
             2,
             "gamma",
             false},
            {"F4 twice opens and closes",
             [] {
                 Keys({VK_F4, VK_F4});
             },
             {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP},
             2,
             "gamma",
             false},
        };
        for (const Step& step : steps) {
            // The first pass also drops the notification that SetFocus caused.
            commands.clear();
            step.act();
            EXPECT_EQ(Codes(), step.codes) << step.name;
            EXPECT_EQ(Send(h, CB_GETCURSEL), step.selected) << step.name;
            EXPECT_EQ(Text(h), step.text) << step.name;
            EXPECT_EQ(Send(h, CB_GETDROPPEDSTATE), step.dropped) << step.name;
        }
        DestroyWindow(h);
    }
    // The extended interface opens with Down and leaves F4 alone.
    HWND h = MakeCombo(CBS_DROPDOWNLIST);
    EXPECT_EQ(Send(h, CB_SETEXTENDEDUI, TRUE), CB_OKAY);
    EXPECT_EQ(Send(h, CB_GETEXTENDEDUI), TRUE);
    SetFocus(h);
    Keys({VK_F4});
    EXPECT_FALSE(Send(h, CB_GETDROPPEDSTATE));
    // Nothing is selected yet, so a Down that stepped instead of opening would leave 0 selected
    // and fail the last check.
    Keys({VK_DOWN});
    EXPECT_TRUE(Send(h, CB_GETDROPPEDSTATE));
    EXPECT_EQ(Send(h, CB_GETCURSEL), CB_ERR) << "opening chooses nothing";
}

TEST_F(ComboBoxTest, LettersSelectInADropDownListAndOnlyEditTheTextInAnEditBox)
{
    HWND list = MakeCombo(CBS_DROPDOWNLIST);
    SetFocus(list);
    // Taking the focus notifies the parent too, so the log is cleared after SetFocus and before
    // the typing.
    commands.clear();
    wm::InjectText("g");
    Pump();
    EXPECT_EQ(Send(list, CB_GETCURSEL), 2);
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SELCHANGE}));

    HWND edit = MakeCombo(CBS_DROPDOWN);
    SetFocus(edit);
    commands.clear();
    // Each letter yields CBN_EDITUPDATE and then CBN_EDITCHANGE, so two letters give four codes.
    wm::InjectText("ga");
    Pump();
    EXPECT_EQ(Text(edit), "ga");
    EXPECT_EQ(Send(edit, CB_GETCURSEL), CB_ERR) << "typing a prefix of an item does not choose it";
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    commands.clear();
    Send(edit, CB_SETCURSEL, 1);
    Send(edit, WM_SETTEXT, 0, Str("set"));
    EXPECT_TRUE(Codes().empty()) << "only the user's edits are reported";
}

TEST_F(ComboBoxTest, FieldColoursComeFromTheParent)
{
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    std::vector<HWND> asked;
    // The fixture's handler is kept so that all messages other than WM_CTLCOLOREDIT still reach
    // it.
    auto base = parentBehaviour.on;
    parentBehaviour.on = [&](HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) -> LRESULT {
        if (m == WM_CTLCOLOREDIT) {
            asked.push_back(reinterpret_cast<HWND>(l));
            handled = true;
            return reinterpret_cast<LRESULT>(green);
        }
        return base(h, m, w, l, handled);
    };
    HWND edit = MakeCombo(CBS_DROPDOWN);
    HWND list = MakeCombo(CBS_DROPDOWNLIST);
    // Moves the second box down from the first, which it would otherwise overlap; the zero size is
    // ignored because of SWP_NOSIZE.
    SetWindowPos(list, nullptr, 10, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HWND field = GetDlgItem(edit, kComboEditId);
    UpdateWindow(edit);
    UpdateWindow(list);
    RECT rc;
    GetClientRect(field, &rc);
    // Both fields are empty, so these points show the background brush and no text.
    EXPECT_EQ(Pixel(field, rc.right - 2, rc.bottom / 2), RGB(0, 128, 0));
    GetClientRect(list, &rc);
    EXPECT_EQ(Pixel(list, rc.right / 2, rc.bottom / 2), RGB(0, 128, 0));
    EXPECT_NE(std::find(asked.begin(), asked.end(), field), asked.end())
        << "the parent sees the edit box ask";
    // The handler refers to locals of this test, while the parent lives on until TearDown, so it
    // has to be replaced before they go. The brush is deleted only once nothing can hand it out.
    parentBehaviour.on = base;
    DeleteObject(green);
}

// The address history an application keeps in an edit combo box: a new entry goes on top, an
// entry typed again moves up instead of being listed twice, and the oldest fall off.
void Remember(HWND combo, const char* text, int most)
{
    // The search covers the whole list and compares full texts without regard to case. The old
    // entry has to go before the insertion, or the search would find the new one. As the text is
    // inserted afresh, the latest spelling wins: A.EXAMPLE replaces a.example.
    LRESULT found = SendMessage(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
    if (found != CB_ERR)
        SendMessage(combo, CB_DELETESTRING, WPARAM(found), 0);
    SendMessage(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text));
    // Drops entries from the end, where the oldest are. With most 3, adding "4" to 3, 2, 1 makes
    // four items, and index 3, "1", is deleted. most must not be negative, as an empty list counts
    // 0.
    while (SendMessage(combo, CB_GETCOUNT, 0, 0) > most)
        SendMessage(combo, CB_DELETESTRING, WPARAM(SendMessage(combo, CB_GETCOUNT, 0, 0) - 1), 0);
    // Selecting the top entry also puts its text into the edit box.
    SendMessage(combo, CB_SETCURSEL, 0, 0);
}

TEST_F(ComboBoxTest, HistoryPatternKeepsNewestFirstWithoutDuplicates)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> typed;
        std::vector<std::string> expected;
    };
    // Remember runs with a limit of 3. The last row needs the exact search: a prefix search for
    // "host" could hit "host/x" and delete the wrong entry.
    const Case cases[] = {
        {"newest first", {"a.example", "b.example", "c.example"}, {"c.example", "b.example", "a.example"}},
        {"again moves up", {"a.example", "b.example", "A.EXAMPLE"}, {"A.EXAMPLE", "b.example"}},
        {"oldest fall off", {"1", "2", "3", "4", "5"}, {"5", "4", "3"}},
        {"a prefix is its own entry", {"host", "host/x", "host"}, {"host", "host/x"}},
    };
    for (const Case& c : cases) {
        // A new box for each case, so that no history carries over.
        HWND h = Child(WC_COMBOBOX, "", CBS_DROPDOWN | CBS_AUTOHSCROLL, RECT{10, 10, 200, 150}, kComboId);
        for (const char* t : c.typed)
            Remember(h, t, 3);
        EXPECT_EQ(Items(h), c.expected) << c.name;
        EXPECT_EQ(Text(h), c.expected.front()) << c.name;
        DestroyWindow(h);
    }
}

// Enter and Escape close an open list and reach the dialog only when the list is closed.
std::vector<int> g_dialogCommands;

// Records the command but leaves the dialog open, so one dialog serves all the steps. The log is
// global because a dialog procedure is a plain function without access to the fixture.
INT_PTR ComboDialogProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        g_dialogCommands.push_back(LOWORD(wParam));
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

TEST_F(ComboBoxTest, EnterAndEscapeInAnOpenListStayOutOfTheDialog)
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
    t.cx = 160;
    t.cy = 90;
    t.caption = "Address";
    t.items = {
        DialogItem("ComboBox", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 100, 5, 5, 150,
                   60),
        DialogItem("Button", "", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 50, 70, 45, 14),
        DialogItem("Button", "", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 100, 70, 45, 14),
    };
    // The log outlives a test, so it is emptied before the dialog can add to it.
    g_dialogCommands.clear();
    HWND d = CreateDialogIndirectParam(nullptr, t, parent, ComboDialogProc, 0);
    ASSERT_NE(d, nullptr);
    HWND combo = GetDlgItem(d, 100);
    for (const char* s : {"one", "two"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SetFocus(combo);
    // Focus given to the combo box passes on to its edit box, where the keys will arrive.
    ASSERT_EQ(GetFocus(), GetDlgItem(combo, kComboEditId));

    struct Step
    {
        const char* name;
        std::vector<int> keys;
        bool dropped;
        std::vector<int> commands;
    };
    // The expected commands add up, since the log is not cleared between steps. An empty addition
    // therefore means that the key was used up by the open list.
    const Step steps[] = {
        {"open and move", {VK_F4, VK_DOWN}, true, {}},
        {"enter closes the list", {VK_RETURN}, false, {}},
        {"enter in the closed box is the dialog's", {VK_RETURN}, false, {IDOK}},
        {"open again", {VK_F4}, true, {IDOK}},
        {"escape closes the list", {VK_ESCAPE}, false, {IDOK}},
        {"escape in the closed box is the dialog's", {VK_ESCAPE}, false, {IDOK, IDCANCEL}},
    };
    for (const Step& step : steps) {
        for (int vk : step.keys)
            Key(vk);
        // The keys must go through IsDialogMessage, which turns Enter and Escape into IDOK and
        // IDCANCEL; with a plain message loop the test would prove nothing about the dialog.
        PumpDialog(d);
        EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), step.dropped) << step.name;
        EXPECT_EQ(g_dialogCommands, step.commands) << step.name;
    }
    char text[16] = {};
    GetWindowText(combo, text, int(sizeof text));
    // Down from no selection chose item 0, and the later opening that ended with Escape left it
    // alone.
    EXPECT_STREQ(text, "one") << "the item chosen with Enter";
    DestroyWindow(d);
}

} // namespace
} // namespace win::test
