#pragma once
// The inner workings of the list box, shared by the list box window and the drop-down list of
// the combo box: items, selection, the focus item, scrolling, drawing and input.

#include "platform/controls/ControlSupport.h"
#include "platform/controls/ListControls.h"

#include <string>
#include <vector>

namespace win::controls {

struct ListItem
{
    std::string text; // empty in lists without strings
    ULONG_PTR data = 0;
    bool selected = false;
};

struct ListState
{
    std::vector<ListItem> items;
    int selected = -1; // the single selection, -1 for none
    int caret = -1;    // the item with the focus rectangle, -1 for none
    int top = 0;       // the first visible item
    int itemHeight = 0;
    int columnWidth = 0;  // LB_SETCOLUMNWIDTH's width, 0 until then
    HWND owner = nullptr; // notifications and owner-draw messages go here
    HWND combo = nullptr; // the combo box a drop-down list belongs to
    bool wantsScrollBar = false;
    bool focused = false;
    bool tracking = false; // a mouse drag with the capture
    bool resizing = false; // while the window is cut to whole items
};

ListState* ListStateOf(HWND hwnd);

// The list box's answer to a message (both window procedures end here).
LRESULT ListBoxMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

DWORD ListStyle(HWND hwnd);
bool OwnerDrawn(HWND hwnd);
bool HasStrings(HWND hwnd);
bool MultipleSelection(HWND hwnd);
bool ValidItem(const ListState& s, int index);

// The single selection moves to index (-1: none); answers whether it changed.
bool SetSingle(HWND hwnd, ListState& s, int index);
// Flips an item of a multiple-selection list and tells the owner.
void ToggleItem(HWND hwnd, ListState& s, int index);
void MoveCaret(HWND hwnd, ListState& s, int index);

// Selects the item (single selection), moves the focus item there and keeps it in view;
// LBN_SELCHANGE when asked and the selection changed.
void MoveSelection(HWND hwnd, ListState& s, int index, bool notify);
void NotifyOwner(HWND hwnd, const ListState& s, WORD code);

// Geometry (ListBoxGeometry.cpp): one column, or LBS_MULTICOLUMN columns filled top to bottom.
bool MultiColumn(HWND hwnd);
int RowsPerColumn(HWND hwnd, const ListState& s);
int ColumnWidth(HWND hwnd, const ListState& s);
int VisibleColumns(HWND hwnd, const ListState& s);
// The items that show whole.
int VisibleCount(HWND hwnd, const ListState& s);
void UpdateScrollBar(HWND hwnd, const ListState& s);
// Scrolls so that top is the first visible item (within what the items allow; a multi-column
// list starts at the top of top's column).
void SetTop(HWND hwnd, ListState& s, int top);
// Scrolls a multi-column list sideways by whole columns.
void ScrollColumns(HWND hwnd, ListState& s, int columns);
RECT ItemRect(HWND hwnd, const ListState& s, int index);
// The item under a client point, -1 for none; outside says whether the point lies outside the
// client area or any item (the nearest item is answered then).
int ItemAt(HWND hwnd, const ListState& s, POINT p, bool* outside);
void EnsureVisible(HWND hwnd, ListState& s, int index);

// Items (ListBoxItems.cpp).
LRESULT ItemMessage(HWND hwnd, ListState& s, UINT message, WPARAM wParam, LPARAM lParam);
void ResetItems(HWND hwnd, ListState& s);
LRESULT FindItem(HWND hwnd, const ListState& s, int start, LPARAM key, bool exact);

// Input (ListBoxInput.cpp).
void ListKeyDown(HWND hwnd, ListState& s, int vk);
void ListChar(HWND hwnd, ListState& s, WPARAM ch);
void ListButtonDown(HWND hwnd, ListState& s, UINT message, LPARAM lParam);
void ListDrag(HWND hwnd, ListState& s, LPARAM lParam);
void ListScroll(HWND hwnd, ListState& s, WPARAM wParam);

// Drawing (ListBoxPaint.cpp).
void PaintList(HWND hwnd, HDC hdc, ListState& s);
// Draws one item at once (owner-drawn lists ask their owner with the action) or invalidates it.
void RedrawItem(HWND hwnd, ListState& s, int index, UINT action);
int TextItemHeight(HWND hwnd);

} // namespace win::controls
