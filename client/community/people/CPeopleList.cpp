/*
 * Keeps the rows of an icon list in step with the tree of a place. A row's key is a pointer,
 * either to an element of the place or to a node made here from the server's descriptions, and the
 * code that reads a key rules out nodes before it treats the key as an element. Adding a row calls
 * back into this class for its flags, its parent and its sort order, so whatever those callbacks
 * read has to be in place beforehand. Live changes add a row only where the parent's row exists
 * and is open; a closed group gets its rows from OnExpand. Changes to several rows are made
 * without a rebuild and end in a single one.
 */
#include "client/community/people/CPeopleList.h"

#include "client/core/services/IIgnoredMembers.h"
#include "client/core/settings/IAppState.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxPlace.h"
#include "platform/base/StrCase.h"

#include <algorithm>
#include <utility>

namespace {

template <class Visit> void ForEachChild(const ZxGroup& group, Visit visit)
{
    for (TmblListIter it = group.children().first(); !it.atEnd(); it.next())
        visit(static_cast<ZxElement*>(it.item()));
}

template <class Visit> void ForEachDescribed(const ZxElementData& data, Visit visit)
{
    for (TmblListIter it = data.children().first(); !it.atEnd(); it.next())
        visit(*static_cast<const ZxElementData*>(it.item()));
}

// Tests each child before it goes into that child's own group, and never tests the group it is
// given.
ZxElement* FindBelow(const ZxGroup& group, uint32_t id)
{
    for (TmblListIter it = group.children().first(); !it.atEnd(); it.next()) {
        auto* child = static_cast<ZxElement*>(it.item());
        if (child->id() == id)
            return child;
        if (const ZxGroup* inner = child->isContainer() ? child->asGroup() : nullptr)
            if (ZxElement* found = FindBelow(*inner, id))
                return found;
    }
    return nullptr;
}

constexpr int kMaxObserversLimit = 50;

} // namespace

CPeopleList::CPeopleList(IPeopleListSite& site, IAppState& app, const IIgnoredMembers& ignored)
    : m_site(site), m_app(app), m_ignored(ignored),
      m_folder(std::make_unique<CPeopleNode>(site.LoadString(kStringOtherObservers), nullptr))
{
}

CPeopleList::~CPeopleList()
{
    // Our own OnItemRemoved must see the rows go, which the icon list's destructor cannot do.
    Clear(FALSE);
    m_allowedToChat.clear();
}

int CPeopleList::Create(win::CWnd* parent, int controlId)
{
    // A control of that id in the parent (the page's template) gives its place.
    if (!CIconListView::Create(parent, controlId, TRUE, 0))
        return 0;
    list.SetDlgCtrlID(controlId);
    list.SetGlyphBitmap(kGlyphBitmap);
    return 1;
}

// ---- the place ----

ZxGroup* CPeopleList::List0()
{
    ZxPlace* place = m_site.Place();
    return place ? place->list0() : nullptr;
}

ZxGroup* CPeopleList::List1()
{
    ZxPlace* place = m_site.Place();
    return place ? place->list1() : nullptr;
}

ZxMember* CPeopleList::LocalMember()
{
    ZxPlace* place = m_site.Place();
    return place ? place->myself() : nullptr;
}

bool CPeopleList::LocalIsInRoom()
{
    ZxMember* self = LocalMember();
    ZxGroup* room = List0();
    return self && room && self->parent() && self->isWithin(room);
}

// Null both when there is no place and when the id is not found.
ZxElement* CPeopleList::FindById(uint32_t id)
{
    ZxGroup* outside = List1();
    return outside ? FindBelow(*outside, id) : nullptr;
}

// Does nothing before the window exists.
void CPeopleList::EnableList(bool enable)
{
    if (list.m_hWnd)
        list.EnableWindow(enable ? TRUE : FALSE);
}

// ---- filling ----

