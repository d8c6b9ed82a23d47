#pragma once
// The combo box's state and what its window, its edit box and its drop-down list share.

#include "platform/controls/ListBoxModel.h"

#include <string>

namespace win::controls {

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

struct ComboState
{
    HWND list = nullptr;
    HWND edit = nullptr;
    int fieldHeight = 0;
    int listHeight = 0;
    int shownSelection = -1; // the item the field shows
    int openSelection = -1;  // the selection when the list dropped; Escape goes back to it
    std::string openText;    // the edit box's text then
    bool listScrollBar = false;
    bool dropped = false;
    bool extendedUI = false;
    bool settingText = false; // our own changes of the edit box are not the user's edits
    bool focused = false;
    bool scrolling = false;  // the list's scroll bar has the mouse
    bool ownerDrawn = false; // CBS_OWNERDRAWFIXED: the parent measures and draws the items
};

ComboState* ComboStateOf(HWND hwnd);
// A message to the drop-down list, which holds the items and the selection.
LRESULT ToList(const ComboState& s, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
std::string ItemText(const ComboState& s, int index);
// Sets the edit box's text without reporting it as the user's edit.
void SetEditText(ComboState& s, const std::string& text);
// The field follows the list's selection: the edit box takes the item's text, all selected.
void ShowSelection(HWND hwnd, ComboState& s);

// Owner drawing (ComboBoxOwnerDraw.cpp).
// Asks the parent for the height of the field (itemID -1) or of the list's items (itemID 0).
int MeasureComboItem(HWND hwnd, int itemID, int height);
// Asks the parent to draw the selection field in the rectangle.
void DrawOwnerField(HWND hwnd, HDC hdc, const ComboState& s, const RECT& field);
// WM_DRAWITEM, WM_DELETEITEM and WM_COMPAREITEM from the list go on to the parent.
LRESULT PassItemMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The drop-down (ComboBoxDropDown.cpp).
void Drop(HWND hwnd, ComboState& s);
// Closes the list: chosen keeps its selection (CBN_SELENDOK), otherwise the selection and the
// text from before it dropped come back (CBN_SELENDCANCEL). A choice made with the mouse is
// reported as a selection change once the list is closed.
void CloseUp(HWND hwnd, ComboState& s, bool chosen);
// Opens a closed list, closes an open one keeping its choice.
void ToggleDropDown(HWND hwnd, ComboState& s);
// Keys of the combo box, whether they reach it or its edit box; answers whether it took them.
bool ComboKey(HWND hwnd, ComboState& s, UINT message, int vk);
// While the list is open, Enter and Escape belong to it, not to the dialog.
LRESULT DialogCode(const ComboState& s, LPARAM lParam);
// The edit box of a drop-down combo box hands the combo box its keys.
LRESULT ComboEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win::controls
