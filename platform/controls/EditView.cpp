// What the edit control shows: the formatting rectangle, measuring with the control's font,
// scrolling to keep the caret in sight with the window's scroll bars, hit-testing and painting.

#include "platform/controls/EditState.h"

#include <algorithm>

namespace win::controls::edit {
namespace {

// Pixels kept free on each side between the client edge and the text, unless a custom rectangle
// replaces the default one.
constexpr int kMargin = 1;

// The control's font in a DC of its own, for measuring.
class Meter
{
public:
    // The members initialise in declaration order, so dc_ must stay declared before old_:
    // selecting the font already uses it.
    explicit Meter(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)), old_(SelectControlFont(hwnd, dc_)) {}
    ~Meter()
    {
        // The previous font goes back in before the DC is released, so the control's font isn't
        // left selected in it.
        SelectObject(dc_, old_);
        ReleaseDC(hwnd_, dc_);
    }
    // A copy would restore and release the same DC a second time.
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;

    int Width(const char* text, size_t length) const
    {
        // Zeroed so that an empty run measures 0 without a call.
        SIZE size{};
        if (length > 0)
            GetTextExtentPoint32(dc_, text, int(length), &size);
        return size.cx;
    }
    int Height() const
    {
        TEXTMETRIC tm{};
        GetTextMetrics(dc_, &tm);
        // Never below 1, because the line height is a divisor in VisibleLines and PositionAt.
        return std::max<int>(1, tm.tmHeight);
    }

private:
    HWND hwnd_;
    HDC dc_;
    HGDIOBJ old_;
};

// Lines wrap only when the control has no way to run sideways; either horizontal style turns
// wrapping off.
bool Wraps(HWND hwnd)
{
    return IsMultiLine(hwnd) && !(StyleOf(hwnd) & (ES_AUTOHSCROLL | WS_HSCROLL));
}

// What a single-line edit shows for [0, pos): the password character in place of each one.
std::string ShownHead(HWND hwnd, const EditState& s, size_t pos)
{
    // One password character per UTF-8 character, not per byte: a two-byte "é" shows as a single
    // one.
    if (s.passwordChar && !IsMultiLine(hwnd))
        return std::string(CharCount(s.text, 0, pos), s.passwordChar);
    return s.text.substr(0, pos);
}

int LineWidth(const Meter& m, HWND hwnd, const EditState& s, const Line& l, size_t to)
{
    if (s.passwordChar && !IsMultiLine(hwnd)) {
        std::string shown = ShownHead(hwnd, s, to);
        return m.Width(shown.c_str(), shown.size());
    }
    return m.Width(s.text.c_str() + l.start, std::min(to, l.end) - l.start);
}

} // namespace

EditState* StateOf(HWND hwnd)
{
    return StateObject<EditState>(hwnd);
}

bool IsMultiLine(HWND hwnd)
{
    return StyleOf(hwnd) & ES_MULTILINE;
}

RECT FormatRect(HWND hwnd, const EditState& s)
{
    if (s.customFormat)
        return s.format;
    RECT rc;
    GetClientRect(hwnd, &rc);
    // At least one pixel wide and high, even in an empty window: a client area of 0 by 0 gives {1,
    // 1, 2, 2}.
    return RECT{kMargin, kMargin, std::max<LONG>(kMargin + 1, rc.right - kMargin),
                std::max<LONG>(kMargin + 1, rc.bottom - kMargin)};
}

int VisibleLines(HWND hwnd, const EditState& s)
{
    RECT f = FormatRect(hwnd, s);
    // Counts whole lines only: 50 pixels at a line height of 16 give 3. A rectangle lower than one
    // line still counts as 1.
    return std::max(1, int(f.bottom - f.top) / s.lineHeight);
}

// Rebuilds s.lines, whose offsets go stale with any change of text, font, width or wrapping style;
// measuring and scrolling must wait until this has run. LayOut returns at least one line even for
// empty text, and the code below relies on that when it indexes s.lines.
void Relayout(HWND hwnd, EditState& s)
{
    Meter m(hwnd);
    s.lineHeight = m.Height();
    RECT f = FormatRect(hwnd, s);
    // 0 means no wrapping to LayOut, so a wrapping control passes at least 1.
    int wrap = Wraps(hwnd) ? std::max(1, int(f.right - f.left)) : 0;
    s.lines = LayOut(s.text, IsMultiLine(hwnd), wrap,
                     [&](size_t from, size_t to) { return m.Width(s.text.c_str() + from, to - from); });
}

