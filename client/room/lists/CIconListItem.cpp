/*
 * Sets an item's depth from its parent and keeps its open state in step with its flags.
 */
#include "client/room/lists/CIconListItem.h"

CIconListItem::CIconListItem(CIconListView* owner, CIconListItem* parentItem, uintptr_t itemKey)
    : view(owner), parent(parentItem), key(itemKey), level(parentItem ? parentItem->level + 1 : 0)
{
}

void CIconListItem::SetFlags(int newFlags)
{
    flags = newFlags;
    if (!(flags & kGlyph))
        open = 0;
    // Tested last, so kAlwaysOpen wins even without kGlyph.
    if (flags & kAlwaysOpen)
        open = 1;
}
