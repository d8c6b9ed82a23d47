#include "client/room/lists/CIconListView.h"

#include "widgets/ListFont.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>

namespace {

constexpr int kDefaultListSize = 10;

// Every item below from (not from itself), an item before its children, siblings in order;
// stops when visit answers true and gives that item.
CIconListItem* FirstBelow(CIconListItem* from, const std::function<bool(CIconListItem*)>& visit)
{
    for (CIconListItem* child : from->children) {
        if (visit(child))
            return child;
        if (CIconListItem* found = FirstBelow(child, visit))
            return found;
    }
    return nullptr;
}

void VisitChildrenFirst(CIconListItem* from, CIconListView& view)
{
    for (CIconListItem* child : from->children) {
        VisitChildrenFirst(child, view);
        view.OnItemVisit(child);
    }
}

} // namespace

CIconListView::CIconListView() = default;

CIconListView::~CIconListView()
{
    if (root) {
        RemoveChildren(root.get(), true);
        rows.clear();
        if (list.m_hWnd)
            list.SetRows(&rows);
    }
}

void CIconListView::OnItemAdded(CIconListItem*) {}
int CIconListView::IsParentKey(uintptr_t, uintptr_t)
{
    return 0;
}
int CIconListView::CompareKeys(uintptr_t, uintptr_t, int)
{
    return 1;
}
std::optional<uintptr_t> CIconListView::ParentKeyOf(uintptr_t)
{
    return std::nullopt;
}
uint64_t CIconListView::SortHint(uintptr_t)
{
    return 0;
}
void CIconListView::WillCompareKeys(uintptr_t, uintptr_t) {}
void CIconListView::OnItemRemoved(uintptr_t) {}
void CIconListView::OnItemVisit(CIconListItem*) {}
void CIconListView::OnRowHover(win::HDC, const win::RECT&, CIconListItem*, int, int) {}
void CIconListView::DrawRow(win::HDC, win::RECT&, CIconListItem*) {}
int CIconListView::OnSelectionChanged(int)
{
    return 1;
}
void CIconListView::OnExpand(CIconListItem*) {}
void CIconListView::OnCollapse(CIconListItem*) {}
void CIconListView::OnClick(CIconListItem*, int, int) {}
void CIconListView::OnDoubleClick(CIconListItem*, int, int) {}
void CIconListView::OnRightClick(CIconListItem*, int, int) {}
void CIconListView::OnRightDoubleClick(CIconListItem*, int, int) {}

int CIconListView::Create(win::CWnd* parentWnd, int placeholderId, win::BOOL usePlaceholder, int cursorId)
{
    parentWindow = parentWnd;
    const win::CRect start(0, 0, kDefaultListSize, kDefaultListSize);
    const win::CRect rect = usePlaceholder ? TakePlaceholderRect(parentWnd, placeholderId, start) : start;
    if (!list.Create(this, cursorId))
        return 0;
    list.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                      win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    root = std::make_unique<CIconListItem>(this, nullptr, 0);
    list.SetRows(&rows);
    list.Invalidate(TRUE);
    return 1;
}

CIconListItem* CIconListView::AddItem(uintptr_t key, win::BOOL rebuild)
{
    if (!root)
        return nullptr;
    CIconListItem* parent = ParentFor(key);
    auto& siblings = parent->children;
    const uint64_t hint = SortHint(key);
    const size_t place = SiblingPlace(parent, key, hint);
    CIconListItem* added = NewItem(parent, key);
    added->sortHint = hint;
    siblings.insert(siblings.begin() + std::ptrdiff_t(place), added);
    parent->childHints.insert(parent->childHints.begin() + std::ptrdiff_t(place), hint);
    parent->childKeys.insert(parent->childKeys.begin() + std::ptrdiff_t(place), key);
    m_byKey.Add(key, added);
    const bool rowsWereBehind = std::exchange(m_rowsBehind, true);
    // Opening the item may add its children and make the rows already.
    OnItemAdded(added);
    if (!rebuild)
        return added;
    // Opening it may have put more siblings in before it, too.
    const bool stillThere = place < siblings.size() && siblings[place] == added;
    if (rowsWereBehind || m_rowsBehind == false || !stillThere)
        Rebuild();
    else
        InsertRowsOf(added, place);
    return added;
}

