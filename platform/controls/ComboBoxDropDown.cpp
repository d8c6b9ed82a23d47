// The drop-down list of the combo box: opening and closing it, the keys that work it, and the
// window procedure of the list itself.

#include "platform/controls/ComboBoxState.h"

#include <algorithm>

namespace win::controls {

// Opens the list in a fixed order. CBN_DROPDOWN goes out before anything is read, so items or a
// selection the parent sets in answer to it count in the saved state and in the height.
void Drop(HWND hwnd, ComboState& s)
{
    if (s.dropped)
        return;
    Notify(hwnd, CBN_DROPDOWN);
    s.openSelection = int(ToList(s, LB_GETCURSEL));
    s.openText = s.edit ? TextOf(s.edit) : std::string();
    RECT wr;
    GetWindowRect(hwnd, &wr);
    int count = std::max(1, int(ToList(s, LB_GETCOUNT)));
    // An empty list is sized as if it had one row. With listHeight 200 and rows of 16, 5 items
    // give 5 * 16 + 2 = 82, while 30 items give 482, cut to 200.
    int height = std::min(s.listHeight, count * int(ToList(s, LB_GETITEMHEIGHT)) + 2);
    // Below the field, or above it when the screen ends first.
    int top = wr.bottom;
    // On a screen 600 high, a field from 560 to 580 and a height of 82 would end at 662, so the
    // list goes up to 560 - 82 = 478. When neither side has room it stays below.
    if (top + height > GetSystemMetrics(SM_CYSCREEN) && wr.top - height >= 0)
        top = wr.top - height;
    SetWindowPos(s.list, HWND_TOPMOST, wr.left, top, wr.right - wr.left, height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    s.dropped = true;
    if (s.openSelection >= 0)
        ToList(s, LB_SETCARETINDEX, WPARAM(s.openSelection));
    SetCapture(s.list);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void CloseUp(HWND hwnd, ComboState& s, bool chosen)
{
    if (!s.dropped)
        return;
    // Cleared first, because ReleaseCapture below sends the list WM_CAPTURECHANGED, and its
    // handler would otherwise call CloseUp again as a cancel.
    s.dropped = false;
    // ShowSelection puts the item's text in the edit box, so openText must be set after it: the
    // user may have typed something that matches no item.
    if (!chosen && int(ToList(s, LB_GETCURSEL)) != s.openSelection) {
        ToList(s, LB_SETCURSEL, WPARAM(s.openSelection));
        ShowSelection(hwnd, s);
        if (s.edit)
            SetEditText(s, s.openText);
    }
    Notify(hwnd, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    ShowWindow(s.list, SW_HIDE);
    if (GetCapture() == s.list)
        ReleaseCapture();
    Notify(hwnd, CBN_CLOSEUP);
    // Compared with what the field shows, not with openSelection, so a choice already on show is
    // not reported again. The field is updated before the parent hears of it.
    if (chosen && int(ToList(s, LB_GETCURSEL)) != s.shownSelection) {
        ShowSelection(hwnd, s);
        Notify(hwnd, CBN_SELCHANGE);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ToggleDropDown(HWND hwnd, ComboState& s)
{
    if (s.dropped)
        CloseUp(hwnd, s, true);
    else
        Drop(hwnd, s);
}

// False means the key was not used, and ComboEditProc then lets the edit box have it.
bool ComboKey(HWND hwnd, ComboState& s, UINT message, int vk)
{
    if (message == WM_SYSKEYDOWN) {
        if (vk != VK_DOWN && vk != VK_UP)
            return false;
        ToggleDropDown(hwnd, s);
        return true;
    }
    if (message != WM_KEYDOWN)
        return false;
    switch (vk) {
    case VK_F4:
        // With extendedUI set F4 does nothing, yet it still counts as taken.
        if (!s.extendedUI)
            ToggleDropDown(hwnd, s);
        return true;
    case VK_DOWN:
        // With extendedUI set, Down opens a closed list; otherwise it falls through and moves the
        // selection even while the list is closed.
        if (!s.dropped && s.extendedUI) {
            Drop(hwnd, s);
            return true;
        }
        [[fallthrough]];
    case VK_UP:
        ToList(s, WM_KEYDOWN, WPARAM(vk));
        return true;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        // In a closed box with an edit field these keys move the caret in the text.
        if (!s.dropped && s.edit)
            return false;
        ToList(s, WM_KEYDOWN, WPARAM(vk));
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        if (!s.dropped)
            return false;
        CloseUp(hwnd, s, vk == VK_RETURN);
        return true;
    default:
        return false;
    }
}

LRESULT DialogCode(const ComboState& s, LPARAM lParam)
{
    // WM_GETDLGCODE may come without a message, so msg can be null.
    auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (s.dropped && msg && msg->message == WM_KEYDOWN &&
        (msg->wParam == WPARAM(VK_RETURN) || msg->wParam == WPARAM(VK_ESCAPE)))
        return DLGC_WANTALLKEYS;
    return 0;
}

LRESULT ComboEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND combo = GetParent(hwnd);
    ComboState* s = combo ? ComboStateOf(combo) : nullptr;
    if (s && s->edit == hwnd) {
        switch (message) {
        case WM_GETDLGCODE:
            // Adds to the edit box's own answer, so what it already asks for is kept.
            return EditProc(hwnd, message, wParam, lParam) | DialogCode(*s, lParam);
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (ComboKey(combo, *s, message, int(wParam)))
                return 0;
            break;
        case WM_SETFOCUS: {
            LRESULT r = EditProc(hwnd, message, wParam, lParam);
            // Must follow EditProc's own focus handling, so that the whole text ends up selected.
            SendMessage(hwnd, EM_SETSEL, 0, -1);
            return r;
        }
        case WM_KILLFOCUS:
            CloseUp(combo, *s, false);
            break;
        default:
            break;
        }
    }
    return EditProc(hwnd, message, wParam, lParam);
}

// The drop-down list: a list box that reports to its combo box, never takes the focus or the
// activation, and while open holds the mouse: a press outside closes it unchanged, a release
// on an item chooses it.
LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        auto combo = static_cast<HWND>(reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams);
        ListState* ls = ListStateOf(hwnd);
        if (ls)
            ls->combo = combo;
        LRESULT r = ListBoxMessage(hwnd, message, wParam, lParam);
        // Set after ListBoxMessage has handled the creation, so that this value is the one that
        // stands.
        if (ls)
            ls->owner = combo;
        return r;
    }
    ListState* ls = ListStateOf(hwnd);
    ComboState* s = ls && ls->combo ? ComboStateOf(ls->combo) : nullptr;
    if (!s)
        return ListBoxMessage(hwnd, message, wParam, lParam);
    // The casts to short keep the sign: with the mouse captured, a point left of or above the list
    // is negative, so 0xFFFB reads as -5.
    POINT p{short(LOWORD(DWORD_PTR(lParam))), short(HIWORD(DWORD_PTR(lParam)))};
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        bool outside = true;
        int index = ItemAt(hwnd, *ls, p, &outside);
        RECT rc;
        GetClientRect(hwnd, &rc);
        POINT screen = p;
        ClientToScreen(hwnd, &screen);
        LPARAM at = MAKELPARAM(WORD(SHORT(screen.x)), WORD(SHORT(screen.y)));
        // Capture turns a press on the scroll bar into a client message with a point outside the
        // client area. Only a hit test, which wants screen coordinates, tells it from a press
        // elsewhere.
        if (!PtInRect(&rc, p) && SendMessage(hwnd, WM_NCHITTEST, 0, at) == HTVSCROLL) {
            // The list's own scroll bar works while the list holds the mouse.
            s->scrolling = true;
            // Tracking the bar can move the capture; while scrolling is set, WM_CAPTURECHANGED
            // does not close the list.
            DefWindowProc(hwnd, WM_NCLBUTTONDOWN, WPARAM(HTVSCROLL), at);
            s->scrolling = false;
            if (s->dropped && IsWindow(hwnd))
                SetCapture(hwnd);
        } else if (!PtInRect(&rc, p))
            CloseUp(ls->combo, *s, false);
        else if (!outside)
            MoveSelection(hwnd, *ls, index, false);
        return 0;
    }
    case WM_MOUSEMOVE: {
        bool outside = true;
        int index = ItemAt(hwnd, *ls, p, &outside);
        if (s->dropped && !outside)
            MoveSelection(hwnd, *ls, index, false);
        return 0;
    }
    case WM_LBUTTONUP: {
        bool outside = true;
        int index = ItemAt(hwnd, *ls, p, &outside);
        // A release off the items leaves the list open, so the click that dropped it from the
        // field can end without closing it.
        if (s->dropped && !outside) {
            MoveSelection(hwnd, *ls, index, false);
            CloseUp(ls->combo, *s, true);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        // A change that names the list itself is no loss; any other, outside scrolling, cancels.
        if (s->dropped && !s->scrolling && reinterpret_cast<HWND>(lParam) != hwnd)
            CloseUp(ls->combo, *s, false);
        return 0;
    default:
        break;
    }
    return ListBoxMessage(hwnd, message, wParam, lParam);
}

} // namespace win::controls
