/*
 * Fills in the hooks that CTreeListModel calls while it inserts items, filters rows and tracks the
 * mouse, and passes the user's actions on to IBuddyListOwner. Nodes of type 1 are handled as
 * groups, others as persons. A press stores the dragged node and the press point, and later moves
 * are measured from that point. OnClick, OnDropOnItem and OnDropOutside each end the drag by
 * clearing the node and the cursor flag.
 */
#include "buddylist/list/CBuddyListModel.h"

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/list/IBuddyListOwner.h"

#include <cstdlib>
#include <vector>

void CBuddyListModel::ItemAdded(CTreeListItem& item)
{
    if (item.GetNode()->GetType() == 1)
        item.SetFlags(item.GetFlags() | CTreeListItem::Expandable);
}

bool CBuddyListModel::IsChildOf(const CBuddyNode& node, const CBuddyNode* parent) const
{
    return node.GetParent() == parent;
}

// Zero makes AddItem insert right after `existing`, one lets it look further. With siblings A, B,
// C and B current, the new item lands before C.
int CBuddyListModel::CompareForInsert(const CBuddyNode& /*node*/, const CBuddyNode& existing) const
{
    for (int row : {GetCurSel(), GetDropAnchor()})
        if (CTreeListItem* item = GetItem(row); item && item->GetNode() == &existing)
            return 0;
    return 1;
}

// False spares AddItem the walk over the siblings: none of them could compare as 0, so the item is
// simply appended.
bool CBuddyListModel::MayInsertAmong(const CTreeListItem& parent) const
{
    // Only the current row's or the drop anchor's item takes a new sibling after it.
    for (int row : {GetCurSel(), GetDropAnchor()})
        if (CTreeListItem* item = GetItem(row); item && item->GetParent() == &parent)
            return true;
    return false;
}

bool CBuddyListModel::IsVisible(const CBuddyNode& node) const
{
    return node.GetType() == 1 || node.IsOnline() || m_owner.IsShowAll();
}

void CBuddyListModel::SyncOpenState(CTreeListItem& item)
{
    item.SetOpen(item.GetNode()->IsOpen());
}

// Never refuses a change. RowsReplaced also calls it, so the owner hears of the selection after a
// rebuild too, with a null node for row -1.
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
    // The index is looked up after this, because SetCurSel works on the new rows.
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

void CBuddyListModel::OnItemPressed(int row, int x, int y)
{
    // Selecting a marked row would clear the marks, and OnDropOutside needs them to offer several
    // persons at once.
    if (!GetItem(row)->IsMarked())
        SetCurSel(row, /*scroll=*/false);
    CTreeListItem* current = GetItem(GetCurSel());
    m_dragged = current ? current->GetNode() : nullptr;
    m_pressX = x;
    m_pressY = y;
}

void CBuddyListModel::OnDragOver(int x, int y)
{
    if (!m_dragged || m_dragged->GetType() == 1)
        return;
    // Both distances must be reached: a move of 10 across and 2 down shows no cursor, 4 and 4
    // does.
    m_dragCursor = GetItem(GetDropAnchor()) && std::abs(x - m_pressX) >= DragDistance &&
                   std::abs(y - m_pressY) >= DragDistance;
}

void CBuddyListModel::SetDragCursor(int /*x*/, int /*y*/, bool overDropTarget)
{
    m_dragCursor = overDropTarget;
}

void CBuddyListModel::OnDropOnItem(int /*pressedRow*/)
{
    CBuddyNode* dragged = m_dragged;
    // The lookup goes by address alone, so a node removed during the drag gives null without being
    // read.
    CTreeListItem* draggedItem = FindItem(dragged);
    CTreeListItem* target = GetItem(GetDropAnchor());
    m_dragged = nullptr;
    m_dragCursor = false;
    if (!draggedItem || !target)
        return;
    // The dragged row leaves the rows when it is re-inserted: an anchor below it moves up.
    int draggedRow = IndexOf(draggedItem);
    // Dragging row 2 onto row 5 leaves the anchor at 4; `target` was fetched before and stays the
    // same item.
    if (draggedRow >= 0 && draggedRow < GetDropAnchor())
        SetDropAnchor(GetDropAnchor() - 1);
    MoveDraggedNode(*dragged, *target->GetNode());
}

void CBuddyListModel::MoveDraggedNode(CBuddyNode& dragged, CBuddyNode& target)
{
    if (dragged.GetType() == 1)
        return;
    m_owner.MovePerson(dragged, target);
    m_dragCursor = false;
}

void CBuddyListModel::OnClick(int /*row*/)
{
    m_dragged = nullptr;
    m_dragCursor = false;
    m_owner.Clicked();
}

void CBuddyListModel::OnDropOutside()
{
    std::vector<CBuddyNode*> offered;
    for (CTreeListItem* item : GetMarked())
        offered.push_back(item->GetNode());
    if (offered.empty())
        if (CTreeListItem* current = GetItem(GetCurSel()))
            offered.push_back(current->GetNode());
    bool taken = false;
    for (CBuddyNode* node : offered) {
        if (node->GetType() != 1) {
            // The call stands left of the `||` so that each person is offered, even after one was
            // taken.
            taken = m_owner.DropPerson(*node) || taken;
            continue;
        }
        // Walks the node's children rather than the rows, so a closed group offers its persons as
        // well.
        for (CBuddyNode* person = node->GetFirstChild(); person; person = node->GetNextChild(person))
            taken = m_owner.DropPerson(*person) || taken;
    }
    m_dragged = nullptr;
    m_dragCursor = false;
    if (!taken)
        m_owner.ShowNobodyInvited();
}

void CBuddyListModel::OnTextDrop(const std::string& text)
{
    m_owner.AddDroppedPerson(text);
}

void CBuddyListModel::OnItemDblClk(int row)
{
    CBuddyNode* node = GetItem(row)->GetNode();
    if (node->GetType() == 1)
        ToggleOpen(row);
    else if (node->IsOnline())
        m_owner.SendMessageTo(*node);
    else
        m_owner.ShowNotOnline(*node);
}

void CBuddyListModel::OnItemRButtonDown(int row, int x, int y)
{
    m_owner.ShowContextMenu(row, x, y);
}