void CPeopleList::RebuildFromPlace()
{
    // A new fill forgets a pending observer request and enables the list, which OnExpand may have
    // left disabled while it waited for an answer.
    observersRequested = false;
    EnableList(true);
    ZxGroup* outside = List1();
    if (!outside)
        return Rebuild();
    AddRow(KeyOf(outside), FALSE);
    // Signed off, the tree is the outer header alone.
    if (m_site.IsSignedOn()) {
        ZxGroup* room = List0();
        AddRow(KeyOf(room), FALSE);
        if (!m_site.IsAuditorium())
            AddRow(KeyOf(m_folder.get()), FALSE);
        ZxMember* self = LocalMember();
        ZxGroup* holder = LocalIsInRoom() ? room : outside;
        ForEachChild(*holder, [&](ZxElement* child) {
            // Of the holder's children, only one that the local member is within gets a row here.
            if (self && self->isWithin(child))
                AddRow(KeyOf(child), FALSE);
        });
    }
    Rebuild();
}

// The chat permissions outlive a reset; only the destructor clears them.
void CPeopleList::Reset(bool refill)
{
    Clear(FALSE);
    if (refill)
        RebuildFromPlace();
    else
        Rebuild();
}

// ---- nodes ----

bool CPeopleList::IsNode(uintptr_t key) const
{
    // The folder is a node too but lives in m_folder, outside the map, so it has to be compared
    // separately.
    return key == KeyOf(m_folder.get()) || m_nodes.contains(key);
}

CPeopleNode* CPeopleList::NodeOf(uintptr_t key) const
{
    if (key == KeyOf(m_folder.get()))
        return m_folder.get();
    auto it = m_nodes.find(key);
    return it == m_nodes.end() ? nullptr : it->second.get();
}

CPeopleNode* CPeopleList::AddNode(std::unique_ptr<CPeopleNode> node)
{
    CPeopleNode* added = node.get();
    // The node must be in the map before its row is added. The callbacks look the key up with
    // NodeOf, and a key missing there would be read as a ZxElement.
    m_nodes.emplace(KeyOf(added), std::move(node));
    AddRow(KeyOf(added), FALSE);
    return added;
}

// Adds one row for each described child and descends into containers. OnElementData starts it at
// depth 1 for a group directly below the folder, so a call at depth 7 adds rows on level 8 and
// stops there, since 7 + 1 < 8 is false.
void CPeopleList::AddNodeChildren(CPeopleNode* node, const ZxElementData& data, int depth)
{
    ForEachDescribed(data, [&](const ZxElementData& child) {
        CPeopleNode* added =
            AddNode(std::make_unique<CPeopleNode>(child, m_site.GetUserInfoName(child), node));
        if ((child.type() & kZxContainerBits) && depth + 1 < kMaxNodeDepth)
            AddNodeChildren(added, child, depth + 1);
    });
}

// ---- rows ----

CIconListItem* CPeopleList::AddRow(uintptr_t key, win::BOOL rebuild)
{
    // A row group's members are added from inside (OnItemAdded opens it), so the outer row's
    // memo comes back afterwards.
    const AddedRow outer = std::exchange(m_added, AddedRow{key, std::nullopt});
    CIconListItem* added = AddItem(key, rebuild);
    m_added = outer;
    return added;
}

// The folder, the nodes and the two headers are ruled out first, because the cast at the end is
// valid only for an element's key. The text is worked out anew on each call, so it follows the
// ignore list and the local member's move in or out of the room.
std::string CPeopleList::GetRowText(uintptr_t key)
{
    if (key == KeyOf(m_folder.get()))
        return m_site.LoadString(LocalIsInRoom() ? kStringObservers : kStringOtherObservers);
    if (CPeopleNode* node = NodeOf(key))
        return m_ignored.IsIgnored(node->id(), node->displayText) ? m_site.LoadString(kStringIgnored)
                                                                  : node->displayText;
    if (key == KeyOf(List1()))
        return m_site.LoadString(kStringCorridor);
    if (key == KeyOf(List0()))
        return m_site.LoadString(kStringRoom);
    const auto& element = *reinterpret_cast<ZxElement*>(key);
    return IsIgnoredElement(element) ? m_site.LoadString(kStringIgnored) : m_site.GetElementName(element);
}

bool CPeopleList::IsIgnoredEntry(uintptr_t key)
{
    if (key == KeyOf(m_folder.get()))
        return false;
    // Described people are matched by their display text, which stands in for the nickname.
    if (CPeopleNode* node = NodeOf(key))
        return m_ignored.IsIgnored(node->id(), node->displayText);
    if (key == KeyOf(List0()) || key == KeyOf(List1()))
        return false;
    return IsIgnoredElement(*reinterpret_cast<ZxElement*>(key));
}

