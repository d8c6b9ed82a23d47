#pragma once
// The tree-list engine without its windows: the item tree that mirrors a node tree, the rows
// shown (a visible-row filter over the open items), the current row and the marks, and the
// vertical scroll place. The view and its list window hold one and draw from it; what is
// particular to a kind of list comes through the hooks, whose defaults show every node in
// insertion order and keep items closed.

#include "buddylist/list/CTreeListItem.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CBuddyNode;

class CTreeListModel
{
public:
    CTreeListModel();
    virtual ~CTreeListModel();
    CTreeListModel(const CTreeListModel&) = delete;
    CTreeListModel& operator=(const CTreeListModel&) = delete;

    // The node's item goes under the item of the node's parent (else under the root), among its
    // siblings where CompareForInsert puts it. Answers the item.
    CTreeListItem* AddItem(CBuddyNode& node, bool rebuild, bool open);
    // The node's item and its children go; nothing when the node has no item.
    void RemoveItem(const CBuddyNode& node, bool rebuild);
    void DeleteAllItems(bool rebuild);
    // The rows again: depth first, every item IsVisible accepts, only into open items.
    void Rebuild();
    // The node's state changed (a person came online, say): its row alone is drawn again, or it
    // comes or goes with the rows under it as IsVisible now says; the other rows stay as they are.
    // The same rows as Rebuild, at the cost of the node's siblings rather than of the whole tree.
    void NodeChanged(const CBuddyNode& node);
    // Between these, NodeChanged only notes that rows changed; the end makes them once.
    void BeginChanges() { m_inChanges = true; }
    void EndChanges();

    const CTreeListItem& GetRoot() const { return *m_root; }
    CTreeListItem* FindItem(const CBuddyNode* node) const;
    int GetItemCount() const { return static_cast<int>(m_rows.size()); }
    // Null out of range.
    CTreeListItem* GetItem(int index) const;
    // The item's row, -1 when it is not shown.
    int IndexOf(const CTreeListItem* item) const;

    int GetCurSel() const { return m_currentRow; }
    // The row becomes the only current one and the marks go, unless OnSelChange refuses; an
    // index out of range clears the current row. Answers the row current before.
    int SetCurSel(int index, bool scroll);
    // Ctrl with a click: the current row joins the marks and the clicked row toggles its own
    // mark; the only mark stays (answers -1). Otherwise answers the row current before.
    int ToggleMark(int index);
    // Shift with a click: every row from the current one to the clicked one is marked.
    void MarkRange(int index);
    const std::vector<CTreeListItem*>& GetMarked() const { return m_marked; }
    // The keyboard's previous and next row; false at either end.
    bool SelectPrevious();
    bool SelectNext();
    // A click on a row's expand icon.
    void ToggleOpen(int index);

    // The list window's mouse, in rows (-1: none) and the window's pixels. A press on a row's
    // expand icon opens or closes it; any other press captures the mouse, and the release then
    // ends in a click, a drop on a row or, over another window, a drop outside.
    void ButtonDown(int row, int x, int y, bool ctrl, bool shift, bool onExpandIcon);
    void PointerMoved(int row, int x, int y);
    // Over another window; dropTarget: the frame takes drops there.
    void PointerMovedOutside(int x, int y, bool dropTarget);
    void ButtonUp(int row, int x, int y, bool ctrl, bool shift);
    void ButtonUpOutside(bool dropTarget);
    void DoubleClick(int row);
    void RightButtonDown(int row, int x, int y);
    bool IsCaptured() const { return m_captured; }
    int GetPressedRow() const { return m_pressedRow; }
    // The point a text dropped from another program names its person with: what follows "to:".
    void TextDropped(const std::string& text);

    // The row under the pointer while something is dragged; -1 none.
    int GetDropAnchor() const { return m_dropAnchor; }
    void SetDropAnchor(int index) { m_dropAnchor = index; }

    // Vertical scrolling: rows are the unit.
    void SetRowsThatFit(int rows);
    int GetRowsThatFit() const { return m_rowsThatFit; }
    int GetFirstRow() const { return m_firstRow; }
    void SetFirstRow(int row);
    // Rows less the rows that fit; 0 when all fit.
    int GetVerticalRange() const;

protected:
    virtual void ItemAdded(CTreeListItem& /*item*/) {}
    virtual bool IsChildOf(const CBuddyNode& /*node*/, const CBuddyNode* /*parent*/) const { return false; }
    // Negative: the new node goes before the existing sibling; 0: right after it; positive:
    // look further (the end when no sibling takes it).
    virtual int CompareForInsert(const CBuddyNode& /*node*/, const CBuddyNode& /*existing*/) const
    {
        return 1;
    }
    // False when CompareForInsert looks further for every child of parent: the new item then goes
    // to the end without a walk of the siblings.
    virtual bool MayInsertAmong(const CTreeListItem& /*parent*/) const { return true; }
    virtual void ItemRemoved(const CBuddyNode& /*node*/) {}
    virtual bool IsVisible(const CBuddyNode& /*node*/) const { return true; }
    virtual void SyncOpenState(CTreeListItem& /*item*/) {}
    // False keeps the current row.
    virtual bool OnSelChange(int /*index*/) { return true; }
    virtual void Expand(CTreeListItem& /*item*/) {}
    virtual void Collapse(CTreeListItem& /*item*/) {}
    virtual void OnItemPressed(int /*row*/, int /*x*/, int /*y*/) {}
    virtual void OnDropOnItem(int /*row*/) {}
    virtual void OnClick(int /*row*/) {}
    virtual void OnDragOver(int /*x*/, int /*y*/) {}
    virtual void SetDragCursor(int /*x*/, int /*y*/, bool /*overDropTarget*/) {}
    virtual void OnDropOutside() {}
    virtual void OnTextDrop(const std::string& /*text*/) {}
    virtual void OnItemDblClk(int /*row*/) {}
    virtual void OnItemRButtonDown(int /*row*/, int /*x*/, int /*y*/) {}
    // The windows repaint; the model only says what changed.
    virtual void RowsChanged() {}
    virtual void RowChanged(int /*index*/) {}

private:
    CTreeListItem* FindParentItem(const CBuddyNode& node) const;
    void AppendRows(const CTreeListItem& item);
    void AppendRowsOf(const CTreeListItem& item, std::vector<CTreeListItem*>& rows) const;
    // Whether the item has a row: it and every item above it visible, those above it open.
    bool IsShown(const CTreeListItem& item) const;
    // The rows the item takes when shown: itself and, when open, what is shown under it.
    size_t RowsOf(const CTreeListItem& item) const;
    // Where a row for the item (not shown now) goes.
    size_t RowPlaceFor(const CTreeListItem& item) const;
    // The current row found again from the items' flags (the last current or marked row) unless
    // it is known, then the scroll place kept in range and the windows told.
    void RowsReplaced(bool currentKnown);
    void Forget(const CTreeListItem& item);
    void ClearCurrentAndMarks();
    void Mark(CTreeListItem& item);
    void ScrollTo(int index);

    std::unique_ptr<CTreeListItem> m_root;
    std::unordered_map<const CBuddyNode*, CTreeListItem*> m_items;
    // The items that can hold children, in the order they came.
    std::vector<CTreeListItem*> m_expandable;
    std::vector<CTreeListItem*> m_rows;
    std::vector<CTreeListItem*> m_marked;
    int m_currentRow = -1;
    int m_dropAnchor = -1;
    int m_firstRow = 0;
    int m_rowsThatFit = 0;
    int m_pressedRow = -1;
    bool m_captured = false;
    bool m_inChanges = false;
    bool m_changesOwed = false;
};
