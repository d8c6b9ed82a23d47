/*
 * Exercises the single-line Edit control: typing, selection, limits, clipboard, input styles,
 * focus, mouse, undo and subclassing. Tests create an edit, feed it messages or injected keys and
 * mouse input, and compare its text, selection, clipboard contents and notifications with what is
 * expected. Offsets count bytes of UTF-8, while editing keys treat a multi-byte character as a
 * whole. Injected keys go to the focused window, so SetFocus comes before typing. Table-driven
 * tests make and destroy an edit for each case, which keeps undo and selection from leaking into
 * the next one.
 */
#include "tests/platform/controls/EditTestSupport.h"

#include <algorithm>
#include <functional>

namespace win::test {
namespace {

TEST_F(EditTest, TypingInsertsAtTheCaretAndNotifiesEachChange)
{
    HWND e = MakeEdit("");
    SetFocus(e);
    commands.clear();
    // é arrives as two bytes, so five characters make six changes and leave the caret at 6.
    Type("héllo");
    EXPECT_EQ(Text(e), "héllo");
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{6, 6}));
    EXPECT_EQ(Count(EN_CHANGE), 6u) << "one per byte typed";
    EXPECT_EQ(Count(EN_UPDATE), 6u);
    EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), TRUE);
    // Three steps left go from 6 to 3, just behind é. Backspace then removes bytes 1 and 2 and
    // leaves the caret at 1, where Delete takes the first "l".
    Keys({VK_LEFT, VK_LEFT, VK_LEFT, VK_BACK});
    EXPECT_EQ(Text(e), "hllo") << "the two bytes of one character go together";
    Keys({VK_DELETE});
    EXPECT_EQ(Text(e), "hlo");
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{1, 1}));
}

TEST_F(EditTest, KeyboardSelectionFollowsShiftAndCollapses)
{
    // Every case starts with the caret at 6, the end of "abcdef". With Shift down that end stays
    // fixed while the other moves, so two steps left select 4 to 6.
    struct Case
    {
        const char* name;
        std::vector<int> keys;
        bool shift;
        std::pair<DWORD, DWORD> sel;
    };
    const Case cases[] = {
        {"home", {VK_HOME}, false, {0, 0}},
        {"shift home", {VK_HOME}, true, {0, 6}},
        {"shift left twice", {VK_LEFT, VK_LEFT}, true, {4, 6}},
        {"end", {VK_END}, false, {6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND e = MakeEdit("abcdef");
        SetFocus(e);
        SendMessage(e, EM_SETSEL, 6, 6);
        if (c.shift)
            wm::InjectKey(VK_SHIFT, true);
        // Shift is pressed before and released after the whole run of keys, and Pump handles the
        // input before the selection is read.
        for (int vk : c.keys)
            Key(vk);
        if (c.shift)
            wm::InjectKey(VK_SHIFT, false);
        Pump();
        EXPECT_EQ(Sel(e), c.sel);
        DestroyWindow(e);
    }
    HWND e = MakeEdit("abcdef");
    SetFocus(e);
    // With a selection, Left doesn't step a character: from 2 to 4 it goes to 2, not to 1 or 3.
    SendMessage(e, EM_SETSEL, 2, 4);
    Keys({VK_LEFT});
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{2, 2})) << "Left collapses a selection to its start";
    SendMessage(e, EM_SETSEL, 2, 4);
    Type("X");
    EXPECT_EQ(Text(e), "abXef") << "typing replaces the selection";
}

