#pragma once
// The buddy rules over the tree-list engine: groups open and close with their nodes, offline
// persons drop out while only online ones are listed, and new items go right after the current
// row's or the drop anchor's sibling.

#include "buddylist/list/CTreeListModel.h"

class IBuddyListOwner;

class CBuddyListModel : public CTreeListModel
{
public:
    // A drag shows its cursor once the pointer has moved this far across and down.
    static constexpr int DragDistance = 4;

    explicit CBuddyListModel(IBuddyListOwner& owner) : m_owner(owner) {}

    bool IsDragCursorShown() const { return m_dragCursor; }

protected:
    void ItemAdded(CTreeListItem& item) override;
    bool IsChildOf(const CBuddyNode& node, const CBuddyNode* parent) const override;
    int CompareForInsert(const CBuddyNode& node, const CBuddyNode& existing) const override;
    bool MayInsertAmong(const CTreeListItem& parent) const override;
    bool IsVisible(const CBuddyNode& node) const override;
    void SyncOpenState(CTreeListItem& item) override;
    bool OnSelChange(int index) override;
    void Expand(CTreeListItem& item) override;
    void Collapse(CTreeListItem& item) override;
    void OnItemPressed(int row, int x, int y) override;
    void OnDragOver(int x, int y) override;
    void SetDragCursor(int x, int y, bool overDropTarget) override;
    void OnDropOnItem(int pressedRow) override;
    void OnClick(int row) override;
    void OnDropOutside() override;
    void OnTextDrop(const std::string& text) override;
    void OnItemDblClk(int row) override;
    void OnItemRButtonDown(int row, int x, int y) override;
    virtual void MoveDraggedNode(CBuddyNode& dragged, CBuddyNode& target);

private:
    void SetGroupOpen(CTreeListItem& item, bool open);

    IBuddyListOwner& m_owner;
    // The node, not its row: a presence change may rebuild the rows while the button is down.
    CBuddyNode* m_dragged = nullptr;
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_dragCursor = false;
};
