// The edit control's line and scrolling messages: line counts, indexes and lengths, copying a
// line out, the formatting rectangle, and scrolling by code, by lines and to the caret.

#include "platform/controls/EditState.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace win::controls::edit {
namespace {

// No scroll can move this many lines, so it cannot be mistaken for 0, which means a known code
// that moved nothing.
constexpr int kUnknownCode = INT_MIN;

int AverageCharWidth(HWND hwnd)
{
    TEXTMETRIC tm = ControlFontMetrics(hwnd);
    // At least 1, so that a line step to the side moves the view.
    return std::max<int>(1, tm.tmAveCharWidth);
}

} // namespace

// Works out the wanted first line and answers how many lines the view really moved, negative for
// up. The wanted line may be out of range, such as -1 at the top, and is left to ScrollTo; the
// answer comes from firstLine before and after.
int VerticalScroll(HWND hwnd, EditState& s, WORD code, int thumb)
{
    int page = std::max(1, VisibleLines(hwnd, s) - 1);
    int first = s.firstLine;
    switch (code) {
    case SB_LINEUP:
        first -= 1;
        break;
    case SB_LINEDOWN:
        first += 1;
        break;
    case SB_PAGEUP:
        first -= page;
        break;
    case SB_PAGEDOWN:
        first += page;
        break;
    case SB_TOP:
        first = 0;
        break;
    case SB_BOTTOM:
        // One past the last line, meant as "as far down as possible".
        first = int(s.lines.size());
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        first = thumb;
        break;
    case SB_ENDSCROLL:
        return 0;
    default:
        return kUnknownCode;
    }
    int before = s.firstLine;
    if (ScrollTo(hwnd, s, first, s.scroll))
        PlaceCaret(hwnd, s, false);
    return s.firstLine - before;
}

void HorizontalScroll(HWND hwnd, EditState& s, WORD code, int thumb)
{
    RECT f = FormatRect(hwnd, s);
    int page = std::max(1, int(f.right - f.left));
    int step = AverageCharWidth(hwnd);
    int x = s.scroll;
    switch (code) {
    case SB_LINELEFT:
        x -= step;
        break;
    case SB_LINERIGHT:
        x += step;
        break;
    case SB_PAGELEFT:
        x -= page;
        break;
    case SB_PAGERIGHT:
        x += page;
        break;
    case SB_LEFT:
        x = 0;
        break;
    case SB_RIGHT:
        x = std::max(0, WidestLine(hwnd, s) - page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        x = thumb;
        break;
    // SB_ENDSCROLL ends up here as well as unknown codes: nothing moves.
    default:
        return;
    }
    // With a widest line of 500 and a page of 200, x may run from 0 to 301, while SB_RIGHT asks
    // for 300. Text narrower than the page by at least a pixel leaves only 0.
    x = std::clamp(x, 0, std::max(0, WidestLine(hwnd, s) - page + 1));
    if (ScrollTo(hwnd, s, s.firstLine, x))
        PlaceCaret(hwnd, s, false);
}

LRESULT LineMessage(HWND hwnd, EditState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto lineCount = int(s.lines.size());
    switch (message) {
    case EM_GETLINECOUNT:
        return lineCount;
    case EM_LINEINDEX: {
        // -1 asks for the caret's line; EM_LINEFROMCHAR and EM_LINELENGTH take -1 as the selection
        // instead. A line that does not exist is answered with -1.
        int line = int(wParam) == -1 ? int(LineOf(s.lines, s.caret)) : int(wParam);
        return line >= 0 && line < lineCount ? LRESULT(s.lines[size_t(line)].start) : -1;
    }
    case EM_LINEFROMCHAR: {
        if (int(wParam) == -1)
            return LRESULT(LineOf(s.lines, SelStart(s)));
        // A position past the end counts as the end, so it gives the last line.
        return LRESULT(LineOf(s.lines, std::min(size_t(wParam), s.text.size())));
    }
    case EM_LINELENGTH: {
        if (int(wParam) == -1) {
            // The characters of the selection's lines that are not selected.
            const Line& first = s.lines[LineOf(s.lines, SelStart(s))];
            const Line& last = s.lines[LineOf(s.lines, SelEnd(s))];
            // On a line from 0 to 10 with 3 to 6 selected this is 3 + 4 = 7. The min covers a
            // selection that ends inside the line break, after last.end, where the unsigned
            // subtraction would wrap.
            return LRESULT(SelStart(s) - first.start + (last.end - std::min(last.end, SelEnd(s))));
        }
        const Line& l = s.lines[LineOf(s.lines, std::min(size_t(wParam), s.text.size()))];
        return LRESULT(l.end - l.start);
    }
    case EM_GETLINE: {
        // The buffer's first word holds its size; the line is copied without a terminator.
        int line = IsMultiLine(hwnd) ? int(wParam) : 0;
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || line < 0 || line >= lineCount)
            return 0;
        WORD size;
        // Copied bytewise because the caller's buffer need not be aligned for a WORD, and read
        // first because the text overwrites it.
        std::memcpy(&size, buffer, sizeof size);
        const Line& l = s.lines[size_t(line)];
        // The shorter of buffer and line, without the line break: a size of 4 and a line of 9 copy
        // 4 characters.
        size_t n = std::min<size_t>(size, l.end - l.start);
        std::memcpy(buffer, s.text.data() + l.start, n);
        return LRESULT(n);
    }
    case EM_GETFIRSTVISIBLELINE:
        if (IsMultiLine(hwnd))
            return s.firstLine;
        // A single line answers with the first visible character instead, found at the top left
        // corner of the formatting rectangle.
        return LRESULT(PositionAt(hwnd, s, POINT{FormatRect(hwnd, s).left, FormatRect(hwnd, s).top}));
    case EM_LINESCROLL:
        if (!IsMultiLine(hwnd))
            return FALSE;
        // lParam counts lines and wParam characters, turned into pixels by the average width. Only
        // the left edge is limited here.
        if (ScrollTo(hwnd, s, s.firstLine + int(lParam),
                     std::max(0, s.scroll + int(wParam) * AverageCharWidth(hwnd))))
            PlaceCaret(hwnd, s, false);
        return TRUE;
    case EM_SCROLL: {
        if (!IsMultiLine(hwnd))
            return FALSE;
        int moved = VerticalScroll(hwnd, s, WORD(wParam), 0);
        if (moved == kUnknownCode || wParam == SB_THUMBTRACK || wParam == SB_THUMBPOSITION)
            return FALSE;
        Notify(hwnd, EN_VSCROLL);
        // The low word holds the signed count, so 3 lines up gives 0xFFFD there; the high word
        // says that the message was carried out.
        return LRESULT(MAKELONG(WORD(short(moved)), TRUE));
    }
    case EM_SCROLLCARET:
        PlaceCaret(hwnd, s);
        return TRUE;
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = FormatRect(hwnd, s);
        return 0;
    case EM_SETRECT:
        if (lParam) {
            s.format = *reinterpret_cast<const RECT*>(lParam);
            s.customFormat = true;
        } else {
            // The stored rectangle stays behind; only the flag says whether it counts.
            s.customFormat = false;
        }
        // The lines depend on the rectangle, and the caret and scroll bars on the lines, so the
        // layout comes first.
        Relayout(hwnd, s);
        PlaceCaret(hwnd, s);
        UpdateScrollBars(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        return 0;
    }
}

} // namespace win::controls::edit
