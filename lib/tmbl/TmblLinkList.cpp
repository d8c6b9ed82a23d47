/*
 * Links are chained at the tail and marked with their owning list. Taking one out goes through
 * unlink, and remove and removeAll then delete it unless m_keepItems is set.
 */
#include "lib/tmbl/TmblLinkList.h"

#include "lib/tmbl/TmblChain.h"

TmblLinkList::~TmblLinkList()
{
    removeAll();
}

void TmblLinkList::append(TmblLink* link)
{
    // A link with an owner or neighbours is left alone, so it cannot sit in two lists or twice in
    // one.
    if (!link || link->m_owner || link->m_next || link->m_prev)
        return;
    link->m_owner = this;
    tmblchain::linkAtTail<&TmblLink::m_prev, &TmblLink::m_next>(m_head, m_tail, link);
    ++m_count;
}

TmblLink* TmblLinkList::unlink(TmblLink* link)
{
    // The owner check keeps head, tail and count right when a link from elsewhere is passed.
    if (!link || link->m_owner != this)
        return nullptr;
    tmblchain::unlink<&TmblLink::m_prev, &TmblLink::m_next>(m_head, m_tail, link);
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
