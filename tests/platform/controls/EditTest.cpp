#include "tests/platform/controls/ControlsTestSupport.h"

#include <cstring>
#include <string>

namespace win::test {
namespace {

class EditTest : public ControlsTest
{
protected:
    HWND MakeEdit(const char* text, DWORD style = 0)
    {
        return Child(WC_EDIT, text, style | WS_TABSTOP | ES_AUTOHSCROLL, RECT{10, 10, 210, 34}, 5);
    }

    static std::string Text(HWND h)
    {
        char buffer[256];
        GetWindowText(h, buffer, int(sizeof buffer));
        return buffer;
    }

    static std::pair<DWORD, DWORD> Sel(HWND h)
    {
        DWORD a = 99, b = 99;
        SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {a, b};
    }

    size_t Count(WORD code) const
    {
        size_t n = 0;
        for (const Command& c : commands)
            n += c.code == code;
        return n;
    }

    static void Type(const std::string& text)
    {
        wm::InjectText(text);
        Pump();
    }

    static void Keys(std::initializer_list<int> vks, bool shift = false)
    {
        if (shift)
            wm::InjectKey(VK_SHIFT, true);
        for (int vk : vks)
            Key(vk);
        if (shift)
            wm::InjectKey(VK_SHIFT, false);
        Pump();
    }

    static std::string ClipboardText()
    {
        std::string text;
        if (!OpenClipboard(nullptr))
            return "<busy>";
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }

    static void PutOnClipboard(const std::string& text)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        SetClipboardData(CF_TEXT, memory);
        CloseClipboard();
    }
};

TEST_F(EditTest, TypingInsertsAtTheCaretAndNotifiesEachChange)
{
    HWND e = MakeEdit("");
    SetFocus(e);
    commands.clear();
    Type("héllo");
    EXPECT_EQ(Text(e), "héllo");
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{6, 6}));
    EXPECT_EQ(Count(EN_CHANGE), 6u) << "one per byte typed";
    EXPECT_EQ(Count(EN_UPDATE), 6u);
    EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), TRUE);
    Keys({VK_LEFT, VK_LEFT, VK_LEFT, VK_BACK});
    EXPECT_EQ(Text(e), "hllo") << "the two bytes of one character go together";
    Keys({VK_DELETE});
    EXPECT_EQ(Text(e), "hlo");
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{1, 1}));
}

TEST_F(EditTest, KeyboardSelectionFollowsShiftAndCollapses)
{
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
    const std::pair<std::pair<WPARAM, LPARAM>, std::pair<DWORD, DWORD>> cases[] = {
        {{1, 3}, {1, 3}}, {{3, 1}, {1, 3}}, {{0, LPARAM(-1)}, {0, 6}}, {{2, 100}, {2, 6}}, {{50, 60}, {6, 6}},
    };
    for (auto [in, out] : cases) {
        SendMessage(e, EM_SETSEL, in.first, in.second);
        EXPECT_EQ(Sel(e), out) << in.first << "," << in.second;
    }
    SendMessage(e, EM_SETSEL, 1, 4);
    SendMessage(e, EM_SETSEL, WPARAM(-1), 0);
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{4, 4})) << "-1 drops the selection and keeps the caret";
    EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), LRESULT(MAKELONG(4, 4)));
}

TEST_F(EditTest, LimitCutsInputAtACharacterAndSaysSo)
{
    HWND e = MakeEdit("");
    SetFocus(e);
    SendMessage(e, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 5);
    commands.clear();
    Type("abcdefg");
    EXPECT_EQ(Text(e), "abcde");
    EXPECT_EQ(Count(EN_CHANGE), 5u);
    EXPECT_EQ(Count(EN_MAXTEXT), 2u);

    SendMessage(e, EM_SETSEL, 2, 5);
    PutOnClipboard("xxé1");
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "abxx") << "no half of a character is kept";
    EXPECT_EQ(Count(EN_MAXTEXT), 3u);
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
    SendMessage(e, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(e), "fbcd");
    PutOnClipboard("one\r\ntwo");
    SendMessage(e, EM_SETSEL, 0, -1);
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "one") << "a single line takes the first line";
    // The keyboard's way to the same: Ctrl+C / Ctrl+X / Ctrl+V arrive as control characters.
    SendMessage(e, EM_SETSEL, 0, 2);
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
    SendMessage(readOnly, WM_CUT, 0, 0);
    EXPECT_EQ(Text(readOnly), "fixed");
    EXPECT_EQ(ClipboardText(), "fixed") << "copying is still allowed";
    SendMessage(readOnly, EM_SETREADONLY, FALSE, 0);
    Type("x");
    EXPECT_EQ(Text(readOnly), "x");

    HWND password = Child(WC_EDIT, "secret", ES_PASSWORD, RECT{10, 130, 210, 154}, 8);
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
    POINT start{};
    GetCaretPos(&start);
    SendMessage(e, EM_SETSEL, 3, 3);
    POINT end{};
    GetCaretPos(&end);
    EXPECT_GT(end.x, start.x);
    SetFocus(other);
    EXPECT_EQ(commands, (std::vector<Command>{{5, EN_SETFOCUS, e}, {5, EN_KILLFOCUS, e}}));
}

TEST_F(EditTest, MouseClickPlacesTheCaretAndDragSelects)
{
    HWND e = MakeEdit("abcdef");
    ClickAt(e, POINT{190, 5});
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{6, 6}));
    POINT from{0, 5}, to{190, 5};
    ClientToScreen(e, &from);
    ClientToScreen(e, &to);
    wm::InjectMouseMove(from);
    wm::InjectMouseButton(wm::MouseButton::Left, true, from);
    wm::InjectMouseMove(to);
    wm::InjectMouseButton(wm::MouseButton::Left, false, to);
    Pump();
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 6}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(EditTest, SetTextResetsSelectionAndModifiedFlag)
{
    HWND e = MakeEdit("abc");
    SetFocus(e);
    Type("x");
    EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), TRUE);
    commands.clear();
    SetWindowText(e, "new\nline");
    EXPECT_EQ(Text(e), "new");
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 0}));
    EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), FALSE);
    EXPECT_EQ(Count(EN_CHANGE), 1u);
    EXPECT_EQ(Text(Child(WC_EDIT, "first\r\nsecond", 0, RECT{10, 50, 210, 74}, 6)), "first");
    EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

} // namespace
} // namespace win::test
