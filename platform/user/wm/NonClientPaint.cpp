// Drawing the non-client area in the classic grey look: raised frames, the caption bar in the
// active or inactive colours with its icon, title and buttons, the menu bar, the client edge and
// the window scroll bars.

#include "platform/user/wm/WmInternal.h"

#include <cstring>

namespace win {

using namespace wm;

namespace {

HFONT CaptionFont()
{
    // Created on first use and shared by every caption from then on, so callers must not delete
    // it. The negative height asks for a character height of 11 pixels.
    static HFONT font = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                                   "MS Sans Serif");
    return font;
}

// Searches from the most specific to the most general: the window's own small and big icons, the
// class's small and big ones, then the system's application icon. The lock covers only the
// window's own fields.
HICON WindowIcon(HWND hwnd)
{
    {
        Lock lock = LockState();
        if (WmWindow* w = Find(hwnd)) {
            if (w->iconSmall)
                return w->iconSmall;
            if (w->iconBig)
                return w->iconBig;
        }
    }
    if (auto sm = reinterpret_cast<HICON>(GetClassLongPtr(hwnd, GCLP_HICONSM)))
        return sm;
    if (auto big = reinterpret_cast<HICON>(GetClassLongPtr(hwnd, GCLP_HICON)))
        return big;
    return LoadIcon(nullptr, IDI_APPLICATION);
}

// Shared by the full repaint and by the press feedback of TrackCaptionButton, so both draw a
// button in the same place and state. A button the layout does not have is skipped.
void DrawButton(HWND hwnd, HDC dc, const NonClientLayout& l, LRESULT hit, bool pushed)
{
    DWORD style = StyleOf(hwnd);
    RECT r;
    UINT state = 0;
    switch (hit) {
    case HTCLOSE:
        if (!l.hasClose)
            return;
        r = l.closeBox;
        state = DFCS_CAPTIONCLOSE | ((ClassStyleOf(hwnd) & CS_NOCLOSE) ? DFCS_INACTIVE : 0);
        break;
    case HTMAXBUTTON:
        if (!l.hasMax)
            return;
        r = l.maxBox;
        // A maximized window shows the restore picture in this box, matching the SC_RESTORE that a
        // click on it sends.
        state = ((style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX) |
                ((style & WS_MAXIMIZEBOX) ? 0 : DFCS_INACTIVE);
        break;
    case HTMINBUTTON:
        if (!l.hasMin)
            return;
        r = l.minBox;
        state = ((style & WS_MINIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN) |
                ((style & WS_MINIMIZEBOX) ? 0 : DFCS_INACTIVE);
        break;
    default:
        return;
    }
    DrawFrameControl(dc, &r, DFC_CAPTION, state | (pushed ? DFCS_PUSHED : 0));
}

// Gives a DC whose origin matches the layout's window coordinates. The caller must release it; it
// may be null.
HDC NonClientDC(HWND hwnd, const NonClientLayout& l)
{
    HDC dc = GetDCEx(hwnd, nullptr,
                     DCX_WINDOW | DCX_CACHE | ((StyleOf(hwnd) & WS_CLIPSIBLINGS) ? DCX_CLIPSIBLINGS : 0));
    // Cutting the client area out of the clip lets the frame code fill freely without touching
    // what the window drew there.
    if (dc)
        ExcludeClipRect(dc, l.client.left, l.client.top, l.client.right, l.client.bottom);
    return dc;
}

} // namespace

namespace wm {

void PaintNonClient(HWND hwnd)
{
    NonClientLayout l = ComputeLayout(hwnd);
    // A client area equal to the whole window leaves nothing to draw, so no DC is fetched.
    if (l.client.left == l.window.left && l.client.top == l.window.top && l.client.right == l.window.right &&
        l.client.bottom == l.window.bottom)
        return;
    HDC dc = NonClientDC(hwnd, l);
    if (!dc)
        return;
    bool active;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        // A window that has vanished meanwhile counts as inactive.
        active = w && w->ncActive;
    }
    DWORD style = StyleOf(hwnd), ex = ExStyleOf(hwnd);
    RECT r = l.window;
    if (style & WS_THICKFRAME) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        HBRUSH ring = GetSysColorBrush(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        // DrawEdge has already used the outer two pixels and shrunk r past them, so the rings
        // start at 2: a border of 4 gets two one-pixel rings.
        for (int i = 2; i < l.border; ++i) {
            FrameRect(dc, &r, ring);
            InflateRect(&r, -1, -1);
        }
    } else if ((style & WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME)) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        for (int i = 2; i < l.border; ++i) {
            FrameRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
            InflateRect(&r, -1, -1);
        }
    } else if (style & WS_BORDER) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    }

