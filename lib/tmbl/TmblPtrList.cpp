#include "lib/tmbl/TmblPtrList.h"

TmblPtrList::~TmblPtrList()
{
    removeAll();
}

void TmblPtrList::append(void* item)
{
    auto* node = new TmblPtrNode;
    node->item = item;
    node->prev = m_tail;
    if (m_tail)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    ++m_count;
}

void TmblPtrList::removeNode(TmblPtrNode* node)
{
    if (!node || !m_head)
        return;
    if (node->prev)
        node->prev->next = node->next;
    else
        m_head = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        m_tail = node->prev;
    --m_count;
    delete node;
}

void TmblPtrList::removeAll()
{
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
    position = position->next;
    return item;
}
