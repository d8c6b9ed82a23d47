// The dialog keyboard interface: Tab and Shift+Tab between tab stops, arrows inside a group,
// Enter for the default button and Escape for Cancel.

#include "platform/controls/Dialogs.h"

#include <vector>

namespace win {
namespace {

std::vector<HWND> Items(HWND dialog)
{
    std::vector<HWND> items;
    for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        items.push_back(h);
    return items;
}

LONG_PTR StyleOf(HWND hwnd)
{
    return GetWindowLongPtr(hwnd, GWL_STYLE);
}

// The item's own style decides, so that the items of a dialog not yet shown count.
bool Reachable(HWND hwnd)
{
    LONG_PTR style = StyleOf(hwnd);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The direct child of the dialog that holds hwnd (itself when it is one), null otherwise.
HWND ItemOf(HWND dialog, HWND hwnd)
{
    while (hwnd && GetParent(hwnd) != dialog) {
        if (!(StyleOf(hwnd) & WS_CHILD))
            return nullptr;
        hwnd = GetParent(hwnd);
    }
    return hwnd;
}

// Steps from the item at index from, cyclically, to the first that passes; from itself when none.
template <typename Pass> HWND Step(const std::vector<HWND>& items, size_t from, bool previous, Pass pass)
{
    size_t n = items.size();
    for (size_t k = 1; k <= n; ++k) {
        size_t i = previous ? (from + n - k) % n : (from + k) % n;
        if (pass(items[i]))
            return items[i];
    }
    return items[from];
}

void FocusItem(HWND dialog, HWND item)
{
    if (!item)
        return;
    SetFocus(item);
    (void)dialog;
}

} // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> items = Items(dialog);
    auto tabStop = [](HWND h) { return (StyleOf(h) & WS_TABSTOP) && Reachable(h); };
    if (items.empty())
        return nullptr;
    size_t from = 0;
    HWND item = control ? ItemOf(dialog, control) : nullptr;
    if (!item) {
        // Without a starting point: the first tab stop (the last one going backwards).
        from = previous ? 0 : items.size() - 1;
        HWND found = Step(items, from, previous, tabStop);
        return tabStop(found) ? found : nullptr;
    }
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == item)
            from = i;
    return Step(items, from, previous, tabStop);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    HWND item = control ? ItemOf(dialog, control) : nullptr;
    if (!item)
        return nullptr;
    std::vector<HWND> items = Items(dialog);
    size_t at = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == item)
            at = i;
    size_t start = at;
    while (start > 0 && !(StyleOf(items[start]) & WS_GROUP))
        --start;
    size_t end = at + 1;
    while (end < items.size() && !(StyleOf(items[end]) & WS_GROUP))
        ++end;
    std::vector<HWND> group(items.begin() + long(start), items.begin() + long(end));
    return Step(group, at - start, previous, Reachable);
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg)
{
    if (!dialog || !msg || !IsWindow(dialog))
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    if (msg->message == WM_KEYDOWN) {
        LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        bool wantsAll = code & DLGC_WANTALLKEYS;
        HWND focus = GetFocus();
        switch (int(msg->wParam)) {
        case VK_TAB:
            if (wantsAll || (code & DLGC_WANTTAB))
                break;
            FocusItem(dialog, GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0));
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (wantsAll || (code & DLGC_WANTARROWS))
                break;
            bool previous = msg->wParam == WPARAM(VK_LEFT) || msg->wParam == WPARAM(VK_UP);
            HWND next = GetNextDlgGroupItem(dialog, focus, previous);
            if (next && next != ItemOf(dialog, focus)) {
                FocusItem(dialog, next);
                // Arriving at an automatic radio button selects it.
                if ((SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
                    (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    SendMessage(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN: {
            if (wantsAll)
                break;
            int id = IDOK;
            HWND button = nullptr;
            if (focus && IsChild(dialog, focus) &&
                (SendMessage(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
                button = focus;
                id = GetDlgCtrlID(focus);
            } else {
                LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
                if (HIWORD(DWORD_PTR(def)) == DC_HASDEFID)
                    id = LOWORD(DWORD_PTR(def));
                button = GetDlgItem(dialog, id);
            }
            // A disabled default button takes no Enter.
            if (!button || IsWindowEnabled(button))
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED),
                            reinterpret_cast<LPARAM>(button));
            return TRUE;
        }
        case VK_ESCAPE: {
            if (wantsAll)
                break;
            HWND cancel = GetDlgItem(dialog, IDCANCEL);
            if (!cancel || IsWindowEnabled(cancel))
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                            reinterpret_cast<LPARAM>(cancel));
            return TRUE;
        }
        default:
            break;
        }
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

} // namespace win
