/*
 * Thin wrappers over the menu calls that find existing items by command id, so an edit does not
 * depend on an item's position or on what was removed before it.
 */
#include "client/room/avatars/MenuItemEdits.h"

#include "platform/framework/CMenu.h"
#include "platform/framework/CWinApp.h"
#include "platform/user/wm/WinUserWm.h"

void SetItemText(win::CMenu& menu, win::UINT id, const std::string& text)
{
    // The id is passed twice: first to find the item, then as its new id, so that it keeps its
    // command.
    menu.ModifyMenu(id, win::MF_BYCOMMAND | win::MF_STRING, id, text.c_str());
}

void GreyItem(win::CMenu& menu, win::UINT id, bool grey)
{
    menu.EnableMenuItem(id, win::MF_BYCOMMAND | (grey ? win::MF_GRAYED : win::MF_ENABLED));
}

void CheckItem(win::CMenu& menu, win::UINT id, bool check)
{
    menu.CheckMenuItem(id, win::MF_BYCOMMAND | (check ? win::MF_CHECKED : win::MF_UNCHECKED));
}

void RemoveItem(win::CMenu& menu, win::UINT id)
{
    menu.DeleteMenu(id, win::MF_BYCOMMAND);
}

void AppendItem(win::CMenu& menu, win::UINT id, const std::string& text, bool grey)
{
    menu.AppendMenu(win::MF_STRING | (grey ? win::MF_GRAYED : win::MF_ENABLED), id, text.c_str());
}

void AppendSeparator(win::CMenu& menu)
{
    // A separator gets no command id, so the edits by id cannot reach it afterwards.
    menu.AppendMenu(win::MF_SEPARATOR);
}

std::string ResourceText(win::UINT id)
{
    return win::AfxLoadString(id);
}
