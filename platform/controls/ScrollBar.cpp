// The scroll-bar control: a bar of its own (SBS_HORZ or SBS_VERT) that answers the SBM_
// messages, and with them SetScrollInfo and its kin on SB_CTL, and tells its parent of the
// user's scrolling by mouse and keyboard. Drawing and tracking are the window scroll bars' own.
// SBS_SIZEBOX and SBS_SIZEGRIP show a plain grip.

#include "platform/controls/ControlSupport.h"
#include "platform/user/wm/ScrollBarControl.h"

namespace win::controls {
namespace {

bool Vertical(HWND hwnd)
{
    return GetWindowLongPtr(hwnd, GWL_STYLE) & SBS_VERT;
}

bool IsGrip(HWND hwnd)
{
    return GetWindowLongPtr(hwnd, GWL_STYLE) & (SBS_SIZEBOX | SBS_SIZEGRIP);
}

void Tell(HWND hwnd, WORD code)
{
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, 0),
                    reinterpret_cast<LPARAM>(hwnd));
}

// The scroll code of a navigation key; false for other keys.
bool KeyCode(int vk, WORD& code)
{
    switch (vk) {
    case VK_UP:
    case VK_LEFT:
        code = SB_LINEUP;
        return true;
    case VK_DOWN:
    case VK_RIGHT:
        code = SB_LINEDOWN;
        return true;
    case VK_PRIOR:
        code = SB_PAGEUP;
        return true;
    case VK_NEXT:
        code = SB_PAGEDOWN;
        return true;
    case VK_HOME:
        code = SB_TOP;
        return true;
    case VK_END:
        code = SB_BOTTOM;
        return true;
    default:
        return false;
    }
}

int Position(HWND hwnd)
{
    SCROLLINFO si;
    si.fMask = SIF_POS;
    return wm::GetControlScrollInfo(hwnd, &si) ? si.nPos : 0;
}

} // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            if (IsGrip(hwnd))
                FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DFACE));
            else
                wm::DrawControlScrollBar(hwnd, hdc, rc, Vertical(hwnd));
        });
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (IsGrip(hwnd))
            return 0;
        if ((GetWindowLongPtr(hwnd, GWL_STYLE) & WS_TABSTOP) && GetFocus() != hwnd)
            SetFocus(hwnd);
        POINT p{short(LOWORD(DWORD_PTR(lParam))), short(HIWORD(DWORD_PTR(lParam)))};
        ClientToScreen(hwnd, &p);
        wm::TrackControlScrollBar(hwnd, p, Vertical(hwnd));
        return 0;
    }
    case WM_KEYDOWN: {
        WORD code;
        if (!IsGrip(hwnd) && KeyCode(int(wParam), code))
            Tell(hwnd, code);
        return 0;
    }
    case WM_KEYUP: {
        WORD code;
        if (!IsGrip(hwnd) && KeyCode(int(wParam), code))
            Tell(hwnd, SB_ENDSCROLL);
        return 0;
    }
    case SBM_SETPOS: {
        int old = Position(hwnd);
        SCROLLINFO si;
        si.fMask = SIF_POS;
        si.nPos = int(wParam);
        wm::SetControlScrollInfo(hwnd, &si, BOOL(lParam));
        return old;
    }
    case SBM_GETPOS:
        return Position(hwnd);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        // Answers the old position when the new range moved it, else 0.
        int old = Position(hwnd);
        SCROLLINFO si;
        si.fMask = SIF_RANGE;
        si.nMin = int(wParam);
        si.nMax = int(lParam);
        int now = wm::SetControlScrollInfo(hwnd, &si, message == SBM_SETRANGEREDRAW);
        return now != old ? old : 0;
    }
    case SBM_GETRANGE: {
        SCROLLINFO si;
        si.fMask = SIF_RANGE;
        wm::GetControlScrollInfo(hwnd, &si);
        if (auto* min = reinterpret_cast<LPINT>(wParam))
            *min = si.nMin;
        if (auto* max = reinterpret_cast<LPINT>(lParam))
            *max = si.nMax;
        return 0;
    }
    case SBM_ENABLE_ARROWS:
        wm::EnableControlArrows(hwnd, UINT(wParam));
        return TRUE;
    case SBM_SETSCROLLINFO:
        return wm::SetControlScrollInfo(hwnd, reinterpret_cast<const SCROLLINFO*>(lParam), BOOL(wParam));
    case SBM_GETSCROLLINFO:
        return wm::GetControlScrollInfo(hwnd, reinterpret_cast<SCROLLINFO*>(lParam));
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace win::controls
