// The edit control, single-line and multi-line: typing, selection by keyboard and mouse, the
// caret, a text limit, read-only and number-only input, password display, the clipboard, undo,
// scrolling and the line messages, with EN_UPDATE / EN_CHANGE / EN_MAXTEXT / EN_SETFOCUS /
// EN_KILLFOCUS / EN_HSCROLL / EN_VSCROLL. Every key and message goes through the window
// procedure, so a subclass sees all of them first.

#include "platform/controls/EditState.h"
#include "platform/base/StrCase.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace win::controls {
namespace {

using namespace edit;

// A single line keeps what comes before the first line break.
std::string OneLine(std::string text)
{
    // "ab\r\ncd" becomes "ab"; text that begins with a break becomes empty.
    if (size_t br = text.find_first_of("\r\n"); br != std::string::npos)
        text.resize(br);
    return text;
}

// Replaces the selection with text as typed or pasted: filtered by the style, cut to the limit
// and to what fits where the control may not scroll. Answers whether anything changed.
bool ReplaceSelection(HWND hwnd, EditState& s, std::string text, bool byUser, UndoMode mode)
{
    // With byUser false, as for EM_REPLACESEL, the read-only, digits-only and fit tests are
    // skipped; the single-line cut, the case styles and the limit still apply.
    DWORD style = StyleOf(hwnd);
    if (byUser && (style & ES_READONLY))
        return false;
    if (!IsMultiLine(hwnd))
        text = OneLine(std::move(text));
    if (style & ES_UPPERCASE)
        for (char& c : text)
            c = ToUpperAscii(c);
    if (style & ES_LOWERCASE)
        for (char& c : text)
            c = ToLowerAscii(c);
    // One character that is not a digit rejects the whole text, so pasting "12a" inserts nothing
    // and leaves the selection alone. Empty text passes, which lets deletions through.
    if (byUser && (style & ES_NUMBER) &&
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        MessageBeep(0);
        return false;
    }
    size_t start = SelStart(s), end = SelEnd(s);
    // The selected part is about to go, so it does not count against the limit. With limit 10, 8
    // characters and 3 of them selected, kept is 5 and room is 5. The comparison below keeps the
    // unsigned subtraction from wrapping when the text is already longer than the limit.
    size_t kept = s.text.size() - (end - start);
    size_t room = s.limit > kept ? s.limit - kept : 0;
    bool cut = text.size() > room;
    if (cut)
        text.resize(Boundary(text, room));
    if (byUser && !text.empty()) {
        // Without automatic scrolling the text stops where the control ends.
        EditState trial = s;
        // Each pass lays out a copy of the state, so the real text and lines stay untouched while
        // candidates are tried. One character is dropped from the end of the new text until it
        // fits or nothing is left.
        for (;;) {
            trial.text = s.text;
            trial.text.replace(start, end - start, text);
            Relayout(hwnd, trial);
            if (text.empty() || FitsInView(hwnd, trial))
                break;
            text.resize(PrevChar(text, text.size()));
            cut = true;
        }
    }
    // Nothing to insert and nothing to delete: the text stays as it is, but the parent still hears
    // EN_MAXTEXT if the limit or the view was the cause.
    if (text.empty() && start == end) {
        if (cut)
            Notify(hwnd, EN_MAXTEXT);
        return false;
    }
    Change(hwnd, s, start, end, text, mode);
    if (cut)
        Notify(hwnd, EN_MAXTEXT);
    return true;
}

// The anchor is the fixed end of the selection and the caret the moving one, so the anchor may lie
// after the caret. Equal values mean no selection.
void Select(HWND hwnd, EditState& s, size_t anchor, size_t caret)
{
    s.anchor = Boundary(s.text, anchor);
    s.caret = Boundary(s.text, caret);
    // Moving the caret or the selection ends the current run of typing in the undo state.
    s.undo.typing = false;
    PlaceCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void Copy(HWND hwnd, const EditState& s)
{
    // A password is never handed out.
    if (SelStart(s) == SelEnd(s) || s.passwordChar)
        return;
    std::string part = s.text.substr(SelStart(s), SelEnd(s) - SelStart(s));
    if (!OpenClipboard(hwnd))
        return;
    // Emptying also makes this window the clipboard's owner, which must happen before data is set.
    // The block is one byte longer than the text because CF_TEXT ends with a null.
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, part.size() + 1);
    if (memory) {
        std::memcpy(GlobalLock(memory), part.c_str(), part.size() + 1);
        GlobalUnlock(memory);
        // Once this succeeds the system owns the memory, so it must not be freed or written to
        // here.
        SetClipboardData(CF_TEXT, memory);
    }
    CloseClipboard();
}

void Paste(HWND hwnd, EditState& s)
{
    if (!OpenClipboard(hwnd))
        return;
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        auto* p = static_cast<const char*>(GlobalLock(data));
        // The length is bounded by the size of the block, so data without a terminator is not read
        // past its end.
        if (p)
            text.assign(p, strnlen(p, GlobalSize(data)));
        GlobalUnlock(data);
    }
    // The data belongs to the clipboard, so it is copied out before closing. The replacement
    // follows with the clipboard closed, so a parent that reacts to a notification can open it.
    CloseClipboard();
    ReplaceSelection(hwnd, s, text, true, UndoMode::Record);
}

