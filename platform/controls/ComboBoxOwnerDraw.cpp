// Owner-drawn combo boxes (CBS_OWNERDRAWFIXED): the parent gives the height of the selection
// field and of the list's items, and draws the field. The list draws its items through the
// list box's own owner drawing; the combo box passes those requests on to its parent.

#include "platform/controls/ComboBoxState.h"

#include <algorithm>

namespace win::controls {

int MeasureComboItem(HWND hwnd, int itemID, int height)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    MEASUREITEMSTRUCT m;
    m.CtlType = ODT_COMBOBOX;
    m.CtlID = UINT(GetDlgCtrlID(hwnd));
    m.itemID = UINT(itemID);
    m.itemWidth = UINT(rc.right);
    m.itemHeight = UINT(height);
    SendMessage(GetParent(hwnd), WM_MEASUREITEM, WPARAM(m.CtlID), reinterpret_cast<LPARAM>(&m));
    return std::clamp(int(m.itemHeight), 1, 255);
}

void DrawOwnerField(HWND hwnd, HDC hdc, const ComboState& s, const RECT& field)
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = UINT(GetDlgCtrlID(hwnd));
    dis.itemID = UINT(s.shownSelection);
    dis.itemAction = ODA_DRAWENTIRE;
    // The field of a focused, closed box shows its item as selected and focused.
    dis.itemState = ODS_COMBOBOXEDIT | (s.focused && !s.dropped ? ODS_SELECTED | ODS_FOCUS : 0) |
                    (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = field;
    dis.itemData = s.shownSelection >= 0 ? ULONG_PTR(ToList(s, LB_GETITEMDATA, WPARAM(s.shownSelection))) : 0;
    SendMessage(GetParent(hwnd), WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

namespace {

// The list names itself as the item's window; the parent knows the combo box.
template <typename Item> LRESULT PassOn(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    reinterpret_cast<Item*>(lParam)->hwndItem = hwnd;
    return SendMessage(GetParent(hwnd), message, wParam, lParam);
}

} // namespace

LRESULT PassItemMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM:
        return PassOn<DRAWITEMSTRUCT>(hwnd, message, wParam, lParam);
    case WM_DELETEITEM:
        return PassOn<DELETEITEMSTRUCT>(hwnd, message, wParam, lParam);
    default:
        return PassOn<COMPAREITEMSTRUCT>(hwnd, message, wParam, lParam);
    }
}

} // namespace win::controls
