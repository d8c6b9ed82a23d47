// The default window procedure of the window manager: non-client layout, hit testing and
// painting, erasing, cursors, activation on click, the system commands behind the caption,
// frame and menu bar, and the keyboard's way into menus. What it leaves goes to the message
// core's default handling.

#include "platform/user/wm/WmInternal.h"

#include <algorithm>

namespace win::wm {

namespace {

constexpr WPARAM ICON_SMALL = 0; // ICON_BIG is 1: every other value

// Alt (or F10) went down and nothing else was pressed since: its release opens the menu bar.
thread_local bool t_menuKeyAlone = false;

// The halves are signed, since screen coordinates can be negative on a monitor left of or above
// the main one: a low word of 0xFFF6 is x = -10.
POINT PointOf(LPARAM lParam)
{
    return POINT{SHORT(LOWORD(DWORD(lParam))), SHORT(HIWORD(DWORD(lParam)))};
}

// Falls back to the window itself, so keyboard commands have a target even when no root is found.
HWND TopOf(HWND hwnd)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    return top ? top : hwnd;
}

// True for a thick frame, and for a window that is neither popup nor child whatever its frame.
bool Sizable(HWND hwnd)
{
    DWORD style = StyleOf(hwnd);
    return (style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD));
}

LPCSTR CursorForHit(LRESULT hit)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
        return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return IDC_SIZENESW;
    default:
        return IDC_ARROW;
    }
}

// Chooses the cursor for the hit code in lParam. A child asks its parent first, and since the
// parent's default handling does the same, the question climbs to the top; the first window to
// answer TRUE ends it.
LRESULT OnSetCursor(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (StyleOf(hwnd) & WS_CHILD) {
        HWND parent = GetAncestor(hwnd, GA_PARENT);
        if (parent && !IsDesktop(parent) && SendMessage(parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
    }
    // Read as signed because HTERROR is negative and would not compare equal as an unsigned word.
    LRESULT hit = SHORT(LOWORD(DWORD(lParam)));
    UINT mouse = HIWORD(DWORD(lParam));
    if (hit == HTERROR) {
        if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN)
            MessageBeep(0);
        return FALSE;
    }
    if (hit == HTCLIENT) {
        // The class cursor of the window under the pointer: a parent that its child asks first
        // sets the child's cursor, so a child's own cursor shows inside any parent.
        HWND under = reinterpret_cast<HWND>(wParam);
        if (!IsWindow(under))
            under = hwnd;
        // A class without a cursor returns FALSE and leaves the present cursor, so a window can
        // set its own during mouse moves.
        if (auto cursor = reinterpret_cast<HCURSOR>(GetClassLongPtr(under, GCLP_HCURSOR))) {
            SetCursor(cursor);
            return TRUE;
        }
        return FALSE;
    }
    // A maximized window shows the arrow over its borders, as does one that cannot be sized.
    if (Sizable(hwnd) && !(StyleOf(hwnd) & WS_MAXIMIZE))
        SetCursor(LoadCursor(nullptr, CursorForHit(hit)));
    else
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

// Turns a press on the frame into a system command, so that a window can intercept WM_SYSCOMMAND.
// The part that was hit travels in the low four bits, which OnSysCommand masks off when it picks
// the command.
LRESULT OnNcLButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam)
{
    switch (LRESULT(hit)) {
    case HTCAPTION:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
        break;
    case HTSYSMENU:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, lParam);
        break;
    case HTMENU:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTMENU, lParam);
        break;
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
        // The caption buttons are tracked directly, without a system command at this point.
        TrackCaptionButton(hwnd, LRESULT(hit));
        break;
    case HTVSCROLL:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_VSCROLL + HTVSCROLL, lParam);
        break;
    case HTHSCROLL:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_HSCROLL + HTHSCROLL, lParam);
        break;
    case HTGROWBOX:
        if (StyleOf(hwnd) & WS_THICKFRAME)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, lParam);
        break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // The hit codes from HTLEFT to HTBOTTOMRIGHT and the WMSZ values run in the same order, so
        // a shift converts them: HTTOP is 12, and 12 - 10 + 1 = 3 is WMSZ_TOP. A new case must fit
        // that order.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), lParam);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    POINT pt = PointOf(lParam);
    // The low four bits carry details such as the edge being sized, so they are removed before
    // comparing.
    switch (wParam & 0xFFF0) {
    case SC_MOVE:
    case SC_SIZE:
        // Gets the whole wParam, because its low bits say which edge is dragged or that the
        // caption was hit.
        MoveSizeLoop(hwnd, wParam, pt);
        break;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_MAXIMIZE);
        break;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        break;
    case SC_CLOSE:
        if (!(ClassStyleOf(hwnd) & CS_NOCLOSE))
            SendMessage(hwnd, WM_CLOSE, 0, 0);
        break;
    case SC_MOUSEMENU:
        // The low bits tell a press on the system menu icon from one on the menu bar.
        TrackMenuBar(hwnd, true, pt, 0, (wParam & 0x0F) == HTSYSMENU);
        break;
    case SC_KEYMENU:
        // lParam holds the character typed with Alt, or 0 when Alt was pressed alone. A space asks
        // for the system menu.
        TrackMenuBar(hwnd, false, POINT{}, UINT(lParam), lParam == ' ');
        break;
    case SC_VSCROLL:
        TrackWindowScrollBar(hwnd, SB_VERT, pt);
        break;
    case SC_HSCROLL:
        TrackWindowScrollBar(hwnd, SB_HORZ, pt);
        break;
    default:
        break;
    }
    return 0;
}

