/*
 * Drives the multi-line Edit control through window messages and injected input, then checks what
 * it reports back. Positions are byte offsets into UTF-8 text, where a hard line break takes two
 * bytes and a wrapped line adds none. A test makes an edit with the styles it needs, acts on it,
 * and reads the result through the text, the selection, the line messages or the notifications
 * gathered in the fixture's commands list. That list keeps growing, so tests that count
 * notifications clear it first, and tests that type give the edit the focus beforehand.
 */
#include "platform/controls/Dialogs.h"
#include "tests/platform/controls/EditTestSupport.h"

#include <functional>

namespace win::test {
namespace {

class EditMultiLineTest : public EditTest
{
protected:
    // Adds only ES_MULTILINE and WS_TABSTOP to the caller's style, so each test decides on
    // wrapping, scrolling and bars itself. The default rectangle is 200 by 100.
    HWND MakeMulti(const char* text, DWORD style, RECT r = RECT{10, 10, 210, 110})
    {
        return Child(WC_EDIT, text, style | ES_MULTILINE | WS_TABSTOP, r, 5);
    }

    // Width of text in the edit's font.
    static int Width(HWND e, const std::string& text)
    {
        // WM_GETFONT returns 0 while no font has been set; measuring then uses DEFAULT_GUI_FONT.
        // The old font goes back into the DC before it is released.
        HDC dc = GetDC(e);
        auto font = reinterpret_cast<HGDIOBJ>(SendMessage(e, WM_GETFONT, 0, 0));
        HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        SIZE size{};
        GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(e, dc);
        return size.cx;
    }

    static int Line(HWND e, int pos) { return int(SendMessage(e, EM_LINEFROMCHAR, WPARAM(pos), 0)); }
};

TEST_F(EditMultiLineTest, LineMessagesCountInBytesOfUtf8Text)
{
    const char* text = "héllo\r\nwörld\r\n\r\nend";
    HWND e = MakeMulti(text, ES_AUTOHSCROLL | ES_AUTOVSCROLL);
    EXPECT_EQ(Text(e), text) << "line breaks stay \\r\\n";
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 4);
    // "héllo" is 6 bytes because é takes two, so with its \r\n the next line starts at 8. "wörld"
    // runs to 14 and the empty line sits at 16, which puts "end" at 18.
    const int starts[] = {0, 8, 16, 18};
    const int lengths[] = {6, 6, 0, 3};
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(SendMessage(e, EM_LINEINDEX, WPARAM(line), 0), starts[line]);
        EXPECT_EQ(SendMessage(e, EM_LINELENGTH, WPARAM(starts[line]), 0), lengths[line]);
        EXPECT_EQ(Line(e, starts[line]), line);
        EXPECT_EQ(Line(e, starts[line] + lengths[line]), line) << "the end of a line is on it";
    }
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 4, 0), -1);
    EXPECT_EQ(Line(e, 1000), 3);

    // EM_GETLINE takes the buffer's capacity from the first WORD of the buffer itself. The text
    // then overwrites that WORD, so it has to be written again before the next call that depends
    // on it.
    char buffer[16] = {};
    WORD size = sizeof buffer;
    std::memcpy(buffer, &size, sizeof size);
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_EQ(std::string(buffer, 6), "wörld");
    // Three bytes are "wö", since ö takes two; the cut falls between characters here.
    size = 3;
    std::memcpy(buffer, &size, sizeof size);
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer)), 3) << "held to the buffer";
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 9, reinterpret_cast<LPARAM>(buffer)), 0);

    // -1: the caret's line; for the length, what the selection leaves of its lines.
    SendMessage(e, EM_SETSEL, 10, 10);
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, WPARAM(-1), 0), 8);
    EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, WPARAM(-1), 0), 1);
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, WPARAM(-1), 0), 6);
    SendMessage(e, EM_SETSEL, 2, 10);
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, WPARAM(-1), 0), 2 + 4);
}

