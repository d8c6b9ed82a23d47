#pragma once
// One node of the icon list's tree: the owner's key (the list never looks into it), its children
// in order, and whether it is selected or shown opened. Flags: kGlyph (a glyph opens and closes
// it), kAlwaysOpen (opened by SetFlags, the glyph does not close it), kGreyed (grey text, never
// selected), and kHeader (greyed and 8 together: a header row, no glyph column, no mouse reports).

#include "client/room/lists/BlockList.h"
#include "platform/framework/CObject.h"

#include <cstdint>

class CIconListView;

class CIconListItem : public win::CObject
{
public:
    static constexpr int kGlyph = 1, kAlwaysOpen = 2, kGreyed = 4, kHeader = 12;

    // Made and freed by the view alone, which frees the children first.
    CIconListItem(CIconListView* owner, CIconListItem* parentItem, uintptr_t itemKey);
    ~CIconListItem() override = default;
    CIconListItem(const CIconListItem&) = delete;
    CIconListItem& operator=(const CIconListItem&) = delete;

    // Without kGlyph the item is closed; with kAlwaysOpen it is opened.
    void SetFlags(int newFlags);
    bool IsHeader() const { return (flags & kHeader) == kHeader; }
    bool IsGreyed() const { return (flags & kGreyed) != 0; }

    // The small fields lie together, so that an item of a room of thousands is one small
    // allocation.
    CIconListView* view;
    CIconListItem* parent;
    uintptr_t key; // pointer-sized, so an owner may keep a pointer in it
    // Plain pointers in blocks: putting one in among thousands of siblings moves part of one
    // block of pointers.
    BlockList<CIconListItem*> children;
    // The children's sort hints (CIconListView::SortHint), in the children's order: a new
    // sibling's place is narrowed down among these before any key is compared.
    BlockList<uint64_t> childHints;
    // The children's keys, in the children's order: the search compares a new sibling with its
    // neighbours' keys without reading their items, which lie all over a room of thousands.
    BlockList<uintptr_t> childKeys;
    uint64_t sortHint = 0; // this item's, as it stands among its siblings' hints
    // The block of the view's rows that holds this item's row (IconListRows), kept by the rows.
    uint32_t rowBlock = UINT32_MAX;
    int level;
    int selected = 0;
    int open = 0;
    int flags = 0;
};

// The view's rows keep which of their blocks holds each item, so that an item's row is found
// without searching thousands of rows.
struct IconListRowPlaces
{
    static constexpr bool kKept = true;
    static void Keep(CIconListItem* item, uint32_t block) { item->rowBlock = block; }
};
using IconListRows = BlockList<CIconListItem*, 512, IconListRowPlaces>;