TEST_F(EditTest, SetSelClampsAndOrders)
{
    HWND e = MakeEdit("abcdef");
    // Reversed ends are swapped, an end of -1 means the end of the text, and anything past the
    // text is cut to its length of 6, so 50 to 60 becomes an empty selection at 6.
    const std::pair<std::pair<WPARAM, LPARAM>, std::pair<DWORD, DWORD>> cases[] = {
        {{1, 3}, {1, 3}}, {{3, 1}, {1, 3}}, {{0, LPARAM(-1)}, {0, 6}}, {{2, 100}, {2, 6}}, {{50, 60}, {6, 6}},
    };
    for (auto [in, out] : cases) {
        SendMessage(e, EM_SETSEL, in.first, in.second);
        EXPECT_EQ(Sel(e), out) << in.first << "," << in.second;
    }
    // A start of -1 is a command and not a position. The caret is at 4, the end of the selection
    // just made, so both ends become 4.
    SendMessage(e, EM_SETSEL, 1, 4);
    SendMessage(e, EM_SETSEL, WPARAM(-1), 0);
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{4, 4})) << "-1 drops the selection and keeps the caret";
    // The return value packs the start into the low word and the end into the high word.
    EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), LRESULT(MAKELONG(4, 4)));
}

TEST_F(EditTest, LimitCutsInputAtACharacterAndSaysSo)
{
    HWND e = MakeEdit("");
    SetFocus(e);
    SendMessage(e, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 5);
    commands.clear();
    // Five of the seven letters fit and each sends EN_CHANGE; the last two are refused and send
    // EN_MAXTEXT instead.
    Type("abcdefg");
    EXPECT_EQ(Text(e), "abcde");
    EXPECT_EQ(Count(EN_CHANGE), 5u);
    EXPECT_EQ(Count(EN_MAXTEXT), 2u);

    // Replacing 2 to 5 keeps "ab" and leaves room for 3 bytes. "xx" takes two, and the one left
    // can't hold the two bytes of é, so the paste stops at 4 bytes. The whole paste adds one
    // EN_MAXTEXT, not one per lost byte.
    SendMessage(e, EM_SETSEL, 2, 5);
    PutOnClipboard("xxé1");
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "abxx") << "no half of a character is kept";
    EXPECT_EQ(Count(EN_MAXTEXT), 3u);
    // A fresh edit that was never sent EM_LIMITTEXT reports the default.
    EXPECT_EQ(SendMessage(Child(WC_EDIT, "", 0, RECT{0, 50, 50, 70}, 6), EM_GETLIMITTEXT, 0, 0),
              LRESULT(kDefaultEditLimit));
}

TEST_F(EditTest, CutCopyPasteAndClearGoThroughTheClipboard)
{
    HWND e = MakeEdit("abcdef");
    SetFocus(e);
    SendMessage(e, EM_SETSEL, 1, 4);
    SendMessage(e, WM_CUT, 0, 0);
    EXPECT_EQ(Text(e), "aef");
    EXPECT_EQ(ClipboardText(), "bcd");
    SendMessage(e, EM_SETSEL, 3, 3);
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "aefbcd");
    SendMessage(e, EM_SETSEL, 0, 2);
    SendMessage(e, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "ae");
    // WM_CLEAR deletes the selected "ae" without touching the clipboard, unlike WM_CUT.
    SendMessage(e, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(e), "fbcd");
    PutOnClipboard("one\r\ntwo");
    SendMessage(e, EM_SETSEL, 0, -1);
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "one") << "a single line takes the first line";
    // The keyboard's way to the same: Ctrl+C / Ctrl+X / Ctrl+V arrive as control characters.
    SendMessage(e, EM_SETSEL, 0, 2);
    // 0x18 is Ctrl+X: it cuts "on" and leaves "e" with the caret at 0. Two Ctrl+V (0x16) then each
    // insert "on" in front of it, giving "onone".
    SendMessage(e, WM_CHAR, 0x18, 0);
    EXPECT_EQ(ClipboardText(), "on");
    SendMessage(e, WM_CHAR, 0x16, 0);
    SendMessage(e, WM_CHAR, 0x16, 0);
    EXPECT_EQ(Text(e), "onone");
}

