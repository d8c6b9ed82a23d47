#include "lib/tmbl/TmblLinkList.h"

TmblLinkList::~TmblLinkList()
{
    removeAll();
}

void TmblLinkList::append(TmblLink* link)
{
    if (!link || link->m_owner || link->m_next || link->m_prev)
        return;
    link->m_owner = this;
    link->m_prev = m_tail;
    if (m_tail)
        m_tail->m_next = link;
    else
        m_head = link;
    m_tail = link;
    ++m_count;
}

TmblLink* TmblLinkList::unlink(TmblLink* link)
{
    if (!link || link->m_owner != this)
        return nullptr;
    if (link->m_prev)
        link->m_prev->m_next = link->m_next;
    else
        m_head = link->m_next;
    if (link->m_next)
        link->m_next->m_prev = link->m_prev;
    else
        m_tail = link->m_prev;
    link->m_next = link->m_prev = nullptr;
    link->m_owner = nullptr;
    --m_count;
    return link;
}

void TmblLinkList::remove(TmblLink* link)
{
    if (unlink(link) && !m_keepItems)
        delete link;
}

void TmblLinkList::removeAll()
{
    while (m_head) {
        TmblLink* link = m_head;
        unlink(link);
        if (!m_keepItems)
            delete link;
    }
}
