// The non-client layout of the classic look: frame, caption with its buttons, menu bar, client
// edge and window scroll bars; the default client rectangle and hit testing built on it.

#include "platform/user/wm/WmInternal.h"

namespace win {

using namespace wm;

namespace wm {

namespace {

// The first matching style wins, from thickest to thinnest. WS_CAPTION includes the WS_DLGFRAME
// bit, so a captioned window without WS_THICKFRAME gets the dialog frame. The one width returned
// is used on all four sides.
int FrameWidth(DWORD style, DWORD ex)
{
    if (style & WS_THICKFRAME)
        return GetSystemMetrics(SM_CXFRAME);
    if ((style & WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME))
        return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER)
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

// Thickness of the sunken edge just inside the frame; WS_EX_CLIENTEDGE wins when both styles are
// set.
int EdgeWidth(DWORD ex)
{
    if (ex & WS_EX_CLIENTEDGE)
        return GetSystemMetrics(SM_CXEDGE);
    if (ex & WS_EX_STATICEDGE)
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

// The layout for given styles and size; menuHeight is the menu bar's height (0: none).
NonClientLayout Layout(DWORD style, DWORD ex, int width, int height, int menuHeight, bool vscroll, bool hscroll)
{
    // All rectangles are in window coordinates, with (0, 0) at the outer top left corner. The
    // space is used up from the outside in: frame, caption, menu bar, edge, scroll bars, and what
    // remains is the client area.
    NonClientLayout l;
    l.window = RECT{0, 0, width, height};
    int b = FrameWidth(style, ex);
    l.border = b;
    int top = b;
    // WS_CAPTION is two bits, so both must be present; a plain bit test would also match a window
    // with only a border.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        l.caption = true;
        l.small = (ex & WS_EX_TOOLWINDOW) != 0;
        int h = l.small ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
        l.captionRect = RECT{b, b, width - b, b + h};
        top += h;
        // Buttons are centred in the caption less its bottom row, which painting keeps as a
        // separator. With a caption metric of 19 and size metrics of 18, a button is 16 by 14 and
        // starts 2 pixels below the caption's top.
        int bw = (l.small ? GetSystemMetrics(SM_CXSMSIZE) : GetSystemMetrics(SM_CXSIZE)) - 2;
        int bh = (l.small ? GetSystemMetrics(SM_CYSMSIZE) : GetSystemMetrics(SM_CYSIZE)) - 4;
        int by = l.captionRect.top + (h - 1 - bh) / 2;
        int x = l.captionRect.right - 2;
        // Without a system menu there are no buttons and no icon. Boxes are laid out from right to
        // left, with x marking the next free right edge.
        if (style & WS_SYSMENU) {
            l.hasClose = true;
            l.closeBox = RECT{x - bw, by, x, by + bh};
            x -= bw + 2;
            // Either style brings both boxes. DrawButton greys the one whose style is missing, and
            // TrackCaptionButton refuses to press it.
            if (!l.small && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
                l.hasMax = l.hasMin = true;
                l.maxBox = RECT{x - bw, by, x, by + bh};
                x -= bw;
                l.minBox = RECT{x - bw, by, x, by + bh};
            }
            if (!l.small && !(ex & WS_EX_DLGMODALFRAME)) {
                l.hasIcon = true;
                int s = GetSystemMetrics(SM_CXSMICON);
                int iy = l.captionRect.top + (h - 1 - s) / 2;
                l.sysIcon = RECT{l.captionRect.left + 2, iy, l.captionRect.left + 2 + s, iy + s};
            }
        }
    }
    if (menuHeight > 0) {
        l.menuRect = RECT{b, top, width - b, top + menuHeight};
        top += menuHeight;
    }
    l.clientEdge = RECT{b, top, width - b, height - b};
    // A window smaller than its frame and bars would give inverted rectangles; they collapse to
    // zero size instead.
    if (l.clientEdge.bottom < l.clientEdge.top)
        l.clientEdge.bottom = l.clientEdge.top;
    if (l.clientEdge.right < l.clientEdge.left)
        l.clientEdge.right = l.clientEdge.left;
    int e = EdgeWidth(ex);
    RECT inner{l.clientEdge.left + e, l.clientEdge.top + e, l.clientEdge.right - e, l.clientEdge.bottom - e};
    if (inner.right < inner.left)
        inner.right = inner.left;
    if (inner.bottom < inner.top)
        inner.bottom = inner.top;
    int sw = GetSystemMetrics(SM_CXVSCROLL), sh = GetSystemMetrics(SM_CYHSCROLL);
    RECT client = inner;
    // A bar that does not fit gets no rectangle, even though its style is set, and the client area
    // keeps the space.
    if (vscroll && client.right - client.left >= sw) {
        client.right -= sw;
        l.vscroll = RECT{client.right, inner.top, inner.right, inner.bottom};
    }
    if (hscroll && client.bottom - client.top >= sh) {
        client.bottom -= sh;
        l.hscroll = RECT{inner.left, client.bottom, client.right, inner.bottom};
        // The corner box exists only when both bars were really placed. With an inner area of 200
        // by 100 and bars of 16, the client is 184 by 84, the vertical bar stops at y 84, the
        // horizontal one at x 184, and the box fills the last 16 by 16.
        if (vscroll && l.vscroll.right > l.vscroll.left) {
            l.vscroll.bottom = client.bottom;
            l.sizeBox = RECT{client.right, client.bottom, inner.right, inner.bottom};
        }
    }
    l.client = client;
    // A minimized window is all caption: the bar stretches down to the lower frame, menu and
    // scroll bars vanish and the client area has zero size.
    if (style & WS_MINIMIZE) {
        l.menuRect = RECT{};
        if (l.caption)
            l.captionRect.bottom = height - b;
        l.client = RECT{b, l.captionRect.bottom, b, l.captionRect.bottom};
        l.vscroll = l.hscroll = l.sizeBox = RECT{};
    }
    return l;
}

} // namespace

// Layout of the window at its stored size. The needed fields are copied under the lock, and
// measuring the menu happens after it is released. An unknown window gives a default layout.
NonClientLayout ComputeLayout(HWND hwnd)
{
    int width, height;
    HMENU menu = nullptr;
    bool topLevel;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return NonClientLayout{};
        width = w->rect.right - w->rect.left;
        height = w->rect.bottom - w->rect.top;
        menu = w->menu;
        topLevel = !w->parent;
    }
    DWORD style = StyleOf(hwnd), ex = ExStyleOf(hwnd);
    int b = FrameWidth(style, ex);
    // Only a window without a parent and without WS_CHILD has a menu bar. Its height is asked for
    // the width between the frames.
    int menuHeight = (topLevel && !(style & WS_CHILD) && menu) ? MenuBarHeight(hwnd, menu, width - 2 * b) : 0;
    return Layout(style, ex, width, height, menuHeight, (style & WS_VSCROLL) != 0, (style & WS_HSCROLL) != 0);
}

// Takes the window rectangle from the caller instead of the stored one, so it can answer for a
// size the window does not have yet.
RECT DefaultClientRect(HWND hwnd, const RECT& windowRect)
{
    HMENU menu = nullptr;
    bool topLevel = true;
    {
        Lock lock = LockState();
        if (WmWindow* w = Find(hwnd)) {
            menu = w->menu;
            topLevel = !w->parent;
        }
    }
    DWORD style = StyleOf(hwnd), ex = ExStyleOf(hwnd);
    int width = windowRect.right - windowRect.left, height = windowRect.bottom - windowRect.top;
    int b = FrameWidth(style, ex);
    int menuHeight = (topLevel && !(style & WS_CHILD) && menu) ? MenuBarHeight(hwnd, menu, width - 2 * b) : 0;
    NonClientLayout l =
        Layout(style, ex, width, height, menuHeight, (style & WS_VSCROLL) != 0, (style & WS_HSCROLL) != 0);
    RECT c = l.client;
    // The layout starts at (0, 0), so the result is shifted back into the coordinates of
    // windowRect.
    OffsetRect(&c, windowRect.left, windowRect.top);
    return c;
}

LRESULT DefaultHitTest(HWND hwnd, POINT screen)
{
    RECT r;
    if (!GetWindowRect(hwnd, &r))
        return HTNOWHERE;
    if (!PtInRect(&r, screen))
        return HTNOWHERE;
    POINT p{screen.x - r.left, screen.y - r.top};
    NonClientLayout l = ComputeLayout(hwnd);
    DWORD style = StyleOf(hwnd);
    // The order of these tests matters: the client area comes first as the commonest case, and the
    // frame comes last, after everything inside it has been ruled out.
    if (PtInRect(&l.client, p))
        return HTCLIENT;
    // Any spot of a minimized window outside its empty client area acts as caption, buttons
    // included.
    if (style & WS_MINIMIZE)
        return HTCAPTION;
    if (PtInRect(&l.vscroll, p))
        return HTVSCROLL;
    if (PtInRect(&l.hscroll, p))
        return HTHSCROLL;
    if (PtInRect(&l.sizeBox, p))
        return HTGROWBOX;
    if (PtInRect(&l.menuRect, p))
        return HTMENU;
    if (l.caption && PtInRect(&l.captionRect, p)) {
        if (l.hasClose && PtInRect(&l.closeBox, p))
            return HTCLOSE;
        if (l.hasMax && PtInRect(&l.maxBox, p))
            return HTMAXBUTTON;
        if (l.hasMin && PtInRect(&l.minBox, p))
            return HTMINBUTTON;
        // The icon's zone covers everything left of it in the caption and one pixel to its right,
        // at full caption height.
        if (l.hasIcon && p.x < l.sysIcon.right + 1)
            return HTSYSMENU;
        return HTCAPTION;
    }
    int b = l.border;
    int width = l.window.right, height = l.window.bottom;
    bool onFrame = p.x < b || p.y < b || p.x >= width - b || p.y >= height - b;
    if (onFrame) {
        // A frame that cannot be sized, or belongs to a maximized window, reports a plain border,
        // so no sizing starts from it.
        if (!(style & WS_THICKFRAME) || (style & WS_MAXIMIZE))
            return HTBORDER;
        // Corners reach along the edges beyond the frame's own thickness, to be easier to grab.
        // With a frame of 4 and a size metric of 18 the reach is 22: (10, 2) is top left, (2, 30)
        // is left.
        int corner = GetSystemMetrics(SM_CXSIZE) + b;
        if (p.y < b)
            return p.x < corner ? HTTOPLEFT : p.x >= width - corner ? HTTOPRIGHT : HTTOP;
        if (p.y >= height - b)
            return p.x < corner ? HTBOTTOMLEFT : p.x >= width - corner ? HTBOTTOMRIGHT : HTBOTTOM;
        if (p.x < b)
            return p.y < corner ? HTTOPLEFT : p.y >= height - corner ? HTBOTTOMLEFT : HTLEFT;
        return p.y < corner ? HTTOPRIGHT : p.y >= height - corner ? HTBOTTOMRIGHT : HTRIGHT;
    }
    // What is left over, such as the sunken edge around the client area, cannot be dragged.
    return HTBORDER;
}

} // namespace wm

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    // Lays out a 1000 by 1000 sample window and reads the margins off it. With a frame of 4 and a
    // caption of 19, the client is (4, 23, 996, 996), so a rectangle (0, 0, 200, 100) grows to
    // (-4, -23, 204, 104). Scroll bars are not counted, and a menu counts as one row.
    NonClientLayout l = Layout(style, exStyle, 1000, 1000, menu ? GetSystemMetrics(SM_CYMENU) : 0, false, false);
    rect->left -= l.client.left;
    rect->top -= l.client.top;
    rect->right += 1000 - l.client.right;
    rect->bottom += 1000 - l.client.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}

} // namespace win
