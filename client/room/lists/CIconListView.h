#pragma once
// The owner of an icon list: it holds the tree of items (only what is shown: the owner adds an
// item's children when it is opened and removes them when it is closed), the rows flattened from
// it and the list window, and carries the virtual operations owners fill in. The view itself
// creates no window.
//
//     class CPeopleTree : public CIconListView
//     {
//         void OnItemAdded(CIconListItem* item) override { item->SetFlags(CIconListItem::kGlyph); }
//         void DrawRow(win::HDC dc, win::RECT& text, CIconListItem* item) override { ...; text.left = text.right; }
//     };
//     tree.Create(dialog, IDC_PLACEHOLDER, TRUE, 0);
//     tree.list.SetGlyphBitmap(278);
//     tree.AddItem(groupKey, TRUE);

#include "client/room/lists/CIconListItem.h"
#include "client/room/lists/CIconListWnd.h"
#include "client/room/lists/KeyIndex.h"
#include "client/room/lists/SlotPool.h"

#include <memory>
#include <optional>
#include <vector>

class CIconListView : public win::CWnd
{
public:
    CIconListView();
    // Clears the tree; only the view's own OnItemRemoved runs then, so owners that must see the
    // removals clear the tree themselves first.
    ~CIconListView() override;

    // ---- The owner's operations ------------------------------------------------------------
    // Sets the new item's flags.
    virtual void OnItemAdded(CIconListItem* item);
    // Non-zero when the item with candidateKey is the parent of key.
    virtual int IsParentKey(uintptr_t key, uintptr_t candidateKey);
    // For owners whose IsParentKey holds for the items of one key alone: that key, 0 when it holds
    // for none (the item goes under the root). The parent is then looked up by that key instead
    // of IsParentKey being asked of every item in order. The default, none, asks every item.
    virtual std::optional<uintptr_t> ParentKeyOf(uintptr_t key);
    // Mode 1: below 1 when key1 goes before key2 or ties with it; mode 0: 0 when both name one item.
    // Siblings stay in this order: a new item's place among them is found by halving.
    virtual int CompareKeys(uintptr_t key1, uintptr_t key2, int mode);
    // A summary of the key's order for the search among siblings: a smaller hint than another
    // key's means CompareKeys (mode 1) puts this key strictly before that one; equal hints say
    // nothing. Taken when the item is added. The default, 0 for every key, leaves every
    // comparison to CompareKeys.
    virtual uint64_t SortHint(uintptr_t key);
    // The two siblings' keys (0 for none) the search is about to compare a new key with, the
    // neighbours of its hint where no sibling shares it: an owner whose keys lead to memory
    // elsewhere may start fetching both at once instead of waiting for each in turn. The default
    // does nothing.
    virtual void WillCompareKeys(uintptr_t before, uintptr_t after);
    // True when mode 0 answers 0 only for one and the same key: FindItem then looks the key up
    // instead of asking CompareKeys of every item.
    virtual bool KeysNameItemsAlone() const { return false; }
    virtual void OnItemRemoved(uintptr_t key);
    virtual void OnItemVisit(CIconListItem* item);
    // Nothing in the list calls it.
    virtual void OnRowHover(win::HDC dc, const win::RECT& text, CIconListItem* item, int x, int y);
    // Draws the row's icon and text in text; an owner that draws the whole row empties it
    // (text.left = text.right) so the list adds nothing.
    virtual void DrawRow(win::HDC dc, win::RECT& text, CIconListItem* item);
    // 0 refuses a selection.
    virtual int OnSelectionChanged(int row);
    virtual void OnExpand(CIconListItem* item);
    virtual void OnCollapse(CIconListItem* item);
    // Mouse reports with the mouse position in screen coordinates.
    virtual void OnClick(CIconListItem* item, int x, int y);
    virtual void OnDoubleClick(CIconListItem* item, int x, int y);
    virtual void OnRightClick(CIconListItem* item, int x, int y);
    virtual void OnRightDoubleClick(CIconListItem* item, int x, int y);

    // ---- Use ---------------------------------------------------------------------------------
    using win::CWnd::Create;
    // With usePlaceholder the list takes that control's rectangle and destroys it; otherwise it
    // starts at (0, 0, 10, 10). 0 when the list window cannot be made.
    int Create(win::CWnd* parentWnd, int placeholderId, win::BOOL usePlaceholder, int cursorId);
    CIconListItem* AddItem(uintptr_t key, win::BOOL rebuild);
    void RemoveItem(CIconListItem* item, win::BOOL rebuild);
    void RemoveByKey(uintptr_t key, win::BOOL rebuild);
    void ClearChildren(CIconListItem* item, win::BOOL rebuild);
    void Clear(win::BOOL rebuild);
    void Rebuild();
    CIconListItem* FindItem(uintptr_t key);
    // The row's key; 0 outside the rows.
    uintptr_t GetItemData(int row) const;
    // OnItemVisit for every item, children before their parent.
    void VisitAll();

    CIconListItem* GetRoot() const { return root.get(); }
    const IconListRows& GetRows() const { return rows; }

    std::unique_ptr<CIconListItem> root;
    // In blocks, as the children are: a row put in among thousands moves part of one block.
    IconListRows rows;
    win::CWnd* parentWindow = nullptr;
    CIconListWnd list;

private:
    // With wholeTree the items are not taken out of the key map one by one: the caller empties it.
    void RemoveChildren(CIconListItem* item, bool wholeTree);
    // The parent AddItem puts the key under: the first item, an item before its children, that
    // IsParentKey names; the root when none does.
    CIconListItem* ParentFor(uintptr_t key);
    // Where the key goes among the parent's children: before the first one CompareKeys (mode 1)
    // answers below 1 for, found by halving over the hints and then over the keys they do not
    // tell apart.
    size_t SiblingPlace(const CIconListItem* parent, uintptr_t key, uint64_t hint);
    void Unlink(CIconListItem* item);
    void DropRemovedRows();
    void DropAllRows();
    // The item's rows (itself and every item under it) put in place among rows that are
    // otherwise up to date; siblingIndex is its place among its parent's children.
    void InsertRowsOf(CIconListItem* item, size_t siblingIndex);
    // The item's row, found in the block of rows that holds it; rows.size() when it has none.
    size_t RowOf(const CIconListItem* item) const;
    void ForgetKey(const CIconListItem* item);
    CIconListItem* NewItem(CIconListItem* parent, uintptr_t key);
    void FreeItem(CIconListItem* item);

    // Every item but the root, each destroyed by the view before the pool goes.
    SlotPool<sizeof(CIconListItem), alignof(CIconListItem)> m_itemSlots;
    std::vector<const CIconListItem*> m_removed; // freed since the rows were last made
    KeyIndex<CIconListItem> m_byKey; // every item by its key
    bool m_rowsBehind = false; // items added since the rows were last made
};
