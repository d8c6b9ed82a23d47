/*
 * Links one client place with its session in both directions. Sign-on and entry requests go out
 * through the base class, and its notifications come back as overrides that first make this place
 * the current one, then complete a pending wait, raise a session event, or both. The connection is
 * only borrowed: use() follows a successful sign-on, and release() comes with the next sign-on, a
 * disconnection or destruction.
 */
#include "buddylist/service/ZxApiPlace.h"

#include "buddylist/service/ZxApiConnection.h"
#include "buddylist/service/ZxApiGroup.h"
#include "buddylist/service/ZxApiMember.h"
#include "buddylist/service/ZxApiSession.h"
#include "lib/zx/ZxBroadcastData.h"
#include "lib/zx/ZxMemberRef.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxMemberKey.h"

ZxApiPlace::ZxApiPlace(ZxApiSession& session, ZxApiMyself* myself, ZxGroup* list0, ZxGroup* list1)
    : ZxClnPlc(myself, list0, list1), m_session(session), m_me(myself)
{
}

ZxApiPlace::~ZxApiPlace()
{
    releaseConnection();
}

void ZxApiPlace::releaseConnection()
{
    // Clearing the pointer makes a repeated call do nothing, so callers need not check whether a
    // connection is held.
    if (m_connection)
        m_connection->release();
    m_connection = nullptr;
}

void ZxApiPlace::closeUnanswered()
{
    ZxApiConnection* connection = m_connection;
    if (!connection)
        return;
    // destroyConnection first makes this place let go and then disconnects. The flag covers a
    // disconnecting() that arrives during that call, which would otherwise raise Disconnected.
    m_closingUnanswered = true;
    m_session.destroyConnection(connection);
    m_closingUnanswered = false;
}

uint32_t ZxApiPlace::connect(ZxApiConnection& connection, const ZxMemberKey& key, const std::string& password,
                             uint32_t flags, uint32_t value1, uint32_t value2)
{
    // The old hold goes first, even if the same connection is used again. A non-zero sign-on
    // result therefore leaves the place with no connection, not with the earlier one.
    releaseConnection();
    uint32_t r = signOn(&connection, key, password, flags, value1, value2);
    if (r == 0) {
        m_connection = &connection;
        connection.use();
    }
    return r;
}

uint32_t ZxApiPlace::go(const std::string& url, const ZxLocator* position, const ZxLocator& number)
{
    ZxMember* me = myself();
    if (me->parent() && me->ownsParent())
        return navigateGroup(url, std::string(), position, number);
    return navigate(url, std::string(), position, number);
}

ZxMember* ZxApiPlace::createMember()
{
    return new ZxApiMember(m_session);
}

ZxGroup* ZxApiPlace::createGroup(uint32_t)
{
    return new ZxApiGroup(m_session);
}

void ZxApiPlace::connected()
{
    m_session.makeCurrent(this);
    // The waiting caller gets result 0 and the own member's id as the value.
    m_session.waits.complete(this, zxapi::kWaitSignOn, 0, myself()->id());
}

void ZxApiPlace::disconnecting(uint32_t reason, uint32_t detail)
{
    m_session.makeCurrent(this);
    // Copied before releaseConnection clears the pointer the name is read through; empty when no
    // connection is held.
    std::string server = m_connection ? m_connection->serverName() : std::string();
    releaseConnection();
    // A failed sign-on is reported to its waiting caller as the result, so the event is left for a
    // connection that ends with no sign-on pending.
    if (m_session.waits.complete(this, zxapi::kWaitSignOn, reason, detail) || m_closingUnanswered)
        return;
    m_session.Disconnected(server.c_str(), reason, detail);
}

void ZxApiPlace::navigated(uint32_t, uint32_t, const std::string& text)
{
    m_session.makeCurrent(this);
    m_arrivedAt = text;
    ZxMember* me = myself();
    m_me->keepLocator();
    const ZxLocator& at = me->locator();
    ZxGroup* container = me->parent();
    uint32_t containerType = container ? container->type() : 0;
    // The entry wait ends even when the event below is held back. Its value is the container's
    // type, or 0 without a container.
    m_session.waits.complete(this, zxapi::kWaitEntry, 0, containerType);
    // A member inside a group it does not own gets no event; outside a group, or owning its
    // container, it does.
    if (!me->parentIsGroup() || me->ownsParent())
        m_session.Navigated(text.c_str(), containerType, at.firstCoordinate(), at.secondCoordinate());
}

void ZxApiPlace::whispered(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                           const std::string&)
{
    m_session.makeCurrent(this);
    // The target is the own member's id and the kind is fixed at 5, whereas said() passes the
    // place's id and the kind it was given.
    m_session.Message(sender.id, sender.name.c_str(), sender.type, myself()->id(), 5, text.c_str(),
                      data.data(), data.length());
}

