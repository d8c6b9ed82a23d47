// The status bar: panes with right edges set by SB_SETPARTS, each with a text or an owner-drawn
// value, drawn sunken, raised or without borders; a simple mode with a text of its own.

#include "platform/controls/CommonControls.h"
#include "platform/controls/ControlSupport.h"

#include "platform/base/Utf8.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace win::controls {
namespace {

// Room around the panes (SB_GETBORDERS): none at the sides, above and below, between panes.
constexpr int kBorderX = 0, kBorderY = 2, kSpacing = 2;
constexpr int kEdge = 1;   // a pane's thin sunken or raised edge
constexpr int kMargin = 2; // between the edge and the text
constexpr int kMaxParts = 256;

// One pane's content. An owner-drawn pane uses data and keeps text empty, any other uses text and
// keeps data 0; SetText switches between the two.
struct Pane
{
    std::string text;
    UINT type = 0;
    LPARAM data = 0; // SBT_OWNERDRAW
};

// The state of one window, from WM_NCCREATE to WM_NCDESTROY. edges and panes must stay the same
// length, because painting walks panes while PaneRect indexes edges.
struct Bar
{
    // An edge of -1 reaches to the right end of the bar. The braces here make one element of value
    // -1, while those of panes below give a count: one default pane.
    std::vector<int> edges{-1};
    std::vector<Pane> panes{1};
    Pane simpleText;
    bool simple = false;
    int minHeight = 0;
    // Set while Align moves the window, to stop it from entering itself.
    bool aligning = false;
};

Bar* BarOf(HWND hwnd)
{
    return StateObject<Bar>(hwnd);
}

// The text gets two spare pixels unless the minimum height asks for more; the edges and the outer
// borders come on top. A font 13 high gives max(15, 0) + 2 + 4 = 21, and a minimum height of 30
// gives 36.
int Height(HWND hwnd, const Bar& bar)
{
    TEXTMETRIC tm = ControlFontMetrics(hwnd);
    int inner = std::max(int(tm.tmHeight) + 2, bar.minHeight);
    return inner + 2 * kEdge + 2 * kBorderY;
}

// Full width along the bottom of the parent's client area.
void Align(HWND hwnd, Bar& bar)
{
    HWND parent = GetParent(hwnd);
    if (!parent || bar.aligning)
        return;
    // MoveWindow sends WM_SIZE to this window when its size changes, and WM_SIZE calls Align
    // again; the flag ends that nested call at once.
    bar.aligning = true;
    RECT rc;
    GetClientRect(parent, &rc);
    int h = Height(hwnd, bar);
    MoveWindow(hwnd, 0, rc.bottom - h, rc.right, h, TRUE);
    InvalidateRect(hwnd, nullptr, TRUE);
    bar.aligning = false;
}

// The grip's square is as wide as the bar is high; 0 means there is no grip, which Paint also uses
// as its test.
int GripWidth(HWND hwnd)
{
    if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & SBARS_SIZEGRIP))
        return 0;
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc.bottom;
}

// The area left for panes: the client area less the borders and the grip. A bar 300 wide and 21
// high with a grip gives 0 to 279 across and 2 to 19 down. std::max keeps the width from going
// negative in a narrow window.
RECT SimpleRect(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return RECT{kBorderX, kBorderY, std::max(int(kBorderX), int(rc.right) - GripWidth(hwnd) - kBorderX),
                rc.bottom - kBorderY};
}

// Walks from the first pane, since each one starts kSpacing after the previous right edge. With
// edges 100, 200, -1 in a bar 300 wide without a grip, the panes span 0-100, 102-200 and 202-300.
// An edge left of its pane's start gives an empty pane. index must be below edges.size().
RECT PaneRect(HWND hwnd, const Bar& bar, size_t index)
{
    RECT whole = SimpleRect(hwnd);
    int left = kBorderX;
    RECT r{};
    for (size_t i = 0; i <= index; ++i) {
        int right = bar.edges[i] < 0 ? int(whole.right) : bar.edges[i];
        r = RECT{left, whole.top, std::max(left, right), whole.bottom};
        left = r.right + kSpacing;
    }
    return r;
}

