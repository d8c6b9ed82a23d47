/*
 * Links plain pointers through nodes that the list itself allocates and frees.
 */
#include "lib/tmbl/TmblPtrList.h"

#include "lib/tmbl/TmblChain.h"

TmblPtrList::~TmblPtrList()
{
    removeAll();
}

void TmblPtrList::append(void* item)
{
    auto* node = new TmblPtrNode;
    node->item = item;
    tmblchain::linkAtTail<&TmblPtrNode::prev, &TmblPtrNode::next>(m_head, m_tail, node);
    ++m_count;
}

void TmblPtrList::removeNode(TmblPtrNode* node)
{
    // A node passed here must belong to this list, as membership is not checked; after the call it
    // is freed.
    if (!node || !m_head)
        return;
    tmblchain::unlink<&TmblPtrNode::prev, &TmblPtrNode::next>(m_head, m_tail, node);
    --m_count;
    delete node;
}

void TmblPtrList::removeAll()
{
    // Removing the head moves m_head on, which ends the loop.
    while (m_head)
        removeNode(m_head);
}

TmblPtrNode* TmblPtrList::find(const void* item) const
{
    for (TmblPtrNode* n = m_head; n; n = n->next)
        if (n->item == item)
            return n;
    return nullptr;
}

void* TmblPtrList::next(TmblPtrNode*& position)
{
    if (!position)
        return nullptr;
    void* item = position->item;
    // Advancing before the return means the caller holds no position on the returned node.
    position = position->next;
    return item;
}
