// The tab control: one row of raised tabs over a framed body, the selected tab drawn larger
// and joined to the body. Owner-drawn tabs leave the inside of each tab to the parent.

#include "platform/controls/CommonControls.h"
#include "platform/controls/ControlSupport.h"

#include "platform/base/Utf8.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace win::controls {
namespace {

// The row starts this far from the top-left corner; the selected tab grows by kRaise on its
// sides and top.
constexpr int kRowMargin = 2, kRaise = 2, kPadding = 6, kBodyInset = 4, kDefaultFixedWidth = 96;

struct Tab
{
    std::string text;
    LPARAM param = 0;
};

struct TabState
{
    std::vector<Tab> tabs;
    int current = -1;
    int focus = -1;
    SIZE itemSize{0, 0}; // TCM_SETITEMSIZE; 0 keeps the measured size
    bool hasFocus = false;
};

TabState* TabStateOf(HWND hwnd)
{
    return StateObject<TabState>(hwnd);
}

// The rectangles of every tab in the row, not raised. Measured on a memory context: releasing
// the window's own context would tell the display that the window painted, which a hit test
// must not do.
std::vector<RECT> TabRects(HWND hwnd, const TabState& s)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectControlFont(hwnd, hdc);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    int height = s.itemSize.cy > 0 ? int(s.itemSize.cy) : int(tm.tmHeight) + 2 * kPadding - 4;
    bool fixed = StyleOf(hwnd) & (TCS_FIXEDWIDTH | TCS_OWNERDRAWFIXED);
    std::vector<RECT> rects;
    int x = kRowMargin;
    for (const Tab& tab : s.tabs) {
        int width;
        if (fixed) {
            width = s.itemSize.cx > 0 ? int(s.itemSize.cx) : kDefaultFixedWidth;
        } else {
            SIZE extent{0, 0};
            GetTextExtentPoint32(hdc, tab.text.c_str(), int(tab.text.size()), &extent);
            width = std::max(int(extent.cx) + 2 * kPadding, s.itemSize.cx > 0 ? int(s.itemSize.cx) : 0);
        }
        rects.push_back(RECT{x, kRowMargin, x + width, kRowMargin + height});
        x += width;
    }
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return rects;
}

int RowBottom(HWND hwnd, const TabState& s)
{
    TabState probe = s;
    if (probe.tabs.empty())
        probe.tabs.push_back(Tab{});
    return TabRects(hwnd, probe).front().bottom;
}