TEST_F(EditMultiLineTest, KeysMoveAcrossLines)
{
    // Each case puts the caret at from, presses vk with the held keys down, and expects an empty
    // selection at to. Down from 3 and Up from 12 both end at 7, because "ab" is shorter than the
    // column aimed for. Right from 3 and Left from 5 step over \r\n as one unit.
    struct Case
    {
        DWORD from;
        std::initializer_list<int> held;
        int vk;
        DWORD to;
    };
    // Lines "abc" 0..3, "ab" 5..7, "abcde" 9..14, in an edit one line high (a page is a line).
    const Case cases[] = {
        {1, {}, VK_DOWN, 6},
        {6, {}, VK_DOWN, 10},
        {3, {}, VK_DOWN, 7},
        {12, {}, VK_UP, 7},
        {0, {}, VK_UP, 0},
        {6, {}, VK_HOME, 5},
        {6, {}, VK_END, 7},
        {6, {VK_CONTROL}, VK_HOME, 0},
        {6, {VK_CONTROL}, VK_END, 14},
        {3, {}, VK_RIGHT, 5},
        {5, {}, VK_LEFT, 3},
        {0, {}, VK_NEXT, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.vk));
        // The edit is made anew for each case, so no remembered column or scroll position carries
        // over. Its height of 20 is what makes Page Down from 0 land on 5.
        HWND e = MakeMulti("abc\r\nab\r\nabcde", ES_AUTOVSCROLL, RECT{10, 10, 210, 30});
        SetFocus(e);
        SendMessage(e, EM_SETSEL, c.from, c.from);
        Chord(c.held, c.vk);
        EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{c.to, c.to}));
        DestroyWindow(e);
    }
    // Up and Down aim for the column they started from.
    HWND e = MakeMulti("abcde\r\nx\r\nabcde", ES_AUTOVSCROLL);
    // The first Down can only reach 8, the end of "x". The second must still aim for column 4: the
    // third line starts at 10, so it lands on 14 rather than 11.
    SetFocus(e);
    SendMessage(e, EM_SETSEL, 4, 4);
    Keys({VK_DOWN, VK_DOWN});
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{14, 14})) << "column 4 of the third line";
}

TEST_F(EditMultiLineTest, TypingEnterBreaksTheLineAndUndoesWithTheRun)
{
    HWND e = MakeMulti("", ES_AUTOVSCROLL);
    SetFocus(e);
    Type("ab");
    Keys({VK_RETURN});
    Type("c");
    EXPECT_EQ(Text(e), "ab\r\nc");
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 2);
    // The first Backspace removes "c", the second both bytes of the line break. They take back
    // from the typing run instead of starting a step of their own, so the single undo below clears
    // "ab" as well.
    Keys({VK_BACK});
    Keys({VK_BACK});
    EXPECT_EQ(Text(e), "ab") << "the line break goes as one";
    SendMessage(e, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(e), "");
    PutOnClipboard("one\r\ntwo");
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "one\r\ntwo") << "a multi-line edit takes every line";
}

TEST_F(EditMultiLineTest, WrapsAtTheWidthAfterABlankOrInsideALongWord)
{
    // A throwaway edit supplies the font for measuring, as the real ones can't be sized until the
    // width of ten letters is known.
    HWND probe = MakeMulti("", 0);
    int width = Width(probe, "abcdefghij");
    DestroyWindow(probe);
    // The formatting rectangle is the client area less one pixel on each side.
    RECT r{10, 10, 10 + width + 2, 200};
    // starts holds the expected first byte of every line, wrapped or hard. In "abc abcdefghijabc"
    // the blank stays on the first line, so the long word begins at 4; it is itself wider than a
    // line and breaks again after ten letters, at 14.
    struct Case
    {
        const char* text;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {"abcdefghijabcdefghijabcde", {0, 10, 20}},
        {"abcde abcdefghij", {0, 6}},
        {"ab cd\r\nabcdefghij", {0, 7}},
        {"abc abcdefghijabc", {0, 4, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HWND e = MakeMulti(c.text, ES_AUTOVSCROLL, r);
        // An assertion that ends the test here, since comparing line starts means little once the
        // number of lines is wrong.
        ASSERT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), LRESULT(c.starts.size()));
        for (size_t i = 0; i < c.starts.size(); ++i)
            EXPECT_EQ(SendMessage(e, EM_LINEINDEX, i, 0), c.starts[i]) << i;
        EXPECT_EQ(Text(e), c.text) << "wrapping adds nothing to the text";
        DestroyWindow(e);
    }
    HWND wide = MakeMulti("abcdefghijabcdefghijabcde", ES_AUTOHSCROLL, r);
    EXPECT_EQ(SendMessage(wide, EM_GETLINECOUNT, 0, 0), 1) << "ES_AUTOHSCROLL does not wrap";

    // A formatting rectangle of its own: the text wraps at its width.
    HWND e = MakeMulti("abcdefghijabcdefghij", ES_AUTOVSCROLL, RECT{10, 10, 300, 100});
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);
    // The window has room for all twenty letters on one line. Narrowing only the formatting
    // rectangle to ten letters must lay the text out again, which moves the second line's start to
    // 10.
    RECT format{1, 1, 1 + width, 80};
    SendMessage(e, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
    RECT got{};
    SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got.right, format.right);
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 1, 0), 10);
}