TEST_F(EditTest, StylesFilterWhatTheUserMayEnter)
{
    HWND number = MakeEdit("", ES_NUMBER);
    SetFocus(number);
    Type("1a2");
    EXPECT_EQ(Text(number), "12");
    // The text is refused as a whole: "3" alone would be allowed, but the "x" after it keeps both
    // out.
    PutOnClipboard("3x");
    SendMessage(number, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(number), "12") << "pasting is held to the same rule as typing";

    HWND upper = Child(WC_EDIT, "", ES_UPPERCASE, RECT{10, 50, 210, 74}, 6);
    SetFocus(upper);
    Type("abC");
    EXPECT_EQ(Text(upper), "ABC");

    HWND readOnly = Child(WC_EDIT, "fixed", ES_READONLY, RECT{10, 90, 210, 114}, 7);
    SetFocus(readOnly);
    SendMessage(readOnly, EM_SETSEL, 0, -1);
    Type("x");
    Keys({VK_BACK, VK_DELETE});
    // On a read-only edit a cut still copies but deletes nothing, so "fixed" ends up in both
    // places.
    SendMessage(readOnly, WM_CUT, 0, 0);
    EXPECT_EQ(Text(readOnly), "fixed");
    EXPECT_EQ(ClipboardText(), "fixed") << "copying is still allowed";
    // The whole text is still selected from before, so once editing is allowed the typed "x"
    // replaces all of it.
    SendMessage(readOnly, EM_SETREADONLY, FALSE, 0);
    Type("x");
    EXPECT_EQ(Text(readOnly), "x");

    HWND password = Child(WC_EDIT, "secret", ES_PASSWORD, RECT{10, 130, 210, 154}, 8);
    // A known clipboard value shows that the refused copy leaves the old contents alone and
    // doesn't empty them.
    PutOnClipboard("before");
    SendMessage(password, EM_SETSEL, 0, -1);
    SendMessage(password, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "before") << "a password never reaches the clipboard";
}

TEST_F(EditTest, FocusBringsTheCaretAndTheNotifications)
{
    HWND e = MakeEdit("abc");
    HWND other = Child(WC_BUTTON, "b", BS_PUSHBUTTON, RECT{10, 50, 100, 70}, 9);
    commands.clear();
    SetFocus(e);
    // The caret position can be read only after the edit has the focus. Moving from the start to
    // offset 3 must move it right on screen too.
    POINT start{};
    GetCaretPos(&start);
    SendMessage(e, EM_SETSEL, 3, 3);
    POINT end{};
    GetCaretPos(&end);
    EXPECT_GT(end.x, start.x);
    SetFocus(other);
    // The whole list is compared, so the selection change in between must send nothing, and
    // neither may the button when it gains the focus.
    EXPECT_EQ(commands, (std::vector<Command>{{5, EN_SETFOCUS, e}, {5, EN_KILLFOCUS, e}}));
}

TEST_F(EditTest, MouseClickPlacesTheCaretAndDragSelects)
{
    HWND e = MakeEdit("abcdef");
    // x = 190 lies well past the six letters, so the caret goes to the end of the text.
    ClickAt(e, POINT{190, 5});
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{6, 6}));
    POINT from{0, 5}, to{190, 5};
    // Mouse input is injected in screen coordinates, while the points are given within the edit.
    ClientToScreen(e, &from);
    ClientToScreen(e, &to);
    wm::InjectMouseMove(from);
    wm::InjectMouseButton(wm::MouseButton::Left, true, from);
    wm::InjectMouseMove(to);
    wm::InjectMouseButton(wm::MouseButton::Left, false, to);
    Pump();
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 6}));
    // The drag must not leave the mouse captured once the button is up.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(EditTest, SetTextResetsSelectionAndModifiedFlag)
{
    HWND e = MakeEdit("abc");
    SetFocus(e);
    Type("x");
    EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), TRUE);
    commands.clear();
    // A lone \n ends the line just as \r\n does, so only "new" is kept. Setting text counts as a
    // change for EN_CHANGE but clears the modified flag.
    SetWindowText(e, "new\nline");
    EXPECT_EQ(Text(e), "new");
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 0}));
    EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), FALSE);
    EXPECT_EQ(Count(EN_CHANGE), 1u);
    EXPECT_EQ(Text(Child(WC_EDIT, "first\r\nsecond", 0, RECT{10, 50, 210, 74}, 6)), "first");
    // Neither Tab nor Enter is claimed, which leaves both to a dialog around the edit.
    EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

