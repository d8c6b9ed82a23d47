#pragma once
// A context menu of the resource library: the loaded menu, which its owner frees, and its first
// sub-menu, the one shown.

#include "platform/base/WinTypes.h"

struct ResourcePopup
{
    win::HMENU menu = nullptr;
    win::HMENU popup = nullptr;
};

// Both null when the menu or its sub-menu is missing (nothing is left to free then).
ResourcePopup LoadResourcePopup(win::UINT menuId);