CIconListItem* CIconListView::ParentFor(uintptr_t key)
{
    // A group far down a room of thousands is found by its key, not by asking every row above it.
    // Only where several items share the parent's key does the order of the tree tell which.
    if (const std::optional<uintptr_t> parentKey = ParentKeyOf(key)) {
        if (*parentKey == 0)
            return root.get();
        if (m_byKey.Count(*parentKey) < 2) {
            CIconListItem* parent = m_byKey.Find(*parentKey);
            return parent ? parent : root.get();
        }
    }
    CIconListItem* parent =
        FirstBelow(root.get(), [&](CIconListItem* item) { return IsParentKey(key, item->key) != 0; });
    return parent ? parent : root.get(); // a key whose parent is not in the tree is a top-level row
}

size_t CIconListView::SiblingPlace(const CIconListItem* parent, uintptr_t key, uint64_t hint)
{
    const auto& keys = parent->childKeys;
    const auto& hints = parent->childHints;
    const size_t count = keys.size();
    const auto goesAfter = [&](uintptr_t sibling) { return CompareKeys(key, sibling, 1) >= 1; };
    const auto byKeys = [&](size_t from, size_t to) {
        return std::partition_point(keys.begin() + std::ptrdiff_t(from), keys.begin() + std::ptrdiff_t(to), goesAfter)
            .index();
    };
    // The hints sit side by side, so a room of thousands is searched without visiting every
    // member the halving passes (each a walk through memory the list does not own); only keys
    // of equal hints are compared.
    const size_t from = hints.partition_point([&](uint64_t h) { return h < hint; });
    const bool tie = from < count && hints[from] == hint;
    const size_t to = tie ? std::max(from, hints.partition_point([&](uint64_t h) { return h <= hint; })) : from;
    if (!tie) // the neighbours are then what the keys are compared with
        WillCompareKeys(from > 0 ? keys[from - 1] : 0, to < count ? keys[to] : 0);
    const size_t place = byKeys(from, to);
    // A sibling's text may have changed since its hint was taken (a name ignored since): the
    // place the hints gave stands only where the keys agree with it at its edges.
    const bool sound = (place != from || from == 0 || goesAfter(keys[from - 1])) &&
                       (place != to || to == count || !goesAfter(keys[to]));
    return sound ? place : byKeys(0, count);
}

size_t CIconListView::RowOf(const CIconListItem* item) const
{
    const size_t row = rows.IndexOf(item, item->rowBlock);
    return row < rows.size() ? row : size_t(std::find(rows.begin(), rows.end(), item) - rows.begin());
}

void CIconListView::InsertRowsOf(CIconListItem* item, size_t siblingIndex)
{
    // Right after the previous sibling's last row, else right after the parent's row. The
    // parent's row is found in the block that holds it, so an item put in below thousands of rows
    // searches none of them.
    CIconListItem* parent = item->parent;
    const auto& siblings = parent->children;
    const size_t parentRow = parent == root.get() ? 0 : RowOf(parent) + 1;
    size_t place = parentRow;
    if (siblingIndex > 0) {
        const CIconListItem* previous = siblings[siblingIndex - 1];
        const CIconListItem* next = siblingIndex + 1 < siblings.size() ? siblings[siblingIndex + 1] : nullptr;
        // In a group whose items show no rows under them the previous sibling's row is told by its
        // place among the siblings, and most often the next sibling's row follows it: both by
        // pointers alone, without reading an item (thousands of them lie all over memory).
        // Otherwise the next sibling's row, found in its block, is the place.
        const size_t guess = parentRow + siblingIndex - 1;
        if (guess < rows.size() && rows[guess] == previous)
            place = guess + 1;
        else
            place = next ? RowOf(next) : RowOf(previous) + 1;
        const bool nextFollows = next && place < rows.size() && rows[place] == next;
        while (!nextFollows && place < rows.size() && rows[place]->level > previous->level)
            ++place;
    }
    place = std::min(place, rows.size());
    size_t added = 1;
    if (item->children.empty()) {
        rows.insert(rows.begin() + std::ptrdiff_t(place), item);
    } else {
        std::vector<CIconListItem*> itsRows{item};
        FirstBelow(item, [&](CIconListItem* below) {
            itsRows.push_back(below);
            return false;
        });
        rows.insert(rows.begin() + std::ptrdiff_t(place), itsRows.begin(), itsRows.end());
        added = itsRows.size();
    }
    m_rowsBehind = false;
    if (list.m_hWnd)
        list.RowsInserted(int(place), int(added));
}

void CIconListView::RemoveChildren(CIconListItem* item, bool wholeTree)
{
    // Each child is freed as soon as it is taken out: a room of thousands is read once, not
    // once more to free it.
    for (auto it = item->children.rbegin(); it != item->children.rend(); ++it) {
        CIconListItem* child = *it;
        RemoveChildren(child, wholeTree);
        OnItemRemoved(child->key);
        if (!wholeTree) {
            ForgetKey(child);
            m_removed.push_back(child);
        }
        FreeItem(child);
    }
    item->children.clear();
    item->childHints.clear();
    item->childKeys.clear();
}