// A group is ignored through its owner, and only if it is a tour or a game; other groups never
// are, whoever owns them.
bool CPeopleList::IsIgnoredElement(const ZxElement& element)
{
    if (element.isContainer()) {
        const ZxGroup* group = element.asGroup();
        ZxMember* owner = group ? group->owner() : nullptr;
        return owner && m_site.KindOf(*group).tourOrGame && m_ignored.IsIgnored(owner->id(), owner->name());
    }
    if (element.isMember())
        return m_ignored.IsIgnored(element.id(), element.name());
    return false;
}

// ---- the icon list's operations ----

void CPeopleList::OnItemAdded(CIconListItem* item)
{
    const uintptr_t key = item->key;
    if (CPeopleNode* node = NodeOf(key)) {
        if (node == m_folder.get())
            item->SetFlags(CIconListItem::kGlyph);
        else if (node->isTextOnly)
            item->SetFlags(CIconListItem::kGreyed);
        return;
    }
    if (key == KeyOf(List0()) || key == KeyOf(List1())) {
        item->SetFlags(CIconListItem::kGlyph | CIconListItem::kAlwaysOpen | CIconListItem::kHeader);
        return;
    }
    auto* element = reinterpret_cast<ZxElement*>(key);
    int flags = element->isContainer() ? CIconListItem::kGlyph : 0;
    // Grey marks an element directly in the room without a locator; UpdateMember takes the flag
    // away once either condition has gone.
    if (element->parent() && element->parent() == List0() && element->locator().isNone())
        flags |= CIconListItem::kGreyed;
    item->SetFlags(flags);
    ZxGroup* group = element->isContainer() ? element->asGroup() : nullptr;
    // OnExpand only adds the rows and leaves the open flag alone, so it is set by hand. AddMember
    // and UpdateMember rely on it to list later arrivals.
    if (group && m_site.KindOf(*group).row) {
        // A row's members are always listed.
        item->open = 1;
        OnExpand(item);
    }
}

int CPeopleList::IsParentKey(uintptr_t key, uintptr_t candidateKey)
{
    // ParentKeyOf returns a value on every path, with 0 for no parent, so it can be dereferenced
    // unchecked. The test against 0 keeps a row without a parent from matching a candidate key of
    // 0.
    const uintptr_t parent = *ParentKeyOf(key);
    return parent != 0 && parent == candidateKey ? 1 : 0;
}

std::optional<uintptr_t> CPeopleList::ParentKeyOf(uintptr_t key)
{
    if (CPeopleNode* node = NodeOf(key)) {
        if (node->parentNode)
            return KeyOf(node->parentNode);
        return m_app.IsRunning() ? KeyOf(List1()) : 0;
    }
    return KeyOf(reinterpret_cast<ZxElement*>(key)->parent());
}

int CPeopleList::CompareKeys(uintptr_t key1, uintptr_t key2, int mode)
{
    // Mode 0 compares nothing and gives the same answer for every pair.
    if (mode == 0)
        return 1;
    // The folder comes after everything else, whatever its text.
    if (key1 == KeyOf(m_folder.get()))
        return 1;
    if (key2 == KeyOf(m_folder.get()))
        return -1;
    // Only the first key is checked against the memo; a row that is not being added has its text
    // worked out for each comparison.
    if (key1 != m_added.key)
        return win::CompareNoCase(GetRowText(key1), GetRowText(key2));
    // The row being added meets every sibling before its place; its text stays the same meanwhile.
    if (!m_added.text)
        m_added.text = GetRowText(key1);
    return win::CompareNoCase(*m_added.text, GetRowText(key2));
}

