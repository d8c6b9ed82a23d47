/*
 * Keeps a tree of items and flattens its visible, open part into m_rows, whose indexes serve
 * selection, scrolling and the mouse. After the tree or a node changes, Rebuild or NodeChanged
 * brings the rows in line, and RowsReplaced then settles the current row and the scroll position.
 * m_items, m_expandable, m_marked and m_rows hold plain pointers into the tree owned by m_root, so
 * an item must leave them before it is destroyed. Virtual hooks decide insertion order, visibility
 * and the meaning of presses and drops.
 */
#include "buddylist/list/CTreeListModel.h"

#include <algorithm>
#include <utility>

CTreeListModel::CTreeListModel() : m_root(std::make_unique<CTreeListItem>(nullptr, nullptr)) {}

CTreeListModel::~CTreeListModel() = default;

CTreeListItem* CTreeListModel::FindParentItem(const CBuddyNode& node) const
{
    // Only items that can be opened hold children, so persons are never searched.
    for (CTreeListItem* candidate : m_expandable)
        if (IsChildOf(node, candidate->GetNode()))
            return candidate;
    return nullptr;
}

// Without `rebuild` the rows stay as they were until a later Rebuild, which lets a caller add many
// nodes cheaply. A node must not be added twice, as m_items keeps one item per node.
CTreeListItem* CTreeListModel::AddItem(CBuddyNode& node, bool rebuild, bool open)
{
    CTreeListItem* parent = FindParentItem(node);
    // A node whose parent has no item yet goes to the top level and is not moved later, so groups
    // must be added before their children.
    if (!parent)
        parent = m_root.get();
    const CTreeListItem* before = nullptr;
    const auto& siblings = parent->GetChildren();
    const size_t asked = MayInsertAmong(*parent) ? siblings.size() : 0;
    for (size_t i = 0; i < asked; ++i) {
        // Negative inserts before this sibling, zero right after it, positive goes on. If no
        // sibling stops the walk, `before` stays null and the item is appended.
        int order = CompareForInsert(node, *siblings[i]->GetNode());
        if (order < 0) {
            before = siblings[i].get();
            break;
        }
        if (order == 0) {
            before = i + 1 < siblings.size() ? siblings[i + 1].get() : nullptr;
            break;
        }
    }
    CTreeListItem* item = parent->InsertChild(std::make_unique<CTreeListItem>(parent, &node), before);
    item->SetOpen(open);
    m_items[&node] = item;
    // The hook may set the Expandable flag, so it must run before the tests below.
    ItemAdded(*item);
    if (item->IsExpandable())
        m_expandable.push_back(item);
    // Opened before the rows are made, so a rebuild shows its children at once.
    if (item->IsExpandable())
        SyncOpenState(*item);
    if (rebuild)
        Rebuild();
    return item;
}

// Drops each pointer to the item and its descendants from the lookup lists. It reads the items'
// nodes and flags, so it must run before they are destroyed.
void CTreeListModel::Forget(const CTreeListItem& item)
{
    for (const auto& child : item.GetChildren())
        Forget(*child);
    m_items.erase(item.GetNode());
    if (item.IsExpandable())
        std::erase(m_expandable, &item);
    std::erase(m_marked, &item);
    std::erase(m_rows, &item);
}

void CTreeListModel::RemoveItem(const CBuddyNode& node, bool rebuild)
{
    CTreeListItem* item = FindItem(&node);
    if (!item)
        return;
    Forget(*item);
    // The rows no longer hold the item; the current row is found again from the flags.
    m_currentRow = -1;
    for (int i = GetItemCount() - 1; i >= 0 && m_currentRow < 0; --i)
        if (m_rows[i]->IsCurrent() || m_rows[i]->IsMarked())
            m_currentRow = i;
    // The returned pointer is discarded, which destroys the item and its children here.
    item->GetParent()->RemoveChild(item);
    ItemRemoved(node);
    if (rebuild)
        Rebuild();
}

void CTreeListModel::DeleteAllItems(bool rebuild)
{
    // Destroys the old tree at once; the lists below still point into it and must be emptied
    // before a hook can run.
    m_root = std::make_unique<CTreeListItem>(nullptr, nullptr);
    m_items.clear();
    m_expandable.clear();
    m_marked.clear();
    m_rows.clear();
    m_currentRow = -1;
    m_dropAnchor = -1;
    if (rebuild)
        Rebuild();
}