void Draw(HWND hwnd, TabState& s, HDC hdc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH background = ParentColours(hwnd, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &client, background);
    RECT body{client.left, RowBottom(hwnd, s), client.right, client.bottom};
    DrawEdge(hdc, &body, EDGE_RAISED, BF_RECT | BF_SOFT);
    HGDIOBJ oldFont = SelectControlFont(hwnd, hdc);
    SetBkMode(hdc, TRANSPARENT);
    std::vector<RECT> rects = TabRects(hwnd, s);
    bool ownerDraw = StyleOf(hwnd) & TCS_OWNERDRAWFIXED;
    auto drawTab = [&](int i) {
        RECT r = rects[size_t(i)];
        bool selected = i == s.current;
        if (selected) {
            r.left -= kRaise;
            r.right += kRaise;
            r.top -= kRaise;
            r.bottom += 1; // covers the body's top line, so the tab joins the page
        }
        FillRect(hdc, &r, background);
        RECT edge = r;
        DrawEdge(hdc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
        RECT inside = r;
        InflateRect(&inside, -kRaise, -kRaise);
        if (ownerDraw) {
            DRAWITEMSTRUCT dis;
            dis.CtlType = ODT_TAB;
            dis.CtlID = UINT(GetDlgCtrlID(hwnd));
            dis.itemID = UINT(i);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = selected ? ODS_SELECTED : 0;
            dis.hwndItem = hwnd;
            dis.hDC = hdc;
            dis.rcItem = inside;
            dis.itemData = ULONG_PTR(s.tabs[size_t(i)].param);
            SendMessage(GetParent(hwnd), WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
        } else {
            SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            const std::string& text = s.tabs[size_t(i)].text;
            DrawText(hdc, text.c_str(), int(text.size()), &inside, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        }
        if (selected && s.hasFocus)
            DrawFocusRect(hdc, &inside);
    };
    for (int i = 0; i < int(rects.size()); ++i)
        if (i != s.current)
            drawTab(i);
    // The selected tab last, over its neighbours.
    if (s.current >= 0 && s.current < int(rects.size()))
        drawTab(s.current);
    SelectObject(hdc, oldFont);
}

LRESULT NotifyParent(HWND hwnd, UINT code)
{
    NMHDR hdr;
    hdr.hwndFrom = hwnd;
    hdr.idFrom = UINT_PTR(GetDlgCtrlID(hwnd));
    hdr.code = code;
    HWND parent = GetParent(hwnd);
    return parent ? SendMessage(parent, WM_NOTIFY, WPARAM(hdr.idFrom), reinterpret_cast<LPARAM>(&hdr)) : 0;
}

// A change the user asked for: the parent may refuse it before it happens.
void SelectByUser(HWND hwnd, int index)
{
    TabState* s = TabStateOf(hwnd);
    if (!s || index < 0 || index >= int(s->tabs.size()) || index == s->current)
        return;
    if (NotifyParent(hwnd, TCN_SELCHANGING))
        return;
    s = TabStateOf(hwnd); // the parent may have changed or destroyed the control meanwhile
    if (!s || index >= int(s->tabs.size()))
        return;
    s->current = index;
    s->focus = index;
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyParent(hwnd, TCN_SELCHANGE);
}

// The focus shows only as the rectangle inside the selected tab, so a change of focus repaints
// that tab alone: the pages' windows are siblings lying over the body, and a body repainted under
// them would cover them until they painted again.
void InvalidateFocusedTab(HWND hwnd, const TabState& s)
{
    std::vector<RECT> rects = TabRects(hwnd, s);
    if (s.current < 0 || s.current >= int(rects.size()))
        return;
    RECT r = rects[size_t(s.current)];
    r.left -= kRaise;
    r.right += kRaise;
    r.top -= kRaise;
    InvalidateRect(hwnd, &r, TRUE);
}

int HitTest(HWND hwnd, const TabState& s, POINT p)
{
    std::vector<RECT> rects = TabRects(hwnd, s);
    for (int i = 0; i < int(rects.size()); ++i)
        if (PtInRect(&rects[size_t(i)], p))
            return i;
    return -1;
}

} // namespace

LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT fontResult = 0;
    if (HandleFontMessage(hwnd, message, wParam, lParam, fontResult))
        return fontResult;
    TabState* s = TabStateOf(hwnd);
    switch (message) {
    case WM_NCCREATE:
        AttachState(hwnd, new TabState);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCDESTROY:
        FreeState(hwnd, s);
        return DefWindowProc(hwnd, message, wParam, lParam);
    default:
        break;
    }
    if (!s)
        return DefWindowProc(hwnd, message, wParam, lParam);
    int count = int(s->tabs.size());
    switch (message) {
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) { Draw(hwnd, *s, hdc); });
    case WM_ERASEBKGND:
        return 1; // painted whole in WM_PAINT
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        s->hasFocus = message == WM_SETFOCUS;
        InvalidateFocusedTab(hwnd, *s);
        return 0;
    case WM_NCHITTEST: {
        // Only the tabs take the pointer: the pages' windows are the control's siblings lying
        // over its display area, and the clicks there are theirs.
        POINT p{short(LOWORD(DWORD_PTR(lParam))), short(HIWORD(DWORD_PTR(lParam)))};
        ScreenToClient(hwnd, &p);
        return HitTest(hwnd, *s, p) >= 0 ? HTCLIENT : HTTRANSPARENT;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        int hit =
            HitTest(hwnd, *s, POINT{short(LOWORD(DWORD_PTR(lParam))), short(HIWORD(DWORD_PTR(lParam)))});
        if (hit >= 0 && !(StyleOf(hwnd) & TCS_FOCUSNEVER))
            SetFocus(hwnd);
        SelectByUser(hwnd, hit);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == WPARAM(VK_LEFT))
            SelectByUser(hwnd, s->current - 1);
        else if (wParam == WPARAM(VK_RIGHT))
            SelectByUser(hwnd, s->current + 1);
        return 0;
    case TCM_GETITEMCOUNT:
        return count;
    case TCM_INSERTITEM: {
        auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (!item || int(wParam) < 0)
            return -1;
        int at = std::min(int(wParam), count);
        Tab tab;
        if ((item->mask & TCIF_TEXT) && item->pszText)
            tab.text = item->pszText;
        if (item->mask & TCIF_PARAM)
            tab.param = item->lParam;
        s->tabs.insert(s->tabs.begin() + at, tab);
        // The first tab becomes the selected one; later ones keep the selection on its tab.
        if (s->current < 0)
            s->current = 0;
        else if (s->current >= at)
            ++s->current;
        if (s->focus >= at)
            ++s->focus;
        InvalidateRect(hwnd, nullptr, TRUE);
        return at;
    }
    case TCM_DELETEITEM: {
        int at = int(wParam);
        if (at < 0 || at >= count)
            return FALSE;
        s->tabs.erase(s->tabs.begin() + at);
        if (s->current == at)
            s->current = -1;
        else if (s->current > at)
            --s->current;
        if (s->focus == at)
            s->focus = -1;
        else if (s->focus > at)
            --s->focus;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        s->tabs.clear();
        s->current = s->focus = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEM: {
        auto* item = reinterpret_cast<TCITEM*>(lParam);
        int at = int(wParam);
        if (!item || at < 0 || at >= count)
            return FALSE;
        const Tab& tab = s->tabs[size_t(at)];
        if (item->mask & TCIF_TEXT)
            CopyTextCut(tab.text, item->pszText, item->cchTextMax);
        if (item->mask & TCIF_PARAM)
            item->lParam = tab.param;
        return TRUE;
    }
    case TCM_SETITEM: {
        auto* item = reinterpret_cast<const TCITEM*>(lParam);
        int at = int(wParam);
        if (!item || at < 0 || at >= count)
            return FALSE;
        Tab& tab = s->tabs[size_t(at)];
        if (item->mask & TCIF_TEXT)
            tab.text = item->pszText ? item->pszText : "";
        if (item->mask & TCIF_PARAM)
            tab.param = item->lParam;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TCM_GETCURSEL:
        return s->current;
    case TCM_SETCURSEL: {
        int at = int(wParam);
        if (at < 0 || at >= count)
            return -1;
        int was = s->current;
        s->current = s->focus = at;
        InvalidateRect(hwnd, nullptr, TRUE);
        return was;
    }
    case TCM_GETCURFOCUS:
        return s->focus >= 0 ? s->focus : s->current;
    case TCM_SETCURFOCUS:
        // Without button mode the focused tab is the selected one, so it is a user's change.
        SelectByUser(hwnd, int(wParam));
        return 0;
    case TCM_GETROWCOUNT:
        return 1;
    case TCM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        int at = int(wParam);
        if (!r || at < 0 || at >= count)
            return FALSE;
        *r = TabRects(hwnd, *s)[size_t(at)];
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        int hit = HitTest(hwnd, *s, info->pt);
        info->flags = hit >= 0 ? TCHT_ONITEMLABEL : TCHT_NOWHERE;
        return hit;
    }
    case TCM_ADJUSTRECT: {
        // FALSE: a window rectangle becomes the display area; TRUE: the other way round.
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r)
            return 0;
        int top = RowBottom(hwnd, *s) + kBodyInset - kRaise;
        int sign = wParam ? -1 : 1;
        r->left += sign * kBodyInset;
        r->right -= sign * kBodyInset;
        r->top += sign * top;
        r->bottom -= sign * kBodyInset;
        return 0;
    }
    case TCM_SETITEMSIZE: {
        LRESULT was = LRESULT(MAKELONG(WORD(s->itemSize.cx), WORD(s->itemSize.cy)));
        s->itemSize.cx = LOWORD(DWORD(lParam));
        s->itemSize.cy = HIWORD(DWORD(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return was;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace win::controls
