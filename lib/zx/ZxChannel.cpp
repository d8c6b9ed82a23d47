/*
 * Keeps the places bound to a logical channel and the requests waiting on it, and passes outgoing
 * messages to the session. Closing has a fixed order: the state changes, the bindings end with
 * their places told, then the session pointer is cleared and the session drops the channel. A
 * second pointer to the session stays set, so the destructor can still report the channel's end.
 */
#include "lib/zx/ZxChannel.h"

#include "lib/zx/ZxBoundPlace.h"
#include "lib/zx/ZxChannelSession.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxPlaceLink.h"
#include "lib/zx/ZxRequestResults.h"

ZxChannel::ZxChannel(ZxChannelSession* session, uint32_t id, const std::string& name, uint32_t extra)
    : m_id(id), m_name(name), m_session(session), m_owner(session), m_extra(extra)
{
}

ZxChannel::~ZxChannel()
{
    // Links still here were never ended (the place is told through close first); they belong to
    // the channel.
    for (TmblListIter it = m_bindings.first(); !it.atEnd(); it = m_bindings.first())
        delete m_bindings.unlinkAt(it);
    m_pendingRequests.removeAll();
    if (m_extra != 0 && m_owner)
        m_owner->channelDestroyed(*this);
}

uint32_t ZxChannel::send(ZxOutMsg& message)
{
    if (m_state == Closed || !m_session)
        return kZxRefused;
    message.setChannel(m_id);
    return m_session->send(message);
}

ZxPlaceLink* ZxChannel::bindPlace(ZxBoundPlace* place)
{
    // The handle is the low 16 bits of a running counter: the first link gets 0, the next 1.
    // Handles of ended links are not handed out again while the counter moves on.
    auto* link = new ZxPlaceLink(static_cast<uint16_t>(m_nextHandle), this, place);
    ++m_nextHandle;
    m_bindings.append(link);
    return link;
}

ZxPlaceLink* ZxChannel::findBindingByHandle(uint16_t handle) const
{
    for (TmblListIter it = m_bindings.first(); !it.atEnd(); it.next()) {
        auto* link = static_cast<ZxPlaceLink*>(it.item());
        if (link->handle == handle)
            return link;
    }
    return nullptr;
}

ZxPlaceLink* ZxChannel::findBindingByMember(uint32_t memberId) const
{
    for (TmblListIter it = m_bindings.first(); !it.atEnd(); it.next()) {
        auto* link = static_cast<ZxPlaceLink*>(it.item());
        // A place that has not signed on reports member id 0, so a search for 0 finds the first
        // such place.
        if (link->place && link->place->boundMemberId() == memberId)
            return link;
    }
    return nullptr;
}

void ZxChannel::endBinding(ZxPlaceLink* link, uint32_t reason, uint32_t value)
{
    // Taken out before the place is told, so searches made from linkClosed no longer find the
    // link; it stays allocated until that call returns.
    m_bindings.remove(link);
    if (link->place)
        link->place->linkClosed(reason, value);
    delete link;
}

void ZxChannel::removeLink(ZxPlaceLink* link)
{
    m_bindings.remove(link);
}

uint32_t ZxChannel::close(uint32_t reason, uint32_t value)
{
    if (m_state == Closed)
        return kAlreadyClosed;
    // Set before the bindings end: a place that calls send or close on this channel from
    // linkClosed is turned away instead of starting a second round.
    m_state = Closed;
    // A place told of its end may bind again elsewhere: always take the head afresh.
    while (m_bindings.count()) {
        TmblListIter it = m_bindings.first();
        endBinding(static_cast<ZxPlaceLink*>(it.item()), reason, value);
    }
    return kClosedNow;
}

void ZxChannel::closeAndDetach(uint32_t reason, uint32_t value)
{
    close(reason, value);
    if (ZxChannelSession* session = m_session) {
        // Cleared first, so a nested call finds no session and the drop is asked for once. The
        // local copy is needed because the member is already null.
        m_session = nullptr;
        session->dropChannel(this, reason, value);
    }
}

void ZxChannel::addPendingRequest(ZxPendingRequest* request)
{
    m_pendingRequests.append(request);
}

ZxPendingRequest* ZxChannel::findPendingRequest(uint16_t handle) const
{
    for (TmblListIter it = m_pendingRequests.first(); !it.atEnd(); it.next()) {
        auto* request = static_cast<ZxPendingRequest*>(it.item());
        if (request->placeHandle() == handle)
            return request;
    }
    return nullptr;
}

void ZxChannel::dropPendingRequest(ZxPendingRequest* request)
{
    // Out of the list before the callback, so a search from within dropped no longer finds the
    // request. It is not touched after that call.
    m_pendingRequests.remove(request);
    request->dropped();
}