TEST_F(EditMultiLineTest, WithoutAutoVScrollTypingStopsAtTheBottom)
{
    HWND e = MakeMulti("", 0, RECT{10, 10, 210, 40});
    SetFocus(e);
    commands.clear();
    for (int i = 0; i < 6; ++i)
        Keys({VK_RETURN});
    int lines = int(SendMessage(e, EM_GETLINECOUNT, 0, 0));
    EXPECT_LT(lines, 6);
    // An empty edit has one line and each accepted Enter adds one, so lines - 1 were accepted and
    // 6 - (lines - 1) refused. If two lines fit, one Enter is accepted and five are refused: 7 - 2
    // = 5.
    EXPECT_EQ(Count(EN_MAXTEXT), size_t(7 - lines));
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditMultiLineTest, DialogCodeLetsEnterReachTheDefaultButtonUnlessWanted)
{
    DialogItemTemplate edit;
    edit.className = "Edit";
    edit.id = 40;
    edit.x = 5;
    edit.y = 5;
    edit.cx = 150;
    edit.cy = 40;
    DialogItemTemplate ok;
    ok.className = "Button";
    ok.text = "OK";
    ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    ok.id = IDOK;
    ok.x = 5;
    ok.y = 60;
    ok.cx = 40;
    ok.cy = 14;
    DialogTemplate d;
    d.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    d.cx = 200;
    d.cy = 100;
    d.caption = "Note";

    // A DLGPROC is a plain function pointer and can't carry captures. The captureless lambda below
    // reaches this static instead, which is refilled with each case's own handler.
    static std::function<INT_PTR(HWND, UINT, WPARAM)> handler;
    struct Case
    {
        DWORD style;
        INT_PTR result;
        const char* text;
    };
    // Without ES_WANTRETURN, Enter presses the default button and the dialog ends with only "a"
    // typed. With it, Enter becomes a line break, "b" follows, and Escape ends the dialog through
    // IDCANCEL.
    const Case cases[] = {{0, IDOK, "a"}, {ES_WANTRETURN, IDCANCEL, "a\r\nb"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | c.style;
        d.items = {edit, ok};
        std::string typed;
        handler = [&](HWND hwnd, UINT m, WPARAM w) -> INT_PTR {
            if (m == WM_INITDIALOG) {
                // This input only queues up here; the dialog's own loop reads it after
                // WM_INITDIALOG returns. TRUE leaves the focus to the dialog, which gives it to
                // the first tab stop, the edit.
                wm::InjectText("a");
                Key(VK_RETURN);
                wm::InjectText("b");
                Key(VK_ESCAPE);
                return TRUE;
            }
            if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
                // The text must be read before EndDialog, as the edit no longer exists once
                // DialogBoxIndirectParam has returned.
                typed = Text(GetDlgItem(hwnd, 40));
                EndDialog(hwnd, LOWORD(w));
                return TRUE;
            }
            return FALSE;
        };
        DLGPROC proc = [](HWND hwnd, UINT m, WPARAM w, LPARAM) -> INT_PTR { return handler(hwnd, m, w); };
        EXPECT_EQ(DialogBoxIndirectParam(nullptr, d, parent, proc, 0), c.result);
        EXPECT_EQ(typed, c.text);
        Pump(); // what the dialog left unread
    }
    // The last handler holds a reference to the loop's typed string, which is gone by now.
    handler = nullptr;
}

