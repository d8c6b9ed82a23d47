// Drawing of the list box: the background the owner chooses, text items with the selection in
// the highlight colours and a focus rectangle, or owner-drawn items through WM_DRAWITEM.

#include "platform/controls/ListBoxModel.h"

#include <algorithm>

namespace win::controls {
namespace {

// Past the whole items: the part of one more row, or of one more column.
int LastShown(HWND hwnd, const ListState& s)
{
    int more = MultiColumn(hwnd) ? RowsPerColumn(hwnd, s) : 1;
    return std::min(int(s.items.size()), s.top + VisibleCount(hwnd, s) + more);
}

bool Shown(HWND hwnd, const ListState& s, int index)
{
    return index >= 0 && index >= s.top && index < LastShown(hwnd, s) && IsWindowVisible(hwnd);
}

// The colours come from the owner of a plain list box, from the combo box's parent for a
// drop-down list.
HBRUSH Colours(HWND hwnd, const ListState& s, HDC hdc)
{
    return WindowColours(hwnd, hdc, WM_CTLCOLORLISTBOX, s.combo ? GetParent(s.combo) : s.owner);
}

UINT ItemState(HWND hwnd, const ListState& s, int index)
{
    UINT state = 0;
    if (s.items[size_t(index)].selected)
        state |= ODS_SELECTED;
    if (s.focused && s.caret == index)
        state |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        state |= ODS_DISABLED;
    return state;
}

void AskOwner(HWND hwnd, const ListState& s, HDC hdc, int index, UINT action)
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = s.combo ? ODT_COMBOBOX : ODT_LISTBOX;
    dis.CtlID = UINT(GetDlgCtrlID(s.combo ? s.combo : hwnd));
    dis.itemID = UINT(index);
    dis.itemAction = action;
    dis.itemState = ItemState(hwnd, s, index);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = ItemRect(hwnd, s, index);
    dis.itemData = s.items[size_t(index)].data;
    SendMessage(s.owner, WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

void DrawTextItem(HWND hwnd, const ListState& s, HDC hdc, int index, HBRUSH background)
{
    RECT rc = ItemRect(hwnd, s, index);
    const ListItem& item = s.items[size_t(index)];
    COLORREF normalText = GetTextColor(hdc);
    if (item.selected) {
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        FillRect(hdc, &rc, background);
        if (!IsWindowEnabled(hwnd))
            SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(hdc, TRANSPARENT);
    // Clipped: in a multi-column list a long text would run into the next column.
    ExtTextOut(hdc, rc.left + 2, rc.top, ETO_CLIPPED, &rc, item.text.c_str(), UINT(item.text.size()),
               nullptr);
    SetTextColor(hdc, normalText);
    if (s.focused && s.caret == index)
        DrawFocusRect(hdc, &rc);
}

} // namespace

int TextItemHeight(HWND hwnd)
{
    TEXTMETRIC tm = ControlFontMetrics(hwnd);
    return tm.tmHeight > 0 ? int(tm.tmHeight) : 13;
}

void PaintList(HWND hwnd, HDC hdc, ListState& s)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    HGDIOBJ oldFont = SelectControlFont(hwnd, hdc);
    HBRUSH background = Colours(hwnd, s, hdc);
    FillRect(hdc, &rc, background);
    int last = LastShown(hwnd, s);
    for (int i = s.top; i < last; ++i) {
        if (OwnerDrawn(hwnd))
            AskOwner(hwnd, s, hdc, i, ODA_DRAWENTIRE);
        else
            DrawTextItem(hwnd, s, hdc, i, background);
    }
    SelectObject(hdc, oldFont);
}

void RedrawItem(HWND hwnd, ListState& s, int index, UINT action)
{
    if (!Shown(hwnd, s, index))
        return;
    if (!OwnerDrawn(hwnd)) {
        RECT rc = ItemRect(hwnd, s, index);
        InvalidateRect(hwnd, &rc, TRUE);
        return;
    }
    HDC hdc = GetDC(hwnd);
    HGDIOBJ oldFont = SelectControlFont(hwnd, hdc);
    Colours(hwnd, s, hdc);
    AskOwner(hwnd, s, hdc, index, action);
    SelectObject(hdc, oldFont);
    ReleaseDC(hwnd, hdc);
}

} // namespace win::controls