void ZxApiPlace::said(ZxMember* speaker, uint16_t kind, const std::string& text, const TmblBuffer& data)
{
    m_session.makeCurrent(this);
    // A null speaker is passed on as id 0, an empty name and type 0.
    m_session.Message(speaker ? speaker->id() : 0, speaker ? speaker->name().c_str() : "",
                      speaker ? speaker->type() : 0, id(), kind, text.c_str(), data.data(), data.length());
}

void ZxApiPlace::requestFailed(uint32_t value, uint16_t code)
{
    m_session.makeCurrent(this);
    m_session.RequestDone(value, code);
}

void ZxApiPlace::broadcast(const ZxBroadcastData& data)
{
    m_session.makeCurrent(this);
    // Filled by position, so the values must keep the order in which BroadcastItems declares its
    // fields.
    zxapi::BroadcastItems items{
        {data.messageUrl.c_str(), data.text.c_str(), data.pictureUrl.c_str()},
        data.data.data(),
        data.data.length(),
        {data.placement, data.values1[0], data.values1[1], data.values1[2], data.displayMode},
        data.data2.data(),
        data.data2.length(),
        {data.values2[0], data.values2[1], data.values2[2], data.values2[3]},
        data.extraBlock.data(),
        data.extraBlock.length()};
    m_session.Broadcast(items);
}

void ZxApiPlace::serviceAdded(const ZxServiceRecord& record)
{
    m_session.makeCurrent(this);
    m_session.ServiceUp(record.id, record.number);
}

void ZxApiPlace::serviceRemoved(const ZxServiceRecord& record)
{
    m_session.makeCurrent(this);
    m_session.ServiceDown(record.id, record.number);
}

void ZxApiPlace::serviceReplied(uint32_t value, const ZxServiceRecord& service, uint16_t kind,
                                const std::string& text, const TmblBuffer& data)
{
    m_session.makeCurrent(this);
    m_session.ServiceData(service.id, service.number, kind, text.c_str(), data.data(), data.length(), value);
}

void ZxApiPlace::serviceRequested(uint32_t service, const ZxMemberRef& sender, uint16_t kind,
                                  const std::string& text, const TmblBuffer& data)
{
    m_session.makeCurrent(this);
    m_session.MemberServiceData(sender.id, sender.name.c_str(), sender.type, kind, text.c_str(), data.data(),
                                data.length(), service);
}

void ZxApiPlace::serverText(const std::string& text)
{
    m_session.makeCurrent(this);
    m_session.Notice(text.c_str());
}

void ZxApiPlace::requestAnswered(uint32_t number, const std::string&, const TmblList& list)
{
    m_session.makeCurrent(this);
    uint32_t count = list.count();
    if (count == 0) {
        // An empty answer still raises one event, with count and index 0, so the receiver learns
        // that nothing was found.
        m_session.LocateResult({0, 0, number, 0, "", "", "", 0, "", 0});
        return;
    }
    // Two matches arrive as index 1 and 2, both with count 2, so the last is known by its index
    // equalling the count.
    uint32_t index = 0;
    for (TmblListIter it = list.first(); !it.atEnd(); it.next()) {
        const auto* entry = static_cast<const ZxMemberLocation*>(it.item());
        // What the member information shows: the member's id, name, full name and e-mail, the
        // room's address (empty for a private room) and its replica.
        m_session.LocateResult({count, ++index, number, entry->id(), entry->name().c_str(),
                                entry->realName().c_str(), entry->email().c_str(), entry->id(),
                                entry->placeName().c_str(), entry->replicaNumber()});
    }
}

void ZxApiPlace::placesReceived(const TmblList& list, uint32_t, uint32_t, uint32_t)
{
    m_session.makeCurrent(this);
    // Two places give counters 1 and 2 at depth 0 before the end marker; an empty list gives the
    // marker alone.
    int32_t counter = 0;
    for (TmblListIter it = list.first(); !it.atEnd(); it.next()) {
        const auto* entry = static_cast<const ZxPlaceData*>(it.item());
        m_session.ListingEntry(entry->id(), entry->name().c_str(), entry->type(), 0, ++counter);
    }
    m_session.ListingEntry(0, "", 0, -1, 0);
}

void ZxApiPlace::membersListed(uint16_t a, uint32_t b, uint16_t, const TmblList& list)
{
    m_session.makeCurrent(this);
    // Raised for an empty list too. The first number is repeated as the tag of each entry, and no
    // end marker follows.
    m_session.ListStart(a, b);
    uint32_t index = 0;
    for (TmblListIter it = list.first(); !it.atEnd(); it.next()) {
        const auto* key = static_cast<const ZxMemberKey*>(it.item());
        m_session.ListEntry(a, ++index, key->network(), key->name().c_str());
    }
}