// Packs the start of the text into a number that orders like the text itself. "Bob" becomes
// 0x626F620000000000 and "Bobby" 0x626F626279000000, so "Bob" has the lower hint, just as it comes
// first in CompareKeys.
uint64_t CPeopleList::SortHint(uintptr_t key)
{
    if (key == KeyOf(m_folder.get()))
        return UINT64_MAX;
    std::string text;
    // Shares the memo with CompareKeys, so whichever of the two runs first works out the text of
    // the row being added.
    if (key == m_added.key) {
        if (!m_added.text)
            m_added.text = GetRowText(key);
    } else {
        text = GetRowText(key);
    }
    const std::string& shown = key == m_added.key ? *m_added.text : text;
    // Big-endian, padded with zero bytes: a text that is a prefix of another sorts first, as
    // in the comparison; texts that share their first eight bytes get equal hints.
    uint64_t hint = 0;
    for (size_t i = 0; i < 8; ++i)
        hint = hint << 8 | (i < shown.size() ? uint8_t(win::ToLowerAscii(shown[i])) : 0u);
    return hint;
}

void CPeopleList::WillCompareKeys(uintptr_t before, uintptr_t after)
{
    // Only elements are looked into; nodes are few and the list's own.
    const auto element = [&](uintptr_t key) {
        return key == 0 || IsNode(key) ? nullptr : reinterpret_cast<const ZxElement*>(key);
    };
    const ZxElement* first = element(before);
    const ZxElement* second = element(after);
    for (const ZxElement* e : {first, second})
        if (e)
            __builtin_prefetch(e);
    // Reading info() touches the element itself, so this pass waits until both elements have been
    // asked for; in a single loop the first read could stall before the second element was
    // requested.
    for (const ZxElement* e : {first, second})
        if (e && e->info())
            __builtin_prefetch(&e->info()->name());
}

void CPeopleList::OnItemRemoved(uintptr_t key)
{
    // Frees the node if the key is one of the map's. For an element or the folder nothing is
    // found, so the folder survives a clear and can be listed again.
    m_nodes.erase(key);
}

void CPeopleList::OnExpand(CIconListItem* item)
{
    if (item->key == KeyOf(m_folder.get())) {
        // The folder's contents are not known locally. The request goes out and the list stays
        // disabled until OnElementData handles a kind 0 answer or RebuildFromPlace runs.
        if (ZxGroup* outside = List1())
            m_site.RequestType21(0, outside->id(), 1, 0, 0);
        EnableList(false);
        return;
    }
    // The rows below a described group were all added together with it, so there is nothing to
    // fetch.
    if (IsNode(item->key))
        return;
    auto* element = reinterpret_cast<ZxElement*>(item->key);
    ZxGroup* group = element->isContainer() ? element->asGroup() : nullptr;
    if (!group)
        return;
    ForEachChild(*group, [&](ZxElement* child) { AddRow(KeyOf(child), FALSE); });
    Rebuild();
}

void CPeopleList::OnCollapse(CIconListItem* item)
{
    // The rows are removed, not hidden; expanding a group of the place again lists whoever is in
    // it by then.
    ClearChildren(item, TRUE);
}

// ---- the observers ----

void CPeopleList::OnElementData(uint32_t kind, const ZxElementData& data)
{
    const bool auditorium = m_site.IsAuditorium();
    // An auditorium uses only kind 21 and any other place only kind 0; other answers leave the
    // list as it is.
    if (kind == 21 && auditorium) {
        if (seatMapRow)
            seatMapRow(data);
        return;
    }
    if (kind != 0 || auditorium)
        return;
    CIconListItem* folderRow = FindItem(KeyOf(m_folder.get()));
    // An answer that comes after the folder was closed adds no rows but still enables the list
    // below.
    const bool listed = data.type() == kZxList1Type && folderRow && folderRow->open;
    // At least one and at most 50 are shown: a site value of 0 gives 1, and 200 gives 50.
    const int limit = std::clamp(m_site.MaxObservers(), 1, kMaxObserversLimit);
    int count = 0;
    bool empty = true;
    for (TmblListIter it = data.children().first(); !it.atEnd(); it.next()) {
        const auto& described = *static_cast<const ZxElementData*>(it.item());
        // Whoever is already below the second container is skipped, so nobody is shown both there
        // and as an observer.
        if (FindById(described.id()))
            continue;
        empty = false;
        if (!listed)
            continue;
        CPeopleNode* node = AddNode(
            std::make_unique<CPeopleNode>(described, m_site.GetUserInfoName(described), m_folder.get()));
        // A group's members come with it, also for the last one shown.
        if (described.type() & kZxContainerBits)
            AddNodeChildren(node, described, 1);
        // Only entries directly in the folder count. With a limit of 2, two groups of five members
        // each still put twelve rows below it.
        if (++count >= limit)
            break;
    }
    // Also reached when the answer described people but all of them are in the place already.
    if (empty && listed)
        AddNode(std::make_unique<CPeopleNode>(m_site.LoadString(kStringEmpty), m_folder.get()));
    Rebuild();
    EnableList(true);
    observersRequested = false;
}