int XOf(HWND hwnd, const EditState& s, size_t pos)
{
    Meter m(hwnd);
    return LineWidth(m, hwnd, s, s.lines[LineOf(s.lines, pos)], pos);
}

int WidestLine(HWND hwnd, const EditState& s)
{
    Meter m(hwnd);
    int widest = 0;
    for (const Line& l : s.lines)
        widest = std::max(widest, LineWidth(m, hwnd, s, l, l.end));
    return widest;
}

bool FitsInView(HWND hwnd, const EditState& s)
{
    DWORD style = StyleOf(hwnd);
    RECT f = FormatRect(hwnd, s);
    if (!IsMultiLine(hwnd))
        return (style & ES_AUTOHSCROLL) || WidestLine(hwnd, s) <= f.right - f.left;
    if (!(style & ES_AUTOVSCROLL) && int(s.lines.size()) > VisibleLines(hwnd, s))
        return false;
    // Wrapped lines are taken to fit in width and aren't measured.
    return Wraps(hwnd) || (style & (ES_AUTOHSCROLL | WS_HSCROLL)) || WidestLine(hwnd, s) <= f.right - f.left;
}

// Walks the line character by character and stops at the first one whose middle lies right of x,
// so a click goes to the nearer edge. With two characters 10 pixels wide, x up to 4 gives the
// line's start, 5 to 14 the position between them, and 15 or more the end. Each step measures the
// whole head, not the single character.
size_t PositionInLine(HWND hwnd, const EditState& s, size_t line, int x)
{
    const Line& l = s.lines[std::min(line, s.lines.size() - 1)];
    Meter m(hwnd);
    size_t best = l.start;
    int previousWidth = 0;
    for (size_t pos = l.start; pos < l.end;) {
        size_t next = NextChar(s.text, pos);
        int width = LineWidth(m, hwnd, s, l, next);
        if (x < (previousWidth + width + 1) / 2)
            break;
        best = next;
        previousWidth = width;
        pos = next;
    }
    return best;
}

size_t PositionAt(HWND hwnd, const EditState& s, POINT client)
{
    RECT f = FormatRect(hwnd, s);
    // Above the rectangle the row is set to -1 outright, since the division rounds towards zero
    // and would give row 0 for a few pixels. A drag past the top thus reaches the line before the
    // first one shown.
    int row = client.y < f.top ? -1 : int(client.y - f.top) / s.lineHeight;
    int line = std::clamp(s.firstLine + row, 0, int(s.lines.size()) - 1);
    return PositionInLine(hwnd, s, size_t(line), client.x - f.left + s.scroll);
}

void UpdateScrollBars(HWND hwnd, const EditState& s)
{
    DWORD style = StyleOf(hwnd);
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    if (style & WS_VSCROLL) {
        si.nMin = 0;
        // The range includes its maximum, hence the -1. Ten lines with four visible give a maximum
        // of 9 and a page of 4, so the thumb stops at 6, the same last top line ScrollTo allows.
        si.nMax = int(s.lines.size()) - 1;
        si.nPage = UINT(VisibleLines(hwnd, s));
        si.nPos = s.firstLine;
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    }
    if (style & WS_HSCROLL) {
        RECT f = FormatRect(hwnd, s);
        si.nMin = 0;
        si.nMax = std::max(WidestLine(hwnd, s), s.scroll + int(f.right - f.left)) - 1;
        si.nPage = UINT(f.right - f.left);
        si.nPos = s.scroll;
        SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
    }
}

bool ScrollTo(HWND hwnd, EditState& s, int firstLine, int scroll)
{
    int lastTop = std::max(0, int(s.lines.size()) - VisibleLines(hwnd, s));
    firstLine = IsMultiLine(hwnd) ? std::clamp(firstLine, 0, lastTop) : 0;
    // Only the left side is bounded; callers may scroll beyond the widest line.
    scroll = std::max(0, scroll);
    if (firstLine == s.firstLine && scroll == s.scroll)
        return false;
    s.firstLine = firstLine;
    s.scroll = scroll;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateScrollBars(hwnd, s);
    return true;
}