// Text left of a tab is left-aligned, after one tab centred, after two right-aligned.
void DrawPaneText(HDC hdc, const std::string& text, RECT r)
{
    const UINT aligns[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    size_t start = 0;
    // "a\tb\tc" draws a left, b centred and c right in the same rectangle; a leading tab leaves
    // the left part empty and centres what follows. After three parts the loop ends, so text
    // behind a third tab is not drawn.
    for (UINT align : aligns) {
        size_t tab = text.find('\t', start);
        std::string part = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (!part.empty())
            DrawText(hdc, part.c_str(), int(part.size()), &r,
                     align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
}

void PaintPane(HWND hwnd, HDC hdc, const Pane& pane, size_t index, RECT r)
{
    if (!(pane.type & SBT_NOBORDERS))
        DrawEdge(hdc, &r, (pane.type & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    // The edge width is taken off even with SBT_NOBORDERS, so the text stays in place whatever the
    // border style.
    RECT inner{r.left + kEdge, r.top + kEdge, r.right - kEdge, r.bottom - kEdge};
    if (pane.type & SBT_OWNERDRAW) {
        DRAWITEMSTRUCT dis;
        dis.CtlID = UINT(GetDlgCtrlID(hwnd));
        dis.itemID = UINT(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hwndItem = hwnd;
        dis.hDC = hdc;
        dis.rcItem = inner;
        dis.itemData = ULONG_PTR(pane.data);
        // The parent draws within rcItem on this same context, and itemData hands back the value
        // given with SB_SETTEXT. In simple mode itemID is SB_SIMPLEID.
        SendMessage(GetParent(hwnd), WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
        return;
    }
    inner.left += kMargin;
    inner.right -= kMargin;
    DrawPaneText(hdc, pane.text, inner);
}

void PaintGrip(HDC hdc, RECT rc)
{
    // Three pairs of diagonal strokes in the bottom right corner.
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = SelectObject(hdc, dark);
    // For d = 4 in a 300 by 21 bar the dark stroke runs from (296, 20) towards (300, 16), and the
    // light one from (295, 20) towards (300, 15), just up and left of it. LineTo leaves out the
    // end point, which lies past the right edge.
    for (int d = 4; d <= 12; d += 4) {
        SelectObject(hdc, dark);
        MoveToEx(hdc, rc.right - d, rc.bottom - 1, nullptr);
        LineTo(hdc, rc.right, rc.bottom - 1 - d);
        SelectObject(hdc, light);
        MoveToEx(hdc, rc.right - d - 1, rc.bottom - 1, nullptr);
        LineTo(hdc, rc.right, rc.bottom - 2 - d);
    }
    // The old pen goes back first, because a pen still selected into a context must not be
    // deleted.
    SelectObject(hdc, old);
    DeleteObject(light);
    DeleteObject(dark);
}

void Paint(HWND hwnd, Bar& bar)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // WM_ERASEBKGND claims the erasing is done, so the whole background is filled here before any
    // pane is drawn.
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectControlFont(hwnd, hdc);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    if (bar.simple) {
        PaintPane(hwnd, hdc, bar.simpleText, SB_SIMPLEID, SimpleRect(hwnd));
    } else {
        for (size_t i = 0; i < bar.panes.size(); ++i)
            PaintPane(hwnd, hdc, bar.panes[i], i, PaneRect(hwnd, bar, i));
    }
    if (GripWidth(hwnd))
        PaintGrip(hdc, rc);
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

// SB_SIMPLEID is tested before the range because it names the simple text, not a place in panes.
// Null means there is no such pane.
Pane* PaneAt(Bar& bar, WPARAM index)
{
    if (index == SB_SIMPLEID)
        return &bar.simpleText;
    return index < bar.panes.size() ? &bar.panes[index] : nullptr;
}

// Length in the low word, drawing type in the high word: five characters with SBT_NOBORDERS
// (0x0100) give 0x01000005.
LRESULT TextInfo(const Pane& pane)
{
    return LRESULT(MAKELONG(WORD(pane.text.size()), WORD(pane.type)));
}

LRESULT SetText(HWND hwnd, Bar& bar, WPARAM wParam, LPARAM lParam)
{
    // wParam packs two things: the low byte picks the pane, the next byte holds the SBT_ drawing
    // type. A call without type bits returns the pane to the plain sunken look.
    Pane* pane = PaneAt(bar, wParam & 0xFF);
    if (!pane)
        return FALSE;
    pane->type = UINT(wParam & 0xFF00);
    if (pane->type & SBT_OWNERDRAW) {
        pane->text.clear();
        pane->data = lParam;
    } else {
        pane->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        pane->data = 0;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT GetText(const Pane& pane, LPSTR buffer)
{
    if (pane.type & SBT_OWNERDRAW)
        return LRESULT(pane.data);
    // SB_GETTEXT carries no buffer size, so the sender must provide room for the text and its
    // terminator; SB_GETTEXTLENGTH tells the length beforehand.
    if (buffer)
        std::memcpy(buffer, pane.text.c_str(), pane.text.size() + 1);
    return TextInfo(pane);
}

} // namespace

LRESULT StatusBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state is attached before it is looked up below, so WM_NCCREATE itself already finds it
    // and goes on to DefWindowProc through the switch.
    if (message == WM_NCCREATE)
        AttachState(hwnd, new Bar);
    Bar* bar = BarOf(hwnd);
    if (message == WM_NCDESTROY) {
        FreeState(hwnd, bar);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when there is no
    // state yet.
    if (!bar)
        return DefWindowProc(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    if (HandleFontMessage(hwnd, message, wParam, lParam, result)) {
        // The low word of WM_SETFONT's lParam is the sender's request for a redraw.
        if (message == WM_SETFONT && LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    switch (message) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        if (cs->lpszName && *cs->lpszName)
            bar->panes[0].text = cs->lpszName;
        Align(hwnd, *bar);
        return 0;
    }
    // The size in the message is ignored: Align measures the parent again. A parent can therefore
    // forward its own WM_SIZE to make the bar follow.
    case WM_SIZE:
        Align(hwnd, *bar);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd, *bar);
        return 0;
    case WM_SETTEXT:
        // The window text is the simple text in simple mode and pane 0 otherwise, and the two
        // WM_GETTEXT messages read it by the same choice.
        return SetText(hwnd, *bar, bar->simple ? SB_SIMPLEID : 0, lParam);
    case WM_GETTEXTLENGTH:
        return LRESULT((bar->simple ? bar->simpleText : bar->panes[0]).text.size());
    case WM_GETTEXT: {
        const std::string& text = (bar->simple ? bar->simpleText : bar->panes[0]).text;
        return CopyTextCut(text, reinterpret_cast<LPSTR>(lParam), int(std::min<WPARAM>(wParam, INT_MAX)));
    }
    case SB_SETTEXT:
        return SetText(hwnd, *bar, wParam, lParam);
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH: {
        const Pane* pane = PaneAt(*bar, wParam & 0xFF);
        if (!pane)
            return 0;
        return message == SB_GETTEXT ? GetText(*pane, reinterpret_cast<LPSTR>(lParam)) : TextInfo(*pane);
    }
    case SB_SETPARTS: {
        if (wParam < 1 || wParam > kMaxParts || !lParam)
            return FALSE;
        const int* edges = reinterpret_cast<const int*>(lParam);
        // Both vectors change together to keep their lengths equal. Panes that remain keep their
        // text and type, new ones start empty, and those beyond the new count are dropped.
        bar->edges.assign(edges, edges + wParam);
        bar->panes.resize(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case SB_GETPARTS: {
        // At most wParam edges are copied, but the answer is the full count, so a call with a null
        // array just asks how many parts there are.
        if (auto* out = reinterpret_cast<int*>(lParam))
            std::copy_n(bar->edges.begin(), std::min(size_t(wParam), bar->edges.size()), out);
        return LRESULT(bar->edges.size());
    }
    case SB_GETBORDERS: {
        auto* out = reinterpret_cast<int*>(lParam);
        if (!out)
            return FALSE;
        out[0] = kBorderX;
        out[1] = kBorderY;
        out[2] = kSpacing;
        return TRUE;
    }
    case SB_SETMINHEIGHT:
        // Only stored here; the window takes its new height at the next WM_SIZE, when Align runs.
        bar->minHeight = int(wParam);
        return 0;
    case SB_SIMPLE:
        // Panes and simple text are kept apart, so switching modes loses neither.
        bar->simple = wParam != 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case SB_ISSIMPLE:
        return bar->simple;
    case SB_GETRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (!out)
            return FALSE;
        if (bar->simple) {
            *out = SimpleRect(hwnd);
            return TRUE;
        }
        // PaneRect reads edges up to this index without a check of its own. In simple mode the
        // index does not matter, as there is one rectangle.
        if (wParam >= bar->edges.size())
            return FALSE;
        *out = PaneRect(hwnd, *bar, wParam);
        return TRUE;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace win::controls