// ---- live changes ----

void CPeopleList::AddMember(ZxElement* element)
{
    ZxGroup* parent = element->parent();
    // An element reported twice keeps its one row.
    if (!FindItem(KeyOf(element))) {
        CIconListItem* parentRow = parent ? FindItem(KeyOf(parent)) : nullptr;
        if (parentRow && parentRow->open)
            AddRow(KeyOf(element), TRUE);
    }
    if (element != LocalMember() && parent && parent->type() == kZxRowGroup)
        RedrawMyRow(); // the head count in the row's text changed
}

void CPeopleList::UpdateMember(ZxElement* element)
{
    ZxGroup* parent = element->parent();
    CIconListItem* item = FindItem(KeyOf(element));
    // The row already hangs where it should, so at most its grey flag is out of date. This path
    // only clears the flag and never sets it.
    if (item && item->parent && item->parent->key == KeyOf(parent)) {
        if (element->isMember() && item->IsGreyed() && (parent != List0() || !element->locator().isNone())) {
            item->SetFlags(item->flags & ~CIconListItem::kGreyed);
            if (list.m_hWnd)
                list.Refresh();
        }
        return;
    }
    bool changed = false;
    if (item) {
        // The element has moved. The old row goes first, and if the new parent has no open row the
        // element simply has none for now.
        RemoveItem(item, FALSE);
        changed = true;
    }
    CIconListItem* parentRow = parent ? FindItem(KeyOf(parent)) : nullptr;
    if (parentRow && parentRow->open) {
        AddRow(KeyOf(element), FALSE);
        changed = true;
    }
    // No row changed, yet the look may have: LookOf gives a closed group the own colour while the
    // local member is inside, and only a repaint shows that.
    if (changed)
        Rebuild();
    else if (element == LocalMember() && element->parentIsGroup() && !element->ownsParent() && list.m_hWnd)
        list.Refresh();
}

// The argument is an element inside the new group, not the group; the group's own row goes under
// the grandparent.
void CPeopleList::OnGroupCreated(ZxElement* element)
{
    ZxGroup* group = element->parent();
    ZxGroup* grandparent = group ? group->parent() : nullptr;
    bool changed = false;
    // The element's old row goes first, so that a row group opened at once keeps its new one.
    if (CIconListItem* own = FindItem(KeyOf(element));
        own && own->parent && own->parent->key != KeyOf(group)) {
        RemoveItem(own, FALSE);
        changed = true;
    }
    CIconListItem* grandparentRow = grandparent ? FindItem(KeyOf(grandparent)) : nullptr;
    // The group's row is added once, however often the place reports it.
    if (grandparentRow && grandparentRow->open && !FindItem(KeyOf(group))) {
        // For a row group, OnItemAdded opens the new row at once and lists the element in it
        // again.
        AddRow(KeyOf(group), FALSE);
        changed = true;
    }
    if (changed)
        Rebuild();
}

bool CPeopleList::IsAllowedToChat(uint32_t memberId) const
{
    return std::find(m_allowedToChat.begin(), m_allowedToChat.end(), memberId) != m_allowedToChat.end();
}

void CPeopleList::SetAllowedToChat(uint32_t memberId, bool allowed)
{
    if (allowed) {
        // An id is stored once for each call that allows it. After two such calls, one that
        // disallows removes a single entry, and IsAllowedToChat still answers true.
        m_allowedToChat.push_back(memberId);
        return;
    }
    auto it = std::find(m_allowedToChat.begin(), m_allowedToChat.end(), memberId);
    if (it != m_allowedToChat.end())
        m_allowedToChat.erase(it);
}