// Each step acts on the edit, then its text is checked.
struct UndoStep
{
    // Receives the edit made for the case. Steps that type or press keys ignore it and rely on
    // that edit having the focus.
    std::function<void(HWND)> act;
    std::string text;
};

TEST_F(EditTest, UndoKeepsOneStepAndUndoingItAgainRedoes)
{
    // These helpers build steps that run later, so they capture by value. send keeps only the
    // pointer to its text, which is enough for the string literals passed here.
    auto type = [](std::string t) { return [t](HWND) { Type(t); }; };
    auto key = [](int vk) { return [vk](HWND) { Keys({vk}); }; };
    auto send = [](UINT m, WPARAM w, const char* l = nullptr) {
        return [=](HWND e) { SendMessage(e, m, w, reinterpret_cast<LPARAM>(l)); };
    };
    auto select = [](WPARAM a, LPARAM b) { return [=](HWND e) { SendMessage(e, EM_SETSEL, a, b); }; };
    auto ctrlZ = [](HWND) { Chord({VK_CONTROL}, 'Z'); };
    struct Case
    {
        const char* name;
        const char* initial;
        std::vector<UndoStep> steps;
        bool canUndo;
    };
    // Undo swaps the text with the one step kept, so a second undo restores what the first
    // removed, and EM_CANUNDO stays TRUE afterwards. In the Backspace case, two presses take back
    // "ab" from the run; the third deletes "y", older text, and becomes a new step, so undo gives
    // "xy" and not "xyab". After the cut is undone the clipboard still holds "bcd", which is why
    // the paste gives "bcdabcdef".
    const Case cases[] = {
        {"a typing run is one step",
         "",
         {{type("abc"), "abc"}, {send(EM_UNDO, 0), ""}, {send(EM_UNDO, 0), "abc"}},
         true},
        {"a caret move ends the run",
         "",
         {{type("ab"), "ab"}, {key(VK_LEFT), "ab"}, {type("c"), "acb"}, {send(WM_UNDO, 0), "ab"}},
         true},
        {"Backspace takes back from the run",
         "xy",
         {{select(2, 2), "xy"},
          {type("ab"), "xyab"},
          {key(VK_BACK), "xya"},
          {key(VK_BACK), "xy"},
          {key(VK_BACK), "x"},
          {send(EM_UNDO, 0), "xy"}},
         true},
        {"Ctrl+Z", "", {{type("hé"), "hé"}, {ctrlZ, ""}, {ctrlZ, "hé"}}, true},
        {"replacing with undo",
         "abc",
         {{select(0, -1), "abc"}, {send(EM_REPLACESEL, TRUE, "zz"), "zz"}, {send(EM_UNDO, 0), "abc"}},
         true},
        {"replacing without undo empties the buffer",
         "",
         {{type("a"), "a"}, {send(EM_REPLACESEL, FALSE, "b"), "ab"}, {send(EM_UNDO, 0), "ab"}},
         false},
        {"new text empties the buffer",
         "",
         {{type("a"), "a"}, {[](HWND e) { SetWindowText(e, "new"); }, "new"}, {send(EM_UNDO, 0), "new"}},
         false},
        {"cut and paste",
         "abcdef",
         {{select(1, 4), "abcdef"},
          {send(WM_CUT, 0), "aef"},
          {send(EM_UNDO, 0), "abcdef"},
          {select(0, 0), "abcdef"},
          {send(WM_PASTE, 0), "bcdabcdef"},
          {send(EM_UNDO, 0), "abcdef"}},
         true},
        {"emptied on request",
         "",
         {{type("a"), "a"}, {send(EM_EMPTYUNDOBUFFER, 0), "a"}, {send(EM_UNDO, 0), "a"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND e = MakeEdit(c.initial);
        SetFocus(e);
        // The initial text is not an edit by the user, so a new control has nothing to undo.
        EXPECT_EQ(SendMessage(e, EM_CANUNDO, 0, 0), FALSE);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i].act(e);
            EXPECT_EQ(Text(e), c.steps[i].text) << "step " << i;
        }
        EXPECT_EQ(SendMessage(e, EM_CANUNDO, 0, 0), LRESULT(c.canUndo));
        DestroyWindow(e);
    }
}

TEST_F(EditTest, UndoSelectsWhatCameBack)
{
    HWND e = MakeEdit("abcdef");
    // The restored "bcd" comes back selected from 1 to 4, so the next key would act on it.
    SendMessage(e, EM_SETSEL, 1, 4);
    SendMessage(e, WM_CLEAR, 0, 0);
    EXPECT_EQ(SendMessage(e, EM_UNDO, 0, 0), TRUE);
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{1, 4}));
}

