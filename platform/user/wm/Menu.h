#pragma once
// Menu objects behind HMENU: a list of items (commands, separators, pop-ups with their own
// menu), and the layout each keeps for drawing and hit testing. Guarded by the window
// manager's state lock.

#include "platform/user/wm/WmState.h"

#include <memory>
#include <string>
#include <vector>

namespace win::wm {

struct MenuItem
{
    UINT type = MFT_STRING; // MFT_ flags
    UINT state = 0;         // MFS_ flags: grayed or disabled, checked, hilite, default
    UINT id = 0;
    HMENU sub = nullptr;
    std::string text;
    ULONG_PTR data = 0;
    HBITMAP bitmap = nullptr;
    RECT rect{};            // pop-up: client coordinates of its window; bar: from the bar's corner
    bool measured = false;
    SIZE size{};

    bool separator() const { return (type & MFT_SEPARATOR) != 0; }
    bool ownerDraw() const { return (type & MFT_OWNERDRAW) != 0; }
    bool disabled() const { return (state & (MF_GRAYED | MF_DISABLED)) != 0; }
    bool grayed() const { return (state & MF_GRAYED) != 0; }
};

struct MenuObject
{
    bool popup = false;
    std::vector<MenuItem> items;
    HWND barOwner = nullptr; // the window whose menu bar this is
    SIZE popupSize{};        // pop-up: the client size its window needs
};

// (locked)
MenuObject* FindMenu(HMENU menu);
HMENU NewMenu(bool popup);
// The menu and index of an item, by command (searching sub-menus) or by position.
bool LocateItem(HMENU menu, UINT item, UINT flags, HMENU& owner, size_t& index);
// The position of the item whose mnemonic ('&' letter) is ch, or -1.
int MnemonicIndex(const MenuObject& m, unsigned char ch);
// A menu of a window's bar changed: its frame is drawn again.
void MenuChanged(HMENU menu);

// Layout (MenuLayout.cpp), no lock held: measures a pop-up's items (WM_MEASUREITEM to owner
// for owner-drawn ones) and stores their rectangles; answers the client size of its window.
SIZE LayoutPopup(HMENU menu, HWND owner);
// Lays out a menu bar for a width; item rectangles are stored relative to the bar's corner.
int LayoutBar(HMENU menu, HWND owner, int width);
// Draws a pop-up's items into its window's client context.
void DrawPopupItems(HMENU menu, HWND owner, HDC dc, const RECT& client, int selected);
int PopupItemAt(HMENU menu, POINT client);
int BarItemAt(HMENU menu, POINT barPoint);
HFONT MenuFont();
// The bar item the menu loop shows selected on this window's bar, -1 for none (MenuTracker.cpp).
int BarSelection(HWND hwnd);

} // namespace win::wm
