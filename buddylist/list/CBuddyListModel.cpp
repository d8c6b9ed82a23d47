#include "buddylist/list/CBuddyListModel.h"

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/list/IBuddyListOwner.h"

void CBuddyListModel::ItemAdded(CTreeListItem& item)
{
    if (item.GetNode()->GetType() == 1)
        item.SetFlags(item.GetFlags() | CTreeListItem::Expandable);
}

bool CBuddyListModel::IsChildOf(const CBuddyNode& node, const CBuddyNode* parent) const
{
    return node.GetParent() == parent;
}

int CBuddyListModel::CompareForInsert(const CBuddyNode& /*node*/, const CBuddyNode& existing) const
{
    for (int row : {GetCurSel(), GetDropAnchor()})
        if (CTreeListItem* item = GetItem(row); item && item->GetNode() == &existing)
            return 0;
    return 1;
}

bool CBuddyListModel::IsVisible(const CBuddyNode& node) const
{
    return node.GetType() == 1 || node.IsOnline() || m_owner.IsShowAll();
}

void CBuddyListModel::SyncOpenState(CTreeListItem& item)
{
    item.SetOpen(item.GetNode()->IsOpen());
}

bool CBuddyListModel::OnSelChange(int index)
{
    CTreeListItem* item = GetItem(index);
    m_owner.SelectionChanged(item ? item->GetNode() : nullptr, /*showName=*/true);
    return true;
}

void CBuddyListModel::SetGroupOpen(CTreeListItem& item, bool open)
{
    item.GetNode()->SetOpen(open);
    item.SetOpen(open);
    Rebuild();
    SetCurSel(IndexOf(&item), /*scroll=*/false);
}

void CBuddyListModel::Expand(CTreeListItem& item)
{
    if (item.GetNode()->GetType() == 1)
        SetGroupOpen(item, true);
}

void CBuddyListModel::Collapse(CTreeListItem& item)
{
    if (item.GetNode()->GetType() == 1)
        SetGroupOpen(item, false);
}
