#include "buddylist/list/CTreeListItem.h"

#include <algorithm>

CTreeListItem::CTreeListItem(CTreeListItem* parent, CBuddyNode* node)
    : m_parent(parent), m_level(parent ? parent->m_level + 1 : 0), m_node(node)
{
}

CTreeListItem* CTreeListItem::InsertChild(std::unique_ptr<CTreeListItem> child, const CTreeListItem* after)
{
    // A list read from its file appends every person: that must not walk the siblings.
    auto at = m_children.end();
    if (after) {
        at = std::find_if(m_children.begin(), m_children.end(),
                          [after](const auto& c) { return c.get() == after; });
        if (at != m_children.end())
            ++at;
    }
    return m_children.insert(at, std::move(child))->get();
}

std::unique_ptr<CTreeListItem> CTreeListItem::RemoveChild(const CTreeListItem* child)
{
    auto at = std::find_if(m_children.begin(), m_children.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (at == m_children.end())
        return nullptr;
    std::unique_ptr<CTreeListItem> taken = std::move(*at);
    m_children.erase(at);
    return taken;
}