void CTreeListModel::AppendRows(const CTreeListItem& item)
{
    AppendRowsOf(item, m_rows);
}

// Goes depth first, in display order. An invisible item hides its whole subtree, a closed one only
// what lies below it.
void CTreeListModel::AppendRowsOf(const CTreeListItem& item, std::vector<CTreeListItem*>& rows) const
{
    for (const auto& child : item.GetChildren()) {
        if (!IsVisible(*child->GetNode()))
            continue;
        rows.push_back(child.get());
        if (child->IsOpen())
            AppendRowsOf(*child, rows);
    }
}

// Works out from flags and hooks whether the item should have a row, without looking at m_rows;
// NodeChanged compares the two.
bool CTreeListModel::IsShown(const CTreeListItem& item) const
{
    if (!IsVisible(*item.GetNode()))
        return false;
    for (const CTreeListItem* above = item.GetParent(); above && above != m_root.get(); above = above->GetParent())
        if (!above->IsOpen() || !IsVisible(*above->GetNode()))
            return false;
    return true;
}

// Counts the item itself plus its visible, open descendants. The rules must match AppendRowsOf, or
// RowPlaceFor would point to the wrong row. The caller checks that the item itself is visible.
size_t CTreeListModel::RowsOf(const CTreeListItem& item) const
{
    size_t rows = 1;
    if (item.IsOpen())
        for (const auto& child : item.GetChildren())
            if (IsVisible(*child->GetNode()))
                rows += RowsOf(*child);
    return rows;
}

// The parent must already have its row. With the parent at row 3 and two closed, visible siblings
// ahead, the place is 4 + 2 = 6.
size_t CTreeListModel::RowPlaceFor(const CTreeListItem& item) const
{
    const CTreeListItem* parent = item.GetParent();
    size_t place = parent == m_root.get() ? 0 : size_t(IndexOf(parent)) + 1;
    for (const auto& sibling : parent->GetChildren()) {
        if (sibling.get() == &item)
            break;
        if (IsVisible(*sibling->GetNode()))
            place += RowsOf(*sibling);
    }
    return place;
}

// However many nodes changed in between, they cost one Rebuild. The owed flag is cleared before it
// runs.
void CTreeListModel::EndChanges()
{
    m_inChanges = false;
    if (std::exchange(m_changesOwed, false))
        Rebuild();
}

// Compares whether the item should be shown with whether it has a row. If both hold it is
// repainted, if neither nothing happens; otherwise just its own block of rows is removed or
// inserted, which avoids a full Rebuild.
void CTreeListModel::NodeChanged(const CBuddyNode& node)
{
    const CTreeListItem* item = FindItem(&node);
    if (!item)
        return;
    if (m_inChanges) {
        m_changesOwed = true;
        return;
    }
    const int index = IndexOf(item);
    const bool shown = IsShown(*item);
    if (shown && index >= 0) {
        RowChanged(index);
        return;
    }
    if (!shown && index < 0)
        return;
    bool currentKnown = true;
    if (index >= 0) {
        // The rows under it are the following ones of a deeper level.
        auto end = m_rows.begin() + index + 1;
        while (end != m_rows.end() && (*end)->GetLevel() > item->GetLevel())
            ++end;
        // The item plus the rows under it: index 3 with `end` at 6 gives 3. A current row 8 then
        // becomes 5, while a current row 4 has gone and must be searched for again.
        const int gone = int(end - m_rows.begin()) - index;
        m_rows.erase(m_rows.begin() + index, end);
        if (m_currentRow >= index + gone)
            m_currentRow -= gone;
        else if (m_currentRow >= index)
            currentKnown = false;
    } else {
        std::vector<CTreeListItem*> added{const_cast<CTreeListItem*>(item)};
        if (item->IsOpen())
            AppendRowsOf(*item, added);
        const size_t place = RowPlaceFor(*item);
        m_rows.insert(m_rows.begin() + std::ptrdiff_t(place), added.begin(), added.end());
        // Rows from the insertion place on move down, and the current row moves with them.
        if (m_currentRow >= int(place))
            m_currentRow += int(added.size());
    }
    RowsReplaced(currentKnown);
}

