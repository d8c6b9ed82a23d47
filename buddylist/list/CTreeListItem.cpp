/*
 * Adds and takes out children of an item, whose vector of unique pointers owns the whole subtree
 * below it.
 */
#include "buddylist/list/CTreeListItem.h"

#include <algorithm>

CTreeListItem::CTreeListItem(CTreeListItem* parent, CBuddyNode* node)
    : m_parent(parent), m_level(parent ? parent->m_level + 1 : 0), m_node(node)
{
}

// Parent and level are set only by the constructor, so the child must have been built with this
// item as its parent.
CTreeListItem* CTreeListItem::InsertChild(std::unique_ptr<CTreeListItem> child, const CTreeListItem* before)
{
    // A list read from its file appends every person: that must not walk the siblings.
    if (!before) {
        m_children.push_back(std::move(child));
        return m_children.back().get();
    }
    auto at = std::find_if(m_children.begin(), m_children.end(),
                           [before](const auto& c) { return c.get() == before; });
    return m_children.insert(at, std::move(child))->get();
}

std::unique_ptr<CTreeListItem> CTreeListItem::RemoveChild(const CTreeListItem* child)
{
    auto at = std::find_if(m_children.begin(), m_children.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (at == m_children.end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the child with everything below
    // it.
    std::unique_ptr<CTreeListItem> taken = std::move(*at);
    m_children.erase(at);
    return taken;
}