TEST_F(EditTest, ClipboardKeys)
{
    // Each case starts with "bc" selected and "Z" on the clipboard. A copy or cut must replace the
    // "Z", while a paste puts it in place of "bc" and leaves the clipboard as it was.
    struct Case
    {
        const char* name;
        std::initializer_list<int> held;
        int vk;
        const char* text;
        const char* clipboard;
    };
    const Case cases[] = {
        {"Ctrl+C", {VK_CONTROL}, 'C', "abcdef", "bc"},
        {"Ctrl+X", {VK_CONTROL}, 'X', "adef", "bc"},
        {"Ctrl+V", {VK_CONTROL}, 'V', "aZdef", "Z"},
        {"Ctrl+Insert", {VK_CONTROL}, VK_INSERT, "abcdef", "bc"},
        {"Shift+Delete", {VK_SHIFT}, VK_DELETE, "adef", "bc"},
        {"Shift+Insert", {VK_SHIFT}, VK_INSERT, "aZdef", "Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND e = MakeEdit("abcdef");
        SetFocus(e);
        SendMessage(e, EM_SETSEL, 1, 3);
        PutOnClipboard("Z");
        Chord(c.held, c.vk);
        EXPECT_EQ(Text(e), c.text);
        EXPECT_EQ(ClipboardText(), c.clipboard);
        DestroyWindow(e);
    }
}

TEST_F(EditTest, CtrlArrowsMoveByWords)
{
    // Both directions stop at the start of a word. In "one two  three" the words start at 0, 4 and
    // 9, so Right from 4 passes both blanks, and from 10, with no word left, it goes to the end at
    // 14. In "né ça" the é takes two bytes, which puts ç at 4.
    struct Case
    {
        const char* text;
        DWORD from;
        int vk;
        bool shift;
        std::pair<DWORD, DWORD> sel;
    };
    const Case cases[] = {
        {"one two  three", 14, VK_LEFT, false, {9, 9}}, {"one two  three", 9, VK_LEFT, false, {4, 4}},
        {"one two  three", 5, VK_LEFT, false, {4, 4}},  {"one two  three", 0, VK_RIGHT, false, {4, 4}},
        {"one two  three", 4, VK_RIGHT, false, {9, 9}}, {"one two  three", 10, VK_RIGHT, false, {14, 14}},
        {"one two  three", 14, VK_LEFT, true, {9, 14}}, {"né ça", 7, VK_LEFT, false, {4, 4}},
        {"né ça", 0, VK_RIGHT, false, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.from));
        HWND e = MakeEdit(c.text);
        SetFocus(e);
        SendMessage(e, EM_SETSEL, c.from, c.from);
        if (c.shift)
            Chord({VK_SHIFT, VK_CONTROL}, c.vk);
        else
            Chord({VK_CONTROL}, c.vk);
        EXPECT_EQ(Sel(e), c.sel);
        DestroyWindow(e);
    }
}