// Does nothing without a selection. Callers that delete a single character first move the anchor
// across it and then call this.
void Clear(HWND hwnd, EditState& s, UndoMode mode = UndoMode::Record)
{
    if (SelStart(s) != SelEnd(s))
        ReplaceSelection(hwnd, s, std::string(), true, mode);
}

void Cut(HWND hwnd, EditState& s)
{
    // A read-only control still copies, but the text stays.
    if (StyleOf(hwnd) & ES_READONLY) {
        Copy(hwnd, s);
        return;
    }
    Copy(hwnd, s);
    Clear(hwnd, s);
}

bool ShiftDown()
{
    // GetKeyState sets the high bit of its SHORT while the key is down, which makes the value
    // negative.
    return GetKeyState(VK_SHIFT) < 0;
}

bool CtrlDown()
{
    return GetKeyState(VK_CONTROL) < 0;
}

// The position on another line at the x that vertical moves aim for.
size_t LineMove(HWND hwnd, EditState& s, int delta)
{
    // A negative goalX means no aim is set yet. It is kept through a run of vertical moves: from x
    // 80, a caret that passes a line only 30 wide returns to about 80 on the next long line.
    if (s.goalX < 0)
        s.goalX = XOf(hwnd, s, s.caret);
    // Moving beyond the first or last line stays on that line.
    int line = std::clamp(int(LineOf(s.lines, s.caret)) + delta, 0, int(s.lines.size()) - 1);
    return PositionInLine(hwnd, s, size_t(line), s.goalX);
}

// The movement keys only work out a target here, and the selection is moved once after the switch.
// Delete and Insert return early because they act on the text or the clipboard instead.
void KeyDown(HWND hwnd, EditState& s, int vk)
{
    bool multi = IsMultiLine(hwnd);
    const Line& line = s.lines[LineOf(s.lines, s.caret)];
    bool selection = SelStart(s) != SelEnd(s);
    size_t target = s.caret;
    int goal = -1;
    switch (vk) {
    case VK_LEFT:
        if (CtrlDown())
            target = WordLeft(s.text, s.caret);
        else if (!ShiftDown() && selection)
            target = SelStart(s);
        else
            target = PrevChar(s.text, s.caret);
        break;
    case VK_RIGHT:
        if (CtrlDown())
            target = WordRight(s.text, s.caret);
        else if (!ShiftDown() && selection)
            target = SelEnd(s);
        else
            target = NextChar(s.text, s.caret);
        break;
    case VK_HOME:
        target = (!multi || CtrlDown()) ? 0 : line.start;
        break;
    case VK_END:
        target = (!multi || CtrlDown()) ? s.text.size() : line.end;
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (!multi)
            return;
        // One line less than fits, so a page move keeps a line of context: 10 visible lines give a
        // page of 9. At least 1, so that a very low control still moves.
        int page = std::max(1, VisibleLines(hwnd, s) - 1);
        int delta = vk == VK_UP ? -1 : vk == VK_DOWN ? 1 : vk == VK_PRIOR ? -page : page;
        // The view is scrolled by the same number of lines as the caret, so the caret can keep its
        // height in the window.
        if (vk == VK_PRIOR || vk == VK_NEXT)
            ScrollTo(hwnd, s, s.firstLine + delta, s.scroll);
        target = LineMove(hwnd, s, delta);
        goal = s.goalX;
        break;
    }
    case VK_DELETE:
        if (ShiftDown()) {
            Cut(hwnd, s);
        } else if (selection) {
            Clear(hwnd, s);
        } else if (s.caret < s.text.size() && !(StyleOf(hwnd) & ES_READONLY)) {
            // Selects the next character so that Clear removes it. The read-only test comes first,
            // since a refused Clear would leave that character selected.
            s.anchor = NextChar(s.text, s.caret);
            Clear(hwnd, s);
        }
        return;
    case VK_INSERT:
        if (CtrlDown())
            Copy(hwnd, s);
        else if (ShiftDown())
            Paste(hwnd, s);
        return;
    default:
        return;
    }
    // With Shift the anchor stays and the selection grows or shrinks; without it both ends go to
    // the target.
    Select(hwnd, s, ShiftDown() ? s.anchor : target, target);
    // Still -1 after any move but a vertical one, so the next vertical move takes its x afresh
    // from the caret.
    s.goalX = goal;
}