void CIconListView::RemoveItem(CIconListItem* item, win::BOOL rebuild)
{
    if (!item || !item->parent)
        return;
    RemoveChildren(item, false);
    OnItemRemoved(item->key);
    ForgetKey(item);
    m_removed.push_back(item);
    Unlink(item);
    FreeItem(item);
    if (rebuild)
        Rebuild();
    else
        DropRemovedRows();
}

void CIconListView::Unlink(CIconListItem* item)
{
    auto& siblings = item->parent->children;
    auto& hints = item->parent->childHints;
    // Among the siblings of its hint, unless their order has moved away from their hints.
    auto at = siblings.begin() + std::ptrdiff_t(hints.partition_point([&](uint64_t h) { return h < item->sortHint; }));
    for (auto hint = hints.begin() + (at - siblings.begin());
         at != siblings.end() && *at != item && *hint == item->sortHint; ++at, ++hint) {
    }
    if (at == siblings.end() || *at != item)
        at = std::find(siblings.begin(), siblings.end(), item);
    if (at == siblings.end())
        return;
    hints.erase(hints.begin() + (at - siblings.begin()));
    item->parent->childKeys.erase(item->parent->childKeys.begin() + (at - siblings.begin()));
    siblings.erase(at);
}

void CIconListView::RemoveByKey(uintptr_t key, win::BOOL rebuild)
{
    RemoveItem(FindItem(key), rebuild);
}

void CIconListView::ClearChildren(CIconListItem* item, win::BOOL rebuild)
{
    if (!item)
        return;
    // Emptying the whole tree (every place change) drops the keys and the rows at once instead
    // of looking each of thousands up.
    const bool wholeTree = item == root.get();
    RemoveChildren(item, wholeTree);
    if (wholeTree) {
        m_byKey.Clear();
        m_removed.clear();
        m_itemSlots.Drop();
    }
    if (rebuild)
        Rebuild();
    else if (wholeTree)
        DropAllRows();
    else
        DropRemovedRows();
}

void CIconListView::Clear(win::BOOL rebuild)
{
    ClearChildren(root.get(), rebuild);
}

void CIconListView::DropAllRows()
{
    if (rows.empty())
        return;
    rows.clear();
    if (list.m_hWnd) {
        list.count = 0;
        list.selected = -1;
    }
}

void CIconListView::DropRemovedRows()
{
    // The rows keep only items still in the tree, so that nothing paints a freed item before
    // the owner rebuilds.
    const std::unordered_set<const CIconListItem*> gone(m_removed.begin(), m_removed.end());
    m_removed.clear();
    if (gone.empty() || rows.erase_if([&](CIconListItem* item) { return gone.contains(item); }) == 0)
        return;
    if (list.m_hWnd) {
        list.count = int(rows.size());
        list.selected = -1;
        for (int i = int(rows.size()) - 1; i >= 0 && list.selected < 0; --i)
            if (rows[size_t(i)]->selected)
                list.selected = i;
    }
}

CIconListItem* CIconListView::NewItem(CIconListItem* parent, uintptr_t key)
{
    return new (m_itemSlots.Take()) CIconListItem(this, parent, key);
}

void CIconListView::FreeItem(CIconListItem* item)
{
    item->~CIconListItem();
    m_itemSlots.Give(item);
}

void CIconListView::ForgetKey(const CIconListItem* item)
{
    m_byKey.Remove(item->key, item);
}

void CIconListView::Rebuild()
{
    m_removed.clear();
    m_rowsBehind = false;
    rows.clear();
    if (root)
        FirstBelow(root.get(), [&](CIconListItem* item) {
            rows.push_back(item);
            return false;
        });
    if (list.m_hWnd)
        list.SetRows(&rows);
}

CIconListItem* CIconListView::FindItem(uintptr_t key)
{
    if (!root)
        return nullptr;
    if (KeysNameItemsAlone()) {
        return m_byKey.Find(key);
    }
    return FirstBelow(root.get(),
                      [&](CIconListItem* item) { return item->key == key || CompareKeys(key, item->key, 0) == 0; });
}

uintptr_t CIconListView::GetItemData(int row) const
{
    if (row < 0 || row >= int(rows.size()))
        return 0;
    return rows[size_t(row)]->key;
}

void CIconListView::VisitAll()
{
    if (root)
        VisitChildrenFirst(root.get(), *this);
}
