// The single-line edit control: typing, selection by keyboard and mouse, the caret, a text
// limit, read-only and number-only input, password display, and cut, copy, paste and clear
// through the clipboard, with EN_UPDATE / EN_CHANGE / EN_MAXTEXT / EN_SETFOCUS / EN_KILLFOCUS.

#include "platform/controls/ControlSupport.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace win::controls {
namespace {

struct EditState
{
    std::string text;
    size_t anchor = 0; // the fixed end of the selection
    size_t caret = 0;  // the moving end, where the caret is
    size_t limit = kDefaultEditLimit;
    int scroll = 0; // pixels of text scrolled off to the left
    bool modified = false;
    bool mouseSelecting = false;
};

EditState* StateOf(HWND hwnd)
{
    return reinterpret_cast<EditState*>(GetWindowLongPtr(hwnd, kStateWord));
}

DWORD StyleOf(HWND hwnd)
{
    return DWORD(GetWindowLongPtr(hwnd, GWL_STYLE));
}

size_t SelStart(const EditState& s)
{
    return std::min(s.anchor, s.caret);
}
size_t SelEnd(const EditState& s)
{
    return std::max(s.anchor, s.caret);
}

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The nearest character boundary at or before pos.
size_t Boundary(const std::string& text, size_t pos)
{
    pos = std::min(pos, text.size());
    while (pos > 0 && pos < text.size() && IsContinuation(text[pos]))
        --pos;
    return pos;
}

size_t NextChar(const std::string& text, size_t pos)
{
    if (pos >= text.size())
        return text.size();
    ++pos;
    while (pos < text.size() && IsContinuation(text[pos]))
        ++pos;
    return pos;
}

size_t PrevChar(const std::string& text, size_t pos)
{
    if (pos == 0)
        return 0;
    --pos;
    while (pos > 0 && IsContinuation(text[pos]))
        --pos;
    return pos;
}

// What the control shows for its text (stars for a password).
std::string Shown(HWND hwnd, const EditState& s)
{
    if (!(StyleOf(hwnd) & ES_PASSWORD))
        return s.text;
    size_t chars = 0;
    for (char c : s.text)
        chars += !IsContinuation(c);
    return std::string(chars, '*');
}

// Offset in the shown text of a position in the real text.
size_t ShownOffset(HWND hwnd, const EditState& s, size_t pos)
{
    if (!(StyleOf(hwnd) & ES_PASSWORD))
        return pos;
    size_t chars = 0;
    for (size_t i = 0; i < pos && i < s.text.size(); ++i)
        chars += !IsContinuation(s.text[i]);
    return chars;
}

int TextWidth(HDC hdc, const std::string& text, size_t length)
{
    SIZE size{};
    if (length > 0)
        GetTextExtentPoint32(hdc, text.c_str(), int(length), &size);
    return size.cx;
}

constexpr int kMargin = 1;

// Keeps the caret in view and puts the system caret where it belongs.
void PlaceCaret(HWND hwnd, EditState& s)
{
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectControlFont(hwnd, hdc);
    std::string shown = Shown(hwnd, s);
    int x = TextWidth(hdc, shown, ShownOffset(hwnd, s, s.caret));
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    RECT rc;
    GetClientRect(hwnd, &rc);
    int visible = std::max(1, int(rc.right - 2 * kMargin));
    if (x - s.scroll > visible - 1)
        s.scroll = x - visible + 1;
    if (x < s.scroll)
        s.scroll = x;
    if (GetFocus() == hwnd)
        SetCaretPos(kMargin + x - s.scroll, kMargin);
}

void Changed(HWND hwnd, EditState& s)
{
    s.modified = true;
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.c_str()));
    PlaceCaret(hwnd, s);
    Notify(hwnd, EN_UPDATE);
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, EN_CHANGE);
}

