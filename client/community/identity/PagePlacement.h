#pragma once
// The rectangle the identity sheet gives a page beside its avatar panel: the page takes it again
// whenever it becomes active, since the sheet would otherwise lay it out under its tab row.

#include "platform/base/WinTypes.h"

class PagePlacement
{
public:
    void SetPlacement(const win::RECT& rect) { m_placement = rect; m_placed = true; }
    // Moves the page's window to the rectangle, once one is given.
    void ApplyPlacement(win::HWND page) const;

private:
    win::RECT m_placement{};
    bool m_placed = false;
};