void CTreeListModel::Rebuild()
{
    m_rows.clear();
    AppendRows(*m_root);
    RowsReplaced(false);
}

void CTreeListModel::RowsReplaced(bool currentKnown)
{
    if (!currentKnown) {
        m_currentRow = -1;
        // Searches upwards from the last row and stops at the first current or marked one. With
        // rows 2 and 5 marked and no current row shown, 5 becomes current.
        for (int i = GetItemCount() - 1; i >= 0 && m_currentRow < 0; --i)
            if (m_rows[i]->IsCurrent() || m_rows[i]->IsMarked())
                m_currentRow = i;
    }
    // The row count may have shrunk, so the old first row is clamped again before RowsChanged
    // reports the new rows.
    SetFirstRow(m_firstRow);
    RowsChanged();
    OnSelChange(m_currentRow);
}

CTreeListItem* CTreeListModel::FindItem(const CBuddyNode* node) const
{
    auto found = m_items.find(node);
    return found == m_items.end() ? nullptr : found->second;
}

// Null for -1 and for an index past the end; the other methods use it as their range check.
CTreeListItem* CTreeListModel::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_rows[index] : nullptr;
}

int CTreeListModel::IndexOf(const CTreeListItem* item) const
{
    auto found = std::find(m_rows.begin(), m_rows.end(), item);
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

void CTreeListModel::ClearCurrentAndMarks()
{
    if (CTreeListItem* current = GetItem(m_currentRow)) {
        current->SetCurrent(false);
        RowChanged(m_currentRow);
    }
    for (CTreeListItem* marked : m_marked) {
        marked->SetMarked(false);
        // A marked item inside a closed group has no row, so RowChanged can receive -1 here.
        RowChanged(IndexOf(marked));
    }
    m_marked.clear();
}

// An index without a row clears the selection. Returns the row that was current before.
int CTreeListModel::SetCurSel(int index, bool scroll)
{
    if (!GetItem(index))
        index = -1;
    int previous = m_currentRow;
    // Asked before anything changes, so a refusal leaves the current row and the marks intact.
    if (!OnSelChange(index))
        return previous;
    ClearCurrentAndMarks();
    m_currentRow = index;
    if (CTreeListItem* item = GetItem(index)) {
        item->SetCurrent(true);
        RowChanged(index);
        if (scroll)
            ScrollTo(index);
    }
    return previous;
}

void CTreeListModel::Mark(CTreeListItem& item)
{
    if (!item.IsMarked()) {
        item.SetMarked(true);
        m_marked.push_back(&item);
    }
}

// The old current row joins the marks first, so clicking A and then ctrl-clicking B leaves both
// marked, with B current.
int CTreeListModel::ToggleMark(int index)
{
    CTreeListItem* clicked = GetItem(index);
    if (!clicked)
        return -1;
    int previous = m_currentRow;
    if (CTreeListItem* current = GetItem(previous)) {
        current->SetCurrent(false);
        Mark(*current);
        RowChanged(previous);
    }
    clicked->SetCurrent(true);
    m_currentRow = index;
    // The last remaining mark is not taken away; -1 tells the caller that nothing was toggled.
    bool kept = clicked->IsMarked() && m_marked.size() == 1;
    if (!kept) {
        if (clicked->IsMarked()) {
            clicked->SetMarked(false);
            std::erase(m_marked, clicked);
        } else
            Mark(*clicked);
    }
    RowChanged(index);
    OnSelChange(index);
    return kept ? -1 : previous;
}

void CTreeListModel::MarkRange(int index)
{
    if (!GetItem(index))
        return;
    // The range starts at the current row, or is the clicked row alone if there is none. Current
    // row 5 and a click on 2 mark rows 2 to 5; earlier marks stay, and the next range starts at 2.
    int from = m_currentRow < 0 ? index : m_currentRow;
    if (CTreeListItem* current = GetItem(m_currentRow))
        current->SetCurrent(false);
    for (int row = std::min(from, index); row <= std::max(from, index); ++row) {
        Mark(*m_rows[row]);
        RowChanged(row);
    }
    m_rows[index]->SetCurrent(true);
    m_currentRow = index;
    OnSelChange(index);
}

bool CTreeListModel::SelectPrevious()
{
    if (m_currentRow <= 0)
        return false;
    SetCurSel(m_currentRow - 1, /*scroll=*/true);
    return true;
}

bool CTreeListModel::SelectNext()
{
    // With no current row this tests 0, so the first row gets selected unless the list is empty.
    if (m_currentRow + 1 >= GetItemCount())
        return false;
    SetCurSel(m_currentRow + 1, /*scroll=*/true);
    return true;
}

void CTreeListModel::ToggleOpen(int index)
{
    CTreeListItem* item = GetItem(index);
    if (!item || !item->IsExpandable())
        return;
    if (item->IsOpen())
        Collapse(*item);
    else
        Expand(*item);
}

void CTreeListModel::SetRowsThatFit(int rows)
{
    m_rowsThatFit = std::max(rows, 0);
    SetFirstRow(m_firstRow);
}

int CTreeListModel::GetVerticalRange() const
{
    // The highest first row that still fills the window: 10 rows with room for 4 give 6, and 0
    // when everything fits.
    return std::max(GetItemCount() - m_rowsThatFit, 0);
}

void CTreeListModel::SetFirstRow(int row)
{
    m_firstRow = std::clamp(row, 0, GetVerticalRange());
}

// Moves as little as possible. With room for 4 rows and row 0 on top, going to row 6 puts row 3 on
// top.
void CTreeListModel::ScrollTo(int index)
{
    if (index < m_firstRow)
        SetFirstRow(index);
    else if (m_rowsThatFit > 0 && index >= m_firstRow + m_rowsThatFit)
        SetFirstRow(index - m_rowsThatFit + 1);
}

void CTreeListModel::ButtonDown(int row, int x, int y, bool ctrl, bool shift, bool onExpandIcon)
{
    if (!GetItem(row))
        return;
    if (ctrl || shift) {
        // No pressed row is stored, so the release marks rows but counts neither as a click nor as
        // a drop.
        m_captured = true;
        return;
    }
    if (onExpandIcon && GetItem(row)->IsExpandable()) {
        ToggleOpen(row);
        // Returns without capturing, so the release after an icon press does nothing.
        return;
    }
    m_captured = true;
    m_pressedRow = row;
    OnItemPressed(row, x, y);
}

void CTreeListModel::PointerMoved(int row, int x, int y)
{
    if (!m_captured)
        return;
    m_dropAnchor = row;
    OnDragOver(x, y);
}

void CTreeListModel::PointerMovedOutside(int x, int y, bool dropTarget)
{
    if (m_captured)
        SetDragCursor(x, y, dropTarget);
}

void CTreeListModel::ButtonUp(int row, int /*x*/, int /*y*/, bool ctrl, bool shift)
{
    if (!m_captured)
        return;
    m_captured = false;
    int pressed = m_pressedRow;
    m_pressedRow = -1;
    if (ctrl)
        ToggleMark(row);
    else if (shift)
        MarkRange(row);
    else if (GetItem(row))
        SetCurSel(row, /*scroll=*/false);
    // SetCurSel has already reduced any marks to the released row; what follows needs a plain
    // press and a release on a real row.
    if (pressed < 0 || !GetItem(row))
        return;
    if (row == pressed)
        OnClick(row);
    else {
        // OnDropOnItem finds its target through the anchor, so it is set before the call and reset
        // after it.
        m_dropAnchor = row;
        OnDropOnItem(pressed);
    }
    m_dropAnchor = -1;
}

void CTreeListModel::ButtonUpOutside(bool dropTarget)
{
    if (!m_captured)
        return;
    m_captured = false;
    if (dropTarget)
        OnDropOutside();
    m_pressedRow = -1;
    m_dropAnchor = -1;
}

void CTreeListModel::TextDropped(const std::string& text)
{
    // Keeps what follows the first "to:", three characters further on: "mailto:ann" gives "ann".
    // Text without it is ignored.
    size_t at = text.find("to:");
    if (at != std::string::npos)
        OnTextDrop(text.substr(at + 3));
}

void CTreeListModel::DoubleClick(int row)
{
    if (GetItem(row))
        OnItemDblClk(row);
}

void CTreeListModel::RightButtonDown(int row, int x, int y)
{
    if (GetItem(row))
        OnItemRButtonDown(row, x, y);
}