// Replaces the selection with text as typed or pasted: filtered by the style, cut to the limit.
// Answers whether anything changed.
bool ReplaceSelection(HWND hwnd, EditState& s, std::string text, bool byUser)
{
    DWORD style = StyleOf(hwnd);
    if (byUser && (style & ES_READONLY))
        return false;
    // One line only: what follows a line break is dropped.
    if (size_t br = text.find_first_of("\r\n"); br != std::string::npos)
        text.resize(br);
    if (style & ES_UPPERCASE)
        for (char& c : text)
            c = char(std::toupper(static_cast<unsigned char>(c)));
    if (style & ES_LOWERCASE)
        for (char& c : text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
    if (byUser && (style & ES_NUMBER) &&
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        MessageBeep(0);
        return false;
    }
    size_t start = SelStart(s), end = SelEnd(s);
    size_t room = s.limit > s.text.size() - (end - start) ? s.limit - (s.text.size() - (end - start)) : 0;
    bool cut = text.size() > room;
    if (cut)
        text.resize(Boundary(text, room));
    if (text.empty() && start == end) {
        if (cut)
            Notify(hwnd, EN_MAXTEXT);
        return false;
    }
    s.text.replace(start, end - start, text);
    s.anchor = s.caret = start + text.size();
    Changed(hwnd, s);
    if (cut)
        Notify(hwnd, EN_MAXTEXT);
    return true;
}

void Select(HWND hwnd, EditState& s, size_t anchor, size_t caret)
{
    s.anchor = Boundary(s.text, anchor);
    s.caret = Boundary(s.text, caret);
    PlaceCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void Copy(HWND hwnd, const EditState& s)
{
    // A password is never handed out.
    if (SelStart(s) == SelEnd(s) || (StyleOf(hwnd) & ES_PASSWORD))
        return;
    std::string part = s.text.substr(SelStart(s), SelEnd(s) - SelStart(s));
    if (!OpenClipboard(hwnd))
        return;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, part.size() + 1);
    if (memory) {
        std::memcpy(GlobalLock(memory), part.c_str(), part.size() + 1);
        GlobalUnlock(memory);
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
        if (p)
            text.assign(p, strnlen(p, GlobalSize(data)));
        GlobalUnlock(data);
    }
    CloseClipboard();
    ReplaceSelection(hwnd, s, text, true);
}

void Clear(HWND hwnd, EditState& s)
{
    if (SelStart(s) != SelEnd(s))
        ReplaceSelection(hwnd, s, std::string(), true);
}

size_t PositionAt(HWND hwnd, const EditState& s, int x)
{
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectControlFont(hwnd, hdc);
    std::string shown = Shown(hwnd, s);
    int target = x - kMargin + s.scroll;
    size_t best = 0;
    int previousWidth = 0;
    for (size_t pos = 0; pos < s.text.size();) {
        size_t next = NextChar(s.text, pos);
        int width = TextWidth(hdc, shown, ShownOffset(hwnd, s, next));
        if (target < (previousWidth + width + 1) / 2)
            break;
        best = next;
        previousWidth = width;
        pos = next;
    }
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return best;
}

void Paint(HWND hwnd, HDC hdc, const EditState& s)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    HGDIOBJ oldFont = SelectControlFont(hwnd, hdc);
    bool enabled = IsWindowEnabled(hwnd);
    UINT colourMessage = (enabled && !(StyleOf(hwnd) & ES_READONLY)) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    HBRUSH background = GetSysColorBrush(COLOR_WINDOW);
    if (HWND parent = GetParent(hwnd)) {
        auto brush = reinterpret_cast<HBRUSH>(SendMessage(
            parent, colourMessage, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
        if (brush)
            background = brush;
    }
    FillRect(hdc, &rc, background);
    if (!enabled)
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    std::string shown = Shown(hwnd, s);
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, kMargin - s.scroll, kMargin, shown.c_str(), int(shown.size()));
    bool showSelection = GetFocus() == hwnd || (StyleOf(hwnd) & ES_NOHIDESEL);
    if (showSelection && SelStart(s) != SelEnd(s)) {
        size_t from = ShownOffset(hwnd, s, SelStart(s)), to = ShownOffset(hwnd, s, SelEnd(s));
        int x0 = TextWidth(hdc, shown, from), x1 = TextWidth(hdc, shown, to);
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        RECT band{kMargin - s.scroll + x0, kMargin, kMargin - s.scroll + x1, kMargin + tm.tmHeight};
        FillRect(hdc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOut(hdc, band.left, kMargin, shown.c_str() + from, int(to - from));
    }
    SelectObject(hdc, oldFont);
}

int LineHeight(HWND hwnd)
{
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectControlFont(hwnd, hdc);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return tm.tmHeight;
}

bool ShiftDown()
{
    return GetKeyState(VK_SHIFT) < 0;
}

bool CtrlDown()
{
    return GetKeyState(VK_CONTROL) < 0;
}

void KeyDown(HWND hwnd, EditState& s, int vk)
{
    size_t target = s.caret;
    switch (vk) {
    case VK_LEFT:
        if (!ShiftDown() && SelStart(s) != SelEnd(s))
            target = SelStart(s);
        else
            target = PrevChar(s.text, s.caret);
        break;
    case VK_RIGHT:
        if (!ShiftDown() && SelStart(s) != SelEnd(s))
            target = SelEnd(s);
        else
            target = NextChar(s.text, s.caret);
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = s.text.size();
        break;
    case VK_DELETE:
        if (ShiftDown()) {
            Copy(hwnd, s);
            Clear(hwnd, s);
        } else if (SelStart(s) != SelEnd(s)) {
            Clear(hwnd, s);
        } else if (s.caret < s.text.size() && !(StyleOf(hwnd) & ES_READONLY)) {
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
    Select(hwnd, s, ShiftDown() ? s.anchor : target, target);
}

void Char(HWND hwnd, EditState& s, WPARAM ch)
{
    switch (ch) {
    case 0x03: // Ctrl+C
        Copy(hwnd, s);
        return;
    case 0x16: // Ctrl+V
        Paste(hwnd, s);
        return;
    case 0x18: // Ctrl+X
        Copy(hwnd, s);
        Clear(hwnd, s);
        return;
    case VK_BACK:
        if (SelStart(s) == SelEnd(s) && s.caret > 0 && !(StyleOf(hwnd) & ES_READONLY))
            s.anchor = PrevChar(s.text, s.caret);
        Clear(hwnd, s);
        return;
    default:
        break;
    }
    if (ch < 0x20 || ch > 0xFF)
        return;
    ReplaceSelection(hwnd, s, std::string(1, char(ch)), true);
}

} // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleFontMessage(hwnd, message, wParam, lParam, result))
        return result;
    if (message == WM_NCCREATE) {
        auto* s = new EditState;
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        if (cs->lpszName)
            s->text = cs->lpszName;
        if (size_t br = s->text.find_first_of("\r\n"); br != std::string::npos)
            s->text.resize(br);
        cs->lpszName = s->text.c_str();
        SetWindowLongPtr(hwnd, kStateWord, reinterpret_cast<LONG_PTR>(s));
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    EditState* s = StateOf(hwnd);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtr(hwnd, kStateWord, 0);
        delete s;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (!s)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Paint(hwnd, hdc, *s);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        s->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        if (size_t br = s->text.find_first_of("\r\n"); br != std::string::npos)
            s->text.resize(br);
        s->anchor = s->caret = 0;
        s->scroll = 0;
        s->modified = false;
        DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s->text.c_str()));
        PlaceCaret(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, EN_UPDATE);
        Notify(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_SETFOCUS:
        CreateCaret(hwnd, nullptr, 1, LineHeight(hwnd));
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
        size_t pos = PositionAt(hwnd, *s, short(LOWORD(DWORD_PTR(lParam))));
        Select(hwnd, *s, (wParam & MK_SHIFT) ? s->anchor : pos, pos);
        s->mouseSelecting = true;
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->mouseSelecting && GetCapture() == hwnd)
            Select(hwnd, *s, s->anchor, PositionAt(hwnd, *s, short(LOWORD(DWORD_PTR(lParam)))));
        return 0;
    case WM_LBUTTONUP:
        if (s->mouseSelecting) {
            s->mouseSelecting = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        s->mouseSelecting = false;
        return 0;
    case EM_GETSEL: {
        size_t start = SelStart(*s), end = SelEnd(*s);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = DWORD(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = DWORD(end);
        return LRESULT(MAKELONG(WORD(std::min<size_t>(start, 0xFFFF)), WORD(std::min<size_t>(end, 0xFFFF))));
    }
    case EM_SETSEL: {
        // -1 as the start removes the selection; -1 (or past the end) as the end means the end.
        auto start = LONG_PTR(wParam), end = LONG_PTR(lParam);
        if (int(start) == -1) {
            Select(hwnd, *s, s->caret, s->caret);
            return 0;
        }
        size_t a = std::min(size_t(std::max<LONG_PTR>(0, int(start))), s->text.size());
        size_t b = int(end) < 0 ? s->text.size() : std::min(size_t(int(end)), s->text.size());
        Select(hwnd, *s, a, b);
        return 0;
    }
    case EM_REPLACESEL:
        ReplaceSelection(hwnd, *s, lParam ? reinterpret_cast<LPCSTR>(lParam) : "", false);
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
        SetWindowLongPtr(hwnd, GWL_STYLE,
                         wParam ? style | LONG_PTR(ES_READONLY) : style & ~LONG_PTR(ES_READONLY));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case WM_CUT:
        Copy(hwnd, *s);
        Clear(hwnd, *s);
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