TEST_F(EditTest, WithoutAutoScrollTypingStopsAtTheRightEdge)
{
    HWND fixed = Child(WC_EDIT, "", 0, RECT{10, 10, 70, 34}, 6);
    SetFocus(fixed);
    commands.clear();
    Type(std::string(40, 'm'));
    size_t kept = Text(fixed).size();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, 40u);
    // The letters kept and the notifications must add up to the 40 typed, whatever number the font
    // lets fit.
    EXPECT_EQ(Count(EN_MAXTEXT), 40 - kept) << "each refused character says so";
    EXPECT_EQ(SendMessage(fixed, EM_GETFIRSTVISIBLELINE, 0, 0), 0);

    HWND scrolling = Child(WC_EDIT, "", ES_AUTOHSCROLL, RECT{10, 50, 70, 74}, 7);
    SetFocus(scrolling);
    Type(std::string(40, 'm'));
    EXPECT_EQ(Text(scrolling).size(), 40u);
    // For a single-line edit this message gives the first visible character, so a value above 0
    // means the text has scrolled sideways.
    EXPECT_GT(SendMessage(scrolling, EM_GETFIRSTVISIBLELINE, 0, 0), 0)
        << "scrolled to keep the caret in sight";
    POINT caret{};
    GetCaretPos(&caret);
    // The edit is 60 wide, so the caret must lie left of that to be in view.
    EXPECT_LT(caret.x, 60);
    Keys({VK_HOME});
    EXPECT_EQ(SendMessage(scrolling, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditTest, PasswordCharacterHidesTheTextAndTheClipboard)
{
    HWND e = Child(WC_EDIT, "secret", ES_PASSWORD | ES_AUTOHSCROLL, RECT{10, 10, 210, 34}, 6);
    EXPECT_EQ(SendMessage(e, EM_GETPASSWORDCHAR, 0, 0), '*');
    SendMessage(e, EM_SETPASSWORDCHAR, '#', 0);
    EXPECT_EQ(SendMessage(e, EM_GETPASSWORDCHAR, 0, 0), '#');
    PutOnClipboard("before");
    SendMessage(e, EM_SETSEL, 0, -1);
    SendMessage(e, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "before");
    // Setting the character to 0 also drops ES_PASSWORD from the window style, and with it the ban
    // on copying. The selection made earlier still covers the whole text, so the next copy takes
    // all of it.
    SendMessage(e, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_FALSE(GetWindowLong(e, GWL_STYLE) & ES_PASSWORD);
    SendMessage(e, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "secret") << "shown plainly, it may be copied";
}

// A subclass that keeps 'x' out and logs the keys it sees before the edit does.
WNDPROC g_noXEditProc = nullptr;
// Virtual keys from WM_KEYDOWN and characters from WM_CHAR share this list. It is global, like the
// saved procedure, because a window procedure has no place for captures.
std::vector<WPARAM> g_seen;
LRESULT NoX(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN || message == WM_CHAR)
        g_seen.push_back(wParam);
    // Returning without forwarding keeps the character from the edit. It was logged above first,
    // so the test can still find it.
    if (message == WM_CHAR && wParam == 'x')
        return 0;
    return CallWindowProc(g_noXEditProc, hwnd, message, wParam, lParam);
}

TEST_F(EditTest, SubclassSeesEveryKeyFirst)
{
    HWND e = MakeEdit("");
    // The replaced procedure is stored before any key arrives, since NoX hands on everything but
    // the "x" through it.
    g_noXEditProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoX)));
    g_seen.clear();
    SetFocus(e);
    Type("axb");
    // The swallowed "x" doesn't split the typing run: one Ctrl+Z removes both "a" and "b", and the
    // next brings them back.
    Chord({VK_CONTROL}, 'Z');
    EXPECT_EQ(Text(e), "");
    Chord({VK_CONTROL}, 'Z');
    EXPECT_EQ(Text(e), "ab");
    // Ctrl+Z is expected as the control character 0x1A, which shows that the subclass gets a
    // chance to refuse it before the edit undoes anything.
    EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), WPARAM(0x1A)), g_seen.end()) << "Ctrl+Z came by";
    EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), WPARAM('x')), g_seen.end());
}

} // namespace
} // namespace win::test
