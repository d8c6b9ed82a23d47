// The people list's mouse: blink an avatar, open instant messages, the folder's request, and the
// menus of avatars and described people.

#include "client/community/people/CPeopleList.h"

#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxGroup.h"

void CPeopleList::OnClick(CIconListItem* item, int, int)
{
    // A row's key is a pointer in integer form, to either a CPeopleNode or a ZxElement, so IsNode
    // must rule out the node before the cast below.
    if (item->IsGreyed() || IsNode(item->key))
        return;
    auto* element = reinterpret_cast<ZxElement*>(item->key);
    if (element->type() != kZxRowGroup)
        m_site.BlinkWindowOf(*element);
}

void CPeopleList::OnDoubleClick(CIconListItem* item, int, int)
{
    if (item->IsGreyed())
        return;
    if (item->key == KeyOf(m_folder.get())) {
        // While this flag is true a double click on the folder does nothing. It is set only after
        // OnExpand has returned.
        if (observersRequested)
            return;
        // The old child rows go first, and the folder is marked open before Rebuild and OnExpand
        // run.
        ClearChildren(item, FALSE);
        item->open = 1;
        Rebuild();
        OnExpand(item);
        observersRequested = true;
        return;
    }
    if (IsNode(item->key))
        return;
    auto* element = reinterpret_cast<ZxElement*>(item->key);
    if (element->isContainer()) {
        if (item->open) {
            item->open = 0;
            OnCollapse(item);
        } else {
            item->open = 1;
            OnExpand(item);
        }
    } else if (element->isMember()) {
        m_site.ShowImWindow(element->id(), m_site.GetElementName(*element));
    }
}

void CPeopleList::OnRightClick(CIconListItem* item, int x, int y)
{
    if (item->IsGreyed())
        return;
    // Nodes without isMember, such as the folder or a marker, get no menu.
    if (CPeopleNode* node = NodeOf(item->key)) {
        if (node->isMember)
            m_site.ShowMemberMenu(*node, x, y);
        return;
    }
    m_site.ShowAvatarMenu(*reinterpret_cast<ZxElement*>(item->key), x, y);
}

void CPeopleList::ShowMenuFor(const ZxElementData& data, bool described, int x, int y)
{
    if (described) {
        // This person has no row to keep a node, so one is made for the menu and its ownership
        // passes to the site.
        m_site.ShowOwnedMemberMenu(std::make_unique<CPeopleNode>(data, m_site.GetUserInfoName(data), nullptr),
                                   x, y);
        return;
    }
    ZxElement* element = FindById(data.id());
    // The place's list0 is searched only when the list's own lookup finds nothing. An element
    // found there still needs a row, or no menu opens.
    if (!element)
        if (ZxGroup* room = List0())
            element = room->findById(data.id());
    if (CIconListItem* row = element ? FindItem(KeyOf(element)) : nullptr)
        OnRightClick(row, x, y);
}

int CPeopleList::OnSelectionChanged(int row)
{
    m_site.SelectionChanged(GetItemData(row));
    return 1;
}