    if (l.caption) {
        RECT bar = l.captionRect;
        // The caption's last row is a separator in the face colour. A minimized window has nothing
        // below its caption, so there the bar keeps its full height.
        RECT line{bar.left, bar.bottom - 1, bar.right, bar.bottom};
        if (!(style & WS_MINIMIZE))
            bar.bottom -= 1;
        FillRect(dc, &bar, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        if (!(style & WS_MINIMIZE))
            FillRect(dc, &line, GetSysColorBrush(COLOR_3DFACE));
        int textLeft = bar.left + 2;
        if (l.hasIcon) {
            DrawIconEx(dc, l.sysIcon.left, l.sysIcon.top, WindowIcon(hwnd), l.sysIcon.right - l.sysIcon.left,
                       l.sysIcon.bottom - l.sysIcon.top, 0, nullptr, DI_NORMAL);
            textLeft = l.sysIcon.right + 2;
        }
        int textRight = bar.right - 2;
        // The text must stop before the leftmost button, which is the minimize box when there is
        // one and the close box otherwise.
        if (l.hasMin)
            textRight = l.minBox.left - 2;
        else if (l.hasClose)
            textRight = l.closeBox.left - 2;
        int n = GetWindowTextLength(hwnd);
        std::string title(size_t(n) + 1, '\0');
        GetWindowText(hwnd, title.data(), n + 1);
        // The text may come back shorter than the length asked for before, so the string is cut at
        // the first terminator.
        title.resize(std::strlen(title.c_str()));
        if (!title.empty() && textRight > textLeft) {
            // The font outlives this DC, so the old one is selected back before the DC is
            // released.
            HGDIOBJ oldFont = SelectObject(dc, CaptionFont());
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
            RECT tr{textLeft, bar.top, textRight, bar.bottom};
            // DT_NOPREFIX keeps an ampersand in a title as it is, and a title that is too long
            // ends in an ellipsis.
            DrawText(dc, title.c_str(), -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
            SelectObject(dc, oldFont);
        }
        // A full repaint draws the buttons released; a pressed one is drawn only through
        // PaintCaptionButton.
        DrawButton(hwnd, dc, l, HTMINBUTTON, false);
        DrawButton(hwnd, dc, l, HTMAXBUTTON, false);
        DrawButton(hwnd, dc, l, HTCLOSE, false);
    }

    // An empty menu rectangle, as for a minimized window or one without a menu, draws no bar.
    if (l.menuRect.bottom > l.menuRect.top)
        DrawMenuBarInto(hwnd, dc, l.menuRect);

    if (ex & WS_EX_CLIENTEDGE) {
        RECT e = l.clientEdge;
        DrawEdge(dc, &e, EDGE_SUNKEN, BF_RECT);
    } else if (ex & WS_EX_STATICEDGE) {
        RECT e = l.clientEdge;
        DrawEdge(dc, &e, BDR_SUNKENOUTER, BF_RECT);
    }
    DrawWindowScrollBars(hwnd, dc, l);
    ReleaseDC(hwnd, dc);
}

// Works out the layout afresh on each call, so the button lands correctly even if the window
// changed size during the press.
void PaintCaptionButton(HWND hwnd, LRESULT hit, bool pushed)
{
    NonClientLayout l = ComputeLayout(hwnd);
    HDC dc = NonClientDC(hwnd, l);
    if (!dc)
        return;
    DrawButton(hwnd, dc, l, hit, pushed);
    ReleaseDC(hwnd, dc);
}

} // namespace wm

} // namespace win
