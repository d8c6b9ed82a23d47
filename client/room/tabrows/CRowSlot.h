#pragma once
// One place of a row bar: the row shown there, and the ring of alternative rows that take turns
// in it (a single row links to itself). The bar owns every slot of its rings.

#include "platform/user/core/WinUser.h"

struct CRowSlot
{
    win::HWND window = nullptr; // the row window
    CRowSlot* previous = this;
    CRowSlot* next = this;
    int separatorX = 0; // x of the separator drawn after this place; 0 for none
    bool rightAligned = false;
};