void Char(HWND hwnd, EditState& s, WPARAM ch)
{
    bool multi = IsMultiLine(hwnd);
    switch (ch) {
    case 0x03: // Ctrl+C
        Copy(hwnd, s);
        return;
    case 0x16: // Ctrl+V
        Paste(hwnd, s);
        return;
    case 0x18: // Ctrl+X
        Cut(hwnd, s);
        return;
    case 0x1A: // Ctrl+Z
        UndoLast(hwnd, s);
        return;
    case VK_BACK:
        // As with Delete, the character before the caret is selected first, and only if the
        // control can be changed.
        if (SelStart(s) == SelEnd(s) && s.caret > 0 && !(StyleOf(hwnd) & ES_READONLY))
            s.anchor = PrevChar(s.text, s.caret);
        Clear(hwnd, s, UndoMode::Typing);
        return;
    case '\r':
        // A line break is stored as two characters, so Enter adds 2 to the length and to what
        // counts against the limit.
        if (multi)
            ReplaceSelection(hwnd, s, "\r\n", true, UndoMode::Typing);
        return;
    case '\t':
        if (multi)
            ReplaceSelection(hwnd, s, "\t", true, UndoMode::Typing);
        return;
    default:
        break;
    }
    // Drops the remaining control characters, and codes that would not fit in the single char made
    // below.
    if (ch < 0x20 || ch > 0xFF)
        return;
    ReplaceSelection(hwnd, s, std::string(1, char(ch)), true, UndoMode::Typing);
}

LRESULT DialogCode(HWND hwnd, LPARAM lParam)
{
    // DLGC_HASSETSEL tells the dialog manager that the control understands EM_SETSEL, so it can
    // select the text when Tab moves the focus here.
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!IsMultiLine(hwnd))
        return code;
    // A multi-line edit takes every key but Tab, Escape and, unless it wants it, Enter.
    code |= DLGC_WANTALLKEYS;
    // lParam is the key message being decided on, or null for a general question, which is
    // answered with DLGC_WANTALLKEYS still set.
    if (auto* msg = reinterpret_cast<const MSG*>(lParam); msg && msg->message == WM_KEYDOWN) {
        WPARAM vk = msg->wParam;
        if (vk == WPARAM(VK_TAB) || vk == WPARAM(VK_ESCAPE) ||
            (vk == WPARAM(VK_RETURN) && !(StyleOf(hwnd) & ES_WANTRETURN)))
            code &= ~DLGC_WANTALLKEYS;
    }
    return code;
}