void PlaceCaret(HWND hwnd, EditState& s, bool intoView)
{
    RECT f = FormatRect(hwnd, s);
    int line = int(LineOf(s.lines, s.caret));
    int x = XOf(hwnd, s, s.caret);
    if (intoView) {
        int visible = std::max(1, int(f.right - f.left));
        int scroll = s.scroll;
        // Scrolls just far enough to keep the caret in the last pixel column: with x 150 and a
        // view of 100, scroll becomes 51 and the caret shows at 99.
        if (x - scroll > visible - 1)
            scroll = x - visible + 1;
        if (x < scroll)
            scroll = x;
        int first = s.firstLine;
        int rows = VisibleLines(hwnd, s);
        if (line < first)
            first = line;
        if (line >= first + rows)
            first = line - rows + 1;
        ScrollTo(hwnd, s, first, scroll);
    }
    // A thread's windows share one system caret, so only the focused control may move it. s.scroll
    // and s.firstLine are read here, after ScrollTo may have changed them.
    if (GetFocus() == hwnd)
        SetCaretPos(f.left + x - s.scroll, f.top + (line - s.firstLine) * s.lineHeight);
}

void Paint(HWND hwnd, HDC hdc, const EditState& s)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    HGDIOBJ oldFont = SelectControlFont(hwnd, hdc);
    bool enabled = IsWindowEnabled(hwnd);
    UINT colourMessage = (enabled && !(StyleOf(hwnd) & ES_READONLY)) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    HBRUSH background = WindowColours(hwnd, hdc, colourMessage, GetParent(hwnd));
    // Filled before the clip is narrowed, so that the margin around the formatting rectangle is
    // painted too.
    FillRect(hdc, &rc, background);
    if (!enabled)
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    // Kept because selected text changes the DC's colour; each row sets this one again.
    COLORREF textColour = GetTextColor(hdc);
    SetBkMode(hdc, TRANSPARENT);
    RECT f = FormatRect(hwnd, s);
    IntersectClipRect(hdc, f.left, f.top, f.right, f.bottom);
    bool password = s.passwordChar && !IsMultiLine(hwnd);
    std::string shown = password ? ShownHead(hwnd, s, s.text.size()) : s.text;
    // Turns a byte offset in the text into one in the shown string. They differ only for
    // passwords, where each character takes one byte.
    auto shownAt = [&](size_t pos) { return password ? CharCount(s.text, 0, pos) : pos; };
    bool showSelection = GetFocus() == hwnd || (StyleOf(hwnd) & ES_NOHIDESEL);
    // One row more than fits whole, for the line cut off at the bottom.
    int rows = VisibleLines(hwnd, s) + 1;
    for (int row = 0; row < rows && s.firstLine + row < int(s.lines.size()); ++row) {
        const Line& l = s.lines[size_t(s.firstLine + row)];
        int y = f.top + row * s.lineHeight;
        size_t from = shownAt(l.start), to = shownAt(l.end);
        SetTextColor(hdc, textColour);
        TextOut(hdc, f.left - s.scroll, y, shown.c_str() + from, int(to - from));
        // The part of the selection inside this line; a >= b means there is none.
        size_t a = std::max(SelStart(s), l.start), b = std::min(SelEnd(s), l.end);
        if (!showSelection || a >= b)
            continue;
        // Both ends are measured from the line's start, so the band lines up with the text already
        // drawn beneath it.
        SIZE x0{}, x1{};
        GetTextExtentPoint32(hdc, shown.c_str() + from, int(shownAt(a) - from), &x0);
        GetTextExtentPoint32(hdc, shown.c_str() + from, int(shownAt(b) - from), &x1);
        RECT band{f.left - s.scroll + x0.cx, y, f.left - s.scroll + x1.cx, y + s.lineHeight};
        FillRect(hdc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOut(hdc, band.left, y, shown.c_str() + shownAt(a), int(shownAt(b) - shownAt(a)));
    }
    SelectObject(hdc, oldFont);
}

} // namespace win::controls::edit