TEST_F(EditMultiLineTest, ReadOnlyLogScrollsToWhatIsAppended)
{
    HWND log = MakeMulti("", ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, RECT{10, 10, 210, 70});
    // The break goes in front of every line but the first, so ten appends make exactly ten lines
    // with no empty one at the end. EM_REPLACESEL works here although ES_READONLY keeps the user
    // from typing.
    for (int i = 0; i < 10; ++i) {
        // The caret stays at the end after each append, so dropping the selection keeps it there.
        std::string line = (i ? "\r\nline " : "line ") + std::to_string(i);
        SendMessage(log, EM_SETSEL, WPARAM(-1), -1);
        SendMessage(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
    }
    EXPECT_EQ(SendMessage(log, EM_GETLINECOUNT, 0, 0), 10);
    EXPECT_TRUE(Text(log).ends_with("line 8\r\nline 9"));
    int first = int(SendMessage(log, EM_GETFIRSTVISIBLELINE, 0, 0));
    EXPECT_GT(first, 0);
    EXPECT_EQ(GetScrollPos(log, SB_VERT), first) << "the window's bar follows";

    commands.clear();
    EXPECT_EQ(SendMessage(log, EM_LINESCROLL, 0, -2), TRUE);
    EXPECT_EQ(SendMessage(log, EM_GETFIRSTVISIBLELINE, 0, 0), first - 2);
    EXPECT_EQ(SendMessage(log, EM_SCROLL, SB_LINEDOWN, 0), LRESULT(MAKELONG(1, TRUE)));
    // The low word carries the signed number of lines moved. The view is at first - 1 by now, so
    // going to the top moves 1 - first lines: if first were 6, that is -5, stored as 0xFFFB.
    EXPECT_EQ(SendMessage(log, EM_SCROLL, SB_TOP, 0), LRESULT(MAKELONG(WORD(short(1 - first)), TRUE)));
    EXPECT_EQ(SendMessage(log, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // Three messages have scrolled the view since the list was cleared, yet only two notifications
    // are expected.
    EXPECT_EQ(Count(EN_VSCROLL), 2u);
    SendMessage(log, EM_SCROLLCARET, 0, 0);
    EXPECT_EQ(SendMessage(log, EM_GETFIRSTVISIBLELINE, 0, 0), first) << "the caret is at the end";

    // The bar's down arrow scrolls a line and tells the parent.
    SendMessage(log, EM_SCROLL, SB_TOP, 0);
    commands.clear();
    RECT w;
    GetWindowRect(log, &w);
    // Five pixels in from the bottom right corner is the down arrow of the vertical bar.
    // GetWindowRect gives screen coordinates, so the point needs no conversion.
    Click(POINT{w.right - 5, w.bottom - 5});
    Pump();
    EXPECT_EQ(SendMessage(log, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    EXPECT_GE(Count(EN_VSCROLL), 1u);
}

TEST_F(EditMultiLineTest, ClickPlacesTheCaretOnTheLineUnderTheMouse)
{
    HWND e = MakeMulti("abc\r\nabcdef\r\nab", ES_AUTOVSCROLL);
    RECT f;
    SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&f));
    // The edit was given no font, so its lines are as high as DEFAULT_GUI_FONT, the same font
    // Width falls back to.
    int lineHeight = 0;
    {
        HDC dc = GetDC(e);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        lineHeight = tm.tmHeight;
        SelectObject(dc, old);
        ReleaseDC(e, dc);
    }
    // The lines start at 0, 5 and 13. One pixel short of the width of "abc" is nearest to the gap
    // after "c", hence 5 + 3 = 8. A point below the text keeps its x and is taken as on the last
    // line, so the left edge gives 13.
    const std::pair<POINT, DWORD> cases[] = {
        {{f.left + Width(e, "abc") - 1, f.top + lineHeight + 2}, 8}, // second line, after "abc"
        {{f.left + 150, f.top + 2 * lineHeight + 2}, 15},            // past the end of the last line
        {{f.left + 150, f.top + 2}, 3},                              // past the end of the first line
        {{f.left + 1, f.bottom - 2}, 13},                            // below the text: the last line
    };
    for (auto [point, pos] : cases) {
        ClickAt(e, point);
        EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{pos, pos})) << point.x << "," << point.y;
    }
}

TEST_F(EditMultiLineTest, HorizontalBarScrollsTheLinesAndTellsTheParent)
{
    // Eighty wide letters without wrapping make a line longer than one page to the right can show,
    // which leaves SB_RIGHT further to go.
    HWND e = MakeMulti(std::string(80, 'w').c_str(), ES_AUTOHSCROLL | WS_HSCROLL);
    EXPECT_EQ(GetScrollPos(e, SB_HORZ), 0);
    commands.clear();
    SendMessage(e, WM_HSCROLL, SB_PAGERIGHT, 0);
    int x = GetScrollPos(e, SB_HORZ);
    EXPECT_GT(x, 0);
    EXPECT_EQ(Count(EN_HSCROLL), 1u);
    // For EM_LINESCROLL, wParam is the horizontal distance in characters. Far more than the
    // distance scrolled stops at 0.
    EXPECT_EQ(SendMessage(e, EM_LINESCROLL, WPARAM(-1000), 0), TRUE);
    EXPECT_EQ(GetScrollPos(e, SB_HORZ), 0);
    SendMessage(e, WM_HSCROLL, SB_RIGHT, 0);
    EXPECT_GT(GetScrollPos(e, SB_HORZ), x) << "the end of the longest line";
}

} // namespace
} // namespace win::test
