/*
 * Keeps objects in order through separately allocated nodes, made in append and freed in unlinkAt.
 * Removal runs through unlinkAt, and removeAt adds the deletion of the item, so ownership is
 * decided in one place.
 */
#include "lib/tmbl/TmblList.h"

#include "lib/tmbl/TmblChain.h"

TmblList::~TmblList()
{
    removeAll();
}

void TmblList::append(TmblObject* item)
{
    if (!item)
        return;
    auto* node = new TmblListNode;
    node->item = item;
    tmblchain::linkAtTail<&TmblListNode::prev, &TmblListNode::next>(m_head, m_tail, node);
    ++m_count;
}

TmblObject* TmblList::unlinkAt(TmblListIter& iter)
{
    TmblListNode* node = iter.node();
    iter.clear();
    if (!node)
        return nullptr;
    tmblchain::unlink<&TmblListNode::prev, &TmblListNode::next>(m_head, m_tail, node);
    --m_count;
    TmblObject* item = node->item;
    delete node;
    return item;
}

TmblObject* TmblList::removeAt(TmblListIter& iter)
{
    TmblObject* item = unlinkAt(iter);
    if (!m_keepItems)
        delete item;
    return item;
}

void TmblList::remove(TmblObject* item)
{
    for (TmblListIter it = first(); !it.atEnd(); it.next()) {
        if (it.item() == item) {
            removeAt(it);
            return;
        }
    }
}

void TmblList::removeAll()
{
    // Each node is unlinked before its item is deleted, so the list is already consistent when the
    // item's destructor runs.
    while (m_head) {
        TmblListIter it = first();
        removeAt(it);
    }
}

void TmblList::appendAll(TmblList* other)
{
    // Lists that differ in keepItems are not joined, because the moved items would then be kept or
    // deleted against the rule they were added under.
    if (!other || other == this || other->m_keepItems != m_keepItems || !other->m_head)
        return;
    other->m_head->prev = m_tail;
    if (m_tail)
        m_tail->next = other->m_head;
    else
        m_head = other->m_head;
    m_tail = other->m_tail;
    m_count += other->m_count;
    other->m_head = other->m_tail = nullptr;
    other->m_count = 0;
}
