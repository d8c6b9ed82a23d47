#pragma once
// One item of a tab row: a rectangle in the row's client coordinates standing for a command.
// The text tabs and the picture buttons derive from it.

#include "platform/framework/CDC.h"
#include "platform/framework/CRect.h"

#include <string>

class CTabItem
{
public:
    CTabItem() = default;
    virtual ~CTabItem() = default;
    CTabItem(const CTabItem&) = delete;
    CTabItem& operator=(const CTabItem&) = delete;

    // Moves left and right by dx and takes the new index.
    virtual void MoveBy(int dx, int newIndex);
    virtual win::BOOL HitTest(int x, int y) const;
    // Draws nothing here.
    virtual void Draw(win::CDC* dc);
    virtual win::BOOL UsesLinkCursor() const;
    // Where the item's tooltip stands, in client coordinates: just below its left corner.
    virtual void GetTipPoint(win::CPoint& point) const;

    win::CRect rect;
    win::UINT commandId = 0; // also the item's key for lookups
    int index = 0;
    std::string tipText; // empty for none
    win::LONG data = 0;  // the owner's
};