// Marks the frame as needing paint instead of painting at once. A hidden or unknown window is left
// alone.
void InvalidateFrame(HWND hwnd)
{
    Lock lock = LockState();
    if (WmWindow* w = Find(hwnd); w && IsVisible(*w)) {
        w->ncPaint = true;
        NotePaintState(*w);
    }
}

} // namespace

LRESULT WmDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE:
        if (wParam) {
            // rgrc[0] comes in as the window's rectangle and goes out as its client rectangle.
            // With wParam 0, lParam points to a plain RECT that is treated the same way.
            auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
            if (p)
                p->rgrc[0] = DefaultClientRect(hwnd, p->rgrc[0]);
        } else if (auto* r = reinterpret_cast<RECT*>(lParam)) {
            *r = DefaultClientRect(hwnd, *r);
        }
        return 0;
    case WM_NCHITTEST:
        return DefaultHitTest(hwnd, PointOf(lParam));
    case WM_NCPAINT:
        PaintNonClient(hwnd);
        return 0;
    case WM_NCACTIVATE: {
        {
            // The new state is stored in a block of its own, so the lock is released before
            // painting starts.
            Lock lock = LockState();
            if (WmWindow* w = Find(hwnd))
                w->ncActive = wParam != 0;
        }
        if (IsWindowVisible(hwnd))
            PaintNonClient(hwnd);
        NotifyPainted(hwnd);
        return TRUE;
    }
    case WM_ERASEBKGND: {
        auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtr(hwnd, GCLP_HBRBACKGROUND));
        auto dc = reinterpret_cast<HDC>(wParam);
        // Returning 0 says the background was not erased, which is the case for classes without a
        // brush.
        if (!brush || !dc)
            return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair validates the update region. Without it the window would stay invalid and
        // WM_PAINT would keep coming.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_WINDOWPOSCHANGING: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        // Limits apply when the size changes on a sizable window in its normal state; minimized
        // and maximized sizes are exempt.
        if (wp && !(wp->flags & SWP_NOSIZE) && Sizable(hwnd) && !(StyleOf(hwnd) & (WS_MINIMIZE | WS_MAXIMIZE))) {
            MINMAXINFO mmi = GetMinMax(hwnd);
            // std::clamp needs a lower bound that does not exceed the upper one, so a maximum
            // below the minimum is raised to it: with 200 and 150 the width becomes 200.
            wp->cx = std::clamp<int>(wp->cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
            wp->cy = std::clamp<int>(wp->cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!wp)
            return 0;
        RECT client, rect;
        bool topLevel;
        {
            // The rectangles are copied under the lock and the messages sent after it is released,
            // because their handlers run window code.
            Lock lock = LockState();
            WmWindow* w = Find(hwnd);
            if (!w)
                return 0;
            topLevel = !w->parent;
            // A top-level window reports its client position on the screen, a child the position
            // kept in its own client rectangle.
            rect = topLevel ? ScreenClientRect(*w) : w->client;
            client = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
        }
        // A frame change can shift or resize the client area while the window stays put, so
        // SWP_FRAMECHANGED sends both messages even with SWP_NOMOVE and SWP_NOSIZE set.
        if (!(wp->flags & SWP_NOMOVE) || (wp->flags & SWP_FRAMECHANGED))
            SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(SHORT(rect.left)), WORD(SHORT(rect.top))));
        if (!(wp->flags & SWP_NOSIZE) || (wp->flags & SWP_FRAMECHANGED)) {
            DWORD style = StyleOf(hwnd);
            WPARAM type = (style & WS_MINIMIZE) ? SIZE_MINIMIZED : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
            SendMessage(hwnd, WM_SIZE, type, MAKELPARAM(WORD(client.right), WORD(client.bottom)));
        }
        return 0;
    }
    case WM_SETCURSOR:
        return OnSetCursor(hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
        // The parent decides first, and a nonzero answer from it is final. Zero, or no parent but
        // the desktop, leads to plain activation.
        if (StyleOf(hwnd) & WS_CHILD) {
            HWND parent = GetAncestor(hwnd, GA_PARENT);
            if (parent && !IsDesktop(parent))
                if (LRESULT r = SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam))
                    return r;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !(StyleOf(hwnd) & WS_MINIMIZE))
            SetFocus(hwnd);
        return 0;
    case WM_NCLBUTTONDOWN:
        return OnNcLButtonDown(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        // A double click on the caption restores a maximized or minimized window and maximizes a
        // normal one.
        if (LRESULT(wParam) == HTCAPTION && (StyleOf(hwnd) & WS_MAXIMIZEBOX))
            SendMessage(hwnd, WM_SYSCOMMAND, (StyleOf(hwnd) & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE,
                        lParam);
        else if (LRESULT(wParam) == HTSYSMENU)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        else if (LRESULT(wParam) == HTVSCROLL || LRESULT(wParam) == HTHSCROLL || LRESULT(wParam) == HTMINBUTTON ||
                 LRESULT(wParam) == HTMAXBUTTON || LRESULT(wParam) == HTCLOSE)
            return OnNcLButtonDown(hwnd, wParam, lParam); // a quick second press is a press
        return 0;
    case WM_RBUTTONUP: {
        // WM_RBUTTONUP carries client coordinates while WM_CONTEXTMENU expects screen ones.
        // WM_NCRBUTTONUP below already has screen coordinates and passes lParam on unchanged.
        POINT p = PointOf(lParam);
        ClientToScreen(hwnd, &p);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(WORD(SHORT(p.x)), WORD(SHORT(p.y))));
        return 0;
    }
    case WM_NCRBUTTONUP:
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
        return 0;
    case WM_CONTEXTMENU:
        // The request climbs from child to parent with wParam still naming the window clicked. At
        // the top a click on the caption opens the system menu.
        if (StyleOf(hwnd) & WS_CHILD) {
            HWND parent = GetAncestor(hwnd, GA_PARENT);
            if (parent && !IsDesktop(parent))
                SendMessage(parent, WM_CONTEXTMENU, wParam, lParam);
        } else if (DefaultHitTest(hwnd, PointOf(lParam)) == HTCAPTION && (StyleOf(hwnd) & WS_SYSMENU)) {
            TrackMenuBar(hwnd, true, PointOf(lParam), 0, true);
        }
        return 0;
    case WM_MOUSEWHEEL:
        // An unused wheel turn goes up the parents, so a scrollable ancestor can take it.
        if (StyleOf(hwnd) & WS_CHILD) {
            HWND parent = GetAncestor(hwnd, GA_PARENT);
            if (parent && !IsDesktop(parent))
                return SendMessage(parent, WM_MOUSEWHEEL, wParam, lParam);
        }
        return 0;
    case WM_SYSCOMMAND:
        return OnSysCommand(hwnd, wParam, lParam);
    case WM_SYSKEYDOWN:
        if (wParam == WPARAM(VK_MENU) || wParam == WPARAM(VK_F10)) {
            // A repeat of the key does not start over.
            if (!(lParam & (LPARAM(1) << 30)))
                t_menuKeyAlone = true;
        } else {
            // Another key pressed along with Alt makes it a key combination, so releasing Alt must
            // not open the menu bar.
            t_menuKeyAlone = false;
            // Bit 29 is set while Alt is held, so F4 without it does not close the window.
            if (wParam == WPARAM(VK_F4) && (lParam & (LPARAM(1) << 29)))
                SendMessage(TopOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_KEYDOWN:
        t_menuKeyAlone = false;
        return 0;
    case WM_SYSKEYUP:
        if ((wParam == WPARAM(VK_MENU) || wParam == WPARAM(VK_F10)) && t_menuKeyAlone) {
            // Cleared before sending, since the menu command can run other window code before it
            // returns.
            t_menuKeyAlone = false;
            SendMessage(TopOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        t_menuKeyAlone = false;
        // Alt with Return or Escape is no menu shortcut and is dropped here without a beep.
        if (wParam == WPARAM(VK_RETURN) || wParam == WPARAM(VK_ESCAPE))
            return 0;
        if (lParam & (LPARAM(1) << 29))
            SendMessage(TopOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, LPARAM(wParam));
        else
            MessageBeep(0);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = detail::CoreDefWindowProc(hwnd, message, wParam, lParam);
        // WS_CAPTION consists of two style bits, one of which is WS_BORDER. Comparing against the
        // full value keeps windows with a mere border from counting as captioned.
        if ((StyleOf(hwnd) & WS_CAPTION) == WS_CAPTION)
            InvalidateFrame(hwnd);
        if (!(StyleOf(hwnd) & WS_CHILD))
            NotifyWindowsChanged();
        return r;
    }
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        if (IsMenuLoopActive())
            CancelMenuLoop();
        return 0;
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_SETREDRAW: {
        Lock lock = LockState();
        // wParam 0 turns redrawing off, anything else turns it on again. Turning it on does not
        // repaint by itself.
        if (WmWindow* w = Find(hwnd))
            w->redrawOff = wParam == 0;
        return 0;
    }
    case WM_SETICON: {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return 0;
        // The reference points into the window object, so it may be used only while the lock is
        // held; the old icon is copied out before unlocking.
        HICON& slot = wParam == ICON_SMALL ? w->iconSmall : w->iconBig;
        HICON old = slot;
        slot = reinterpret_cast<HICON>(lParam);
        lock.unlock();
        InvalidateFrame(hwnd);
        // The previous icon goes back to the sender and is not destroyed here.
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return 0;
        return reinterpret_cast<LRESULT>(wParam == ICON_SMALL ? w->iconSmall : w->iconBig);
    }
    case WM_SETFONT: {
        Lock lock = LockState();
        // Only the handle is stored, so the font must stay valid for as long as the window uses
        // it.
        if (WmWindow* w = Find(hwnd))
            w->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    }
    case WM_GETFONT: {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        return w ? reinterpret_cast<LRESULT>(w->font) : 0;
    }
    default:
        return detail::CoreDefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace win::wm