void SetText(HWND hwnd, EditState& s, LPCSTR text)
{
    s.text = text ? text : "";
    if (!IsMultiLine(hwnd))
        s.text = OneLine(std::move(s.text));
    // The old positions may lie past the end of the new text, so they are reset before anything is
    // laid out or the caret is placed.
    s.anchor = s.caret = 0;
    s.scroll = 0;
    s.firstLine = 0;
    s.goalX = -1;
    s.modified = false;
    ForgetUndo(s);
    // Hands on the stored text, not the caller's, so the window's own text also lacks what OneLine
    // cut off.
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.c_str()));
    Relayout(hwnd, s);
    PlaceCaret(hwnd, s);
    UpdateScrollBars(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

} // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleFontMessage(hwnd, message, wParam, lParam, result)) {
        // A new font changes the character widths, so lines and caret are worked out again. The
        // font can be set when there is no state yet.
        if (message == WM_SETFONT)
            if (EditState* s = StateOf(hwnd)) {
                Relayout(hwnd, *s);
                PlaceCaret(hwnd, *s);
            }
        return result;
    }
    if (message == WM_NCCREATE) {
        auto* s = new EditState;
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        if (cs->lpszName)
            s->text = cs->lpszName;
        if (!(cs->style & ES_MULTILINE))
            s->text = OneLine(std::move(s->text));
        if (cs->style & ES_PASSWORD)
            s->passwordChar = '*';
        // The default procedure takes the window text from here, so it gets the trimmed text.
        // s->text must not change until that call returns.
        cs->lpszName = s->text.c_str();
        AttachState(hwnd, s);
        // One line over the whole text until WM_CREATE lays it out; code that looks up the caret's
        // line needs at least one entry.
        s->lines.push_back(Line{0, s->text.size(), s->text.size()});
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    EditState* s = StateOf(hwnd);
    if (message == WM_NCDESTROY) {
        FreeState(hwnd, s);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE, when there is no state
    // to work on.
    if (!s)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
    case WM_SIZE:
        Relayout(hwnd, *s);
        if (message == WM_SIZE)
            PlaceCaret(hwnd, *s);
        UpdateScrollBars(hwnd, *s);
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(hwnd, lParam);
    case WM_ERASEBKGND:
        // Reports the background as erased, which avoids a flash before painting; WM_PAINT
        // therefore has to cover the background itself.
        return 1;
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) { Paint(hwnd, hdc, *s); });
    case WM_SETTEXT:
        SetText(hwnd, *s, reinterpret_cast<LPCSTR>(lParam));
        Notify(hwnd, EN_UPDATE);
        Notify(hwnd, EN_CHANGE);
        return TRUE;
    case WM_SETFOCUS:
        // The system has one caret per message queue, so it is made on gaining the focus and
        // destroyed on losing it. A new caret is hidden until ShowCaret.
        CreateCaret(hwnd, nullptr, 1, s->lineHeight);
        PlaceCaret(hwnd, *s);
        ShowCaret(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        DestroyCaret();
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN:
        KeyDown(hwnd, *s, int(wParam));
        return 0;
    case WM_CHAR:
        Char(hwnd, *s, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        // The coordinates are signed: during a drag 0xFFFB means 5 pixels left of the client area,
        // not 65531.
        POINT p{short(LOWORD(DWORD_PTR(lParam))), short(HIWORD(DWORD_PTR(lParam)))};
        size_t pos = PositionAt(hwnd, *s, p);
        Select(hwnd, *s, (wParam & MK_SHIFT) ? s->anchor : pos, pos);
        s->mouseSelecting = true;
        // Capture keeps the drag going when the mouse leaves the control.
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->mouseSelecting && GetCapture() == hwnd) {
            POINT p{short(LOWORD(DWORD_PTR(lParam))), short(HIWORD(DWORD_PTR(lParam)))};
            Select(hwnd, *s, s->anchor, PositionAt(hwnd, *s, p));
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->mouseSelecting) {
            s->mouseSelecting = false;
            ReleaseCapture();
        }
        return 0;
    // Comes after ReleaseCapture and also when another window takes the capture, so a drag cannot
    // stay half open.
    case WM_CAPTURECHANGED:
        s->mouseSelecting = false;
        return 0;
    case WM_VSCROLL:
        VerticalScroll(hwnd, *s, LOWORD(wParam), short(HIWORD(wParam)));
        if (LOWORD(wParam) != SB_ENDSCROLL)
            Notify(hwnd, EN_VSCROLL);
        return 0;
    case WM_HSCROLL:
        HorizontalScroll(hwnd, *s, LOWORD(wParam), short(HIWORD(wParam)));
        if (LOWORD(wParam) != SB_ENDSCROLL)
            Notify(hwnd, EN_HSCROLL);
        return 0;
    case EM_GETSEL: {
        size_t start = SelStart(*s), end = SelEnd(*s);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = DWORD(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = DWORD(end);
        // The packed answer holds 16 bits for each end, so 70000 is reported as 65535; the
        // pointers get the full positions.
        return LRESULT(MAKELONG(WORD(std::min<size_t>(start, 0xFFFF)), WORD(std::min<size_t>(end, 0xFFFF))));
    }
    case EM_SETSEL: {
        // -1 as the start removes the selection; -1 (or past the end) as the end means the end.
        auto start = LONG_PTR(wParam), end = LONG_PTR(lParam);
        // Cutting to int lets a 32-bit -1 that was not sign-extended to 64 bits count as -1 too.
        if (int(start) == -1) {
            Select(hwnd, *s, s->caret, s->caret);
            return 0;
        }
        size_t a = std::min(size_t(std::max<LONG_PTR>(0, int(start))), s->text.size());
        size_t b = int(end) < 0 ? s->text.size() : std::min(size_t(int(end)), s->text.size());
        // The start becomes the anchor and the end the caret, in either order: 5 and 2 put the
        // caret at 2.
        Select(hwnd, *s, a, b);
        return 0;
    }
    case EM_REPLACESEL:
        // wParam: whether the replacement can be undone.
        ReplaceSelection(hwnd, *s, lParam ? reinterpret_cast<LPCSTR>(lParam) : "", false,
                         wParam ? UndoMode::Record : UndoMode::Forget);
        return 0;
    case EM_LIMITTEXT:
        // 0 lifts the limit as far as it goes.
        s->limit = wParam ? size_t(wParam) : size_t(0x7FFFFFFE);
        return 0;
    case EM_GETLIMITTEXT:
        return LRESULT(s->limit);
    case EM_GETMODIFY:
        return s->modified;
    case EM_SETMODIFY:
        s->modified = wParam != 0;
        return 0;
    case EM_SETREADONLY: {
        LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
        // The style bit is the only record of read-only, and the editing code reads it afresh each
        // time, so the change holds from the next key on.
        SetWindowLongPtr(hwnd, GWL_STYLE,
                         wParam ? style | LONG_PTR(ES_READONLY) : style & ~LONG_PTR(ES_READONLY));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_CANUNDO:
        return s->undo.can;
    case EM_UNDO:
    case WM_UNDO:
        return UndoLast(hwnd, *s);
    case EM_EMPTYUNDOBUFFER:
        ForgetUndo(*s);
        return 0;
    case EM_SETPASSWORDCHAR: {
        if (IsMultiLine(hwnd))
            return 0;
        // Zero shows the text again and also lets Copy work, since Copy tests this character and
        // not the style.
        s->passwordChar = char(wParam);
        LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
        SetWindowLongPtr(hwnd, GWL_STYLE,
                         wParam ? style | LONG_PTR(ES_PASSWORD) : style & ~LONG_PTR(ES_PASSWORD));
        // The mask character can have another width than the text, so the caret may have to move.
        PlaceCaret(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case EM_GETPASSWORDCHAR:
        // Keeps a character above 0x7F from coming back negative: 0x95 is answered as 149.
        return static_cast<unsigned char>(s->passwordChar);
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
    case EM_LINELENGTH:
    case EM_GETLINE:
    case EM_GETFIRSTVISIBLELINE:
    case EM_LINESCROLL:
    case EM_SCROLL:
    case EM_SCROLLCARET:
    case EM_GETRECT:
    case EM_SETRECT:
        return LineMessage(hwnd, *s, message, wParam, lParam);
    case WM_CUT:
        Cut(hwnd, *s);
        return 0;
    case WM_COPY:
        Copy(hwnd, *s);
        return 0;
    case WM_PASTE:
        Paste(hwnd, *s);
        return 0;
    case WM_CLEAR:
        Clear(hwnd, *s);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace win::controls
