#pragma once
// The buddy rules over the tree-list engine: groups open and close with their nodes, offline
// persons drop out while only online ones are listed, and new items go right after the current
// row's or the drop anchor's sibling.

#include "buddylist/list/CTreeListModel.h"

class IBuddyListOwner;

class CBuddyListModel : public CTreeListModel
{
public:
    explicit CBuddyListModel(IBuddyListOwner& owner) : m_owner(owner) {}

protected:
    void ItemAdded(CTreeListItem& item) override;
    bool IsChildOf(const CBuddyNode& node, const CBuddyNode* parent) const override;
    int CompareForInsert(const CBuddyNode& node, const CBuddyNode& existing) const override;
    bool IsVisible(const CBuddyNode& node) const override;
    void SyncOpenState(CTreeListItem& item) override;
    bool OnSelChange(int index) override;
    void Expand(CTreeListItem& item) override;
    void Collapse(CTreeListItem& item) override;

private:
    void SetGroupOpen(CTreeListItem& item, bool open);

    IBuddyListOwner& m_owner;
};
