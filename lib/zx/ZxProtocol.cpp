/*
 * Turns session messages into events on the places bound to a channel, and owns the start and end
 * of the client's protocol state. A handler reads the fields left in the message, looks up its
 * target among the channel's bindings and calls the place, which in some cases reads the remaining
 * items itself. A message without a matching place still counts as handled, while one that cannot
 * be read records an error pair and answers kZxNotHandled. Sessions are added and removed through
 * the session list until shutdown() closes them and deletes the object.
 */
#include "lib/zx/ZxProtocol.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblSockManager.h"
#include "lib/zx/ZxBoundPlace.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxConnector.h"
#include "lib/zx/ZxHandlerErrors.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxMemberRef.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxPlaceLink.h"
#include "lib/zx/ZxProtocolError.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/ZxSession.h"

#include <memory>
#include <vector>

namespace {

ZxProtocol* g_instance = nullptr;

// Null both when no binding has this member id and when the binding has no place, so callers need
// a single test before raising an event.
ZxBoundPlace* placeOf(ZxChannel& channel, uint32_t memberId)
{
    ZxPlaceLink* link = channel.findBindingByMember(memberId);
    return link ? link->place : nullptr;
}

// The places bound to the channel now (an event may change the bindings).
std::vector<ZxBoundPlace*> boundPlaces(ZxChannel& channel, bool signedOnOnly)
{
    std::vector<ZxBoundPlace*> places;
    for (TmblListIter it = channel.bindings().first(); !it.atEnd(); it.next()) {
        auto* link = static_cast<ZxPlaceLink*>(it.item());
        // A bound member id of 0 marks a place that is not signed on yet; signedOnOnly leaves
        // those out.
        if (link->place && (!signedOnOnly || link->place->boundMemberId() != 0))
            places.push_back(link->place);
    }
    return places;
}

ZxConnector* connectorOf(ZxChannel& channel)
{
    return ZxConnector::of(ZxSession::of(channel));
}

// Fails on a short message and on a zero value alike, so handlers using it for the member id treat
// 0 as a protocol error. Those that call readU32 directly let 0 through to the lookup.
bool readNonZero(ZxInMsg& message, uint32_t& out)
{
    return message.readU32(out) && out != 0;
}

// A place's id compared with the b value of types 21 and 22: another place's is dropped.
bool forOtherPlace(ZxBoundPlace* place, uint32_t b)
{
    // A b of 0 names no place and fits any. For a place with id 5, b = 0 and b = 5 are kept and b
    // = 7 is dropped.
    return b != 0 && b != place->boundPlaceId();
}

} // namespace

ZxProtocol::ZxProtocol(const char* className, uint32_t pictureLimit) : m_pictureLimit(pictureLimit)
{
    g_instance = this;
    // Both roles are registered before the socket manager starts, so the handler and the session
    // list are in place by the time sockets can be used.
    ZxSessionHandler::setCurrent(this);
    ZxSessionList::setCurrent(this);
    TmblSockManager::instance().start(className);
}

ZxProtocol::~ZxProtocol()
{
    // Clears the pointer only if it still means this object; an instance made later stays
    // registered.
    if (g_instance == this)
        g_instance = nullptr;
}

ZxProtocol* ZxProtocol::instance()
{
    return g_instance;
}

void ZxProtocol::shutdown()
{
    // A second call made while the sessions are closing returns here; otherwise it would reach the
    // delete below as well.
    if (m_closing)
        return;
    m_closing = 1;
    // The sessions are copied out and the list emptied before the first close, so a
    // removeSession() made during a close cannot disturb the loop.
    std::vector<ZxSession*> sessions;
    for (TmblListIter it = m_sessions.first(); !it.atEnd(); it.next())
        sessions.push_back(static_cast<ZxSession*>(it.item()));
    m_sessions.removeAll();
    for (ZxSession* session : sessions)
        session->close(kZxReasonClosed);
    // The object must have been created with new, and neither this method nor its caller may touch
    // it afterwards.
    delete this;
}

void ZxProtocol::addSession(ZxSession* session)
{
    m_sessions.append(session);
}

void ZxProtocol::removeSession(ZxSession* session)
{
    m_sessions.remove(session);
}

// Answers with kZxHelloAccepted or a reason code, not with the kZxHandled pair the other handlers
// use. Only the major version has to match; the minor one is not looked at.
uint32_t ZxProtocol::helloReceived(ZxChannel& channel, ZxInMsg& message)
{
    if (channel.peerMajor() != kZxMajorVersion)
        return kZxReasonBadVersion;
    if (channel.id() != 0) {
        // The connector's part of a hello belongs to the main channel only.
        channel.setState(ZxChannel::Established);
        return kZxHelloAccepted;
    }
    ZxConnector* connector = connectorOf(channel);
    // The connector reads the rest of the hello first. If that fails, or the session has no
    // connector, the channel's state is left as it was.
    if (!connector || !connector->takeHello(message))
        return kZxReasonProtocolError;
    // The state is set before sessionUp(), so whatever the connector does there already finds the
    // channel established.
    channel.setState(ZxChannel::Established);
    connector->sessionUp();
    return kZxHelloAccepted;
}

uint32_t ZxProtocol::whisperReceived(ZxChannel& channel, ZxInMsg& message, uint32_t memberId,
                                     const std::string& text, const TmblBuffer& data)
{
    ZxMemberRef sender;
    if (!sender.read(message, memberId))
        return protocolError(kZxHandlerErrWhisper);
    std::string second;
    // The second string is optional. With 0 or 1 bytes left it stays empty; with 2 or more it must
    // be readable, or the whole whisper is an error.
    if (message.remaining() >= 2 && !message.readString(second))
        return protocolError(kZxHandlerErrWhisper);
    // The lookup comes after all reading, so a malformed whisper is an error even when no place
    // would have received it.
    if (ZxBoundPlace* place = placeOf(channel, memberId))
        place->whispered(sender, text, data, second);
    return kZxHandled;
}

uint32_t ZxProtocol::broadcastReceived(ZxChannel& channel, ZxInMsg&, uint32_t memberId,
                                       const ZxBroadcastData& data)
{
    // A member id addresses one place; 0 addresses every signed-on place on the channel.
    if (memberId != 0) {
        if (ZxBoundPlace* place = placeOf(channel, memberId))
            place->broadcast(data);
        return kZxHandled;
    }
    for (ZxBoundPlace* place : boundPlaces(channel, /*signedOnOnly=*/true))
        place->broadcast(data);
    return kZxHandled;
}

uint32_t ZxProtocol::message6Received(ZxChannel& channel, ZxInMsg& message)
{
    uint32_t memberId, a;
    uint16_t code;
    if (!readNonZero(message, memberId) || !message.readU32(a) || !message.readU16(code))
        return protocolError(kZxHandlerErrType6);
    if (ZxBoundPlace* place = placeOf(channel, memberId))
        place->requestFailed(a, code);
    return kZxHandled;
}

uint32_t ZxProtocol::message8Received(ZxChannel& channel, ZxInMsg& message)
{
    uint32_t memberId;
    uint16_t code;
    if (!readNonZero(message, memberId) || !message.readU16(code))
        return protocolError(kZxHandlerErrType8);
    if (ZxBoundPlace* place = placeOf(channel, memberId))
        place->superUserFailed(code);
    return kZxHandled;
}

// Refused without reading anything: the client does not accept this type. Types 11, 13, 23 and 34
// are refused the same way, each with its own error pair.
uint32_t ZxProtocol::message9Received(ZxChannel&, ZxInMsg&)
{
    return protocolError(kZxHandlerErrType9);
}

uint32_t ZxProtocol::message10Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t a)
{
    std::string text;
    uint32_t count;
    if (!message.readString(text) || !message.readU32(count))
        return protocolError(kZxHandlerErrType10);
    ZxBoundPlace* place = placeOf(channel, memberId);
    // Only the text and the count are read here. The place gets the message with its cursor just
    // past the count and reads the items; its failure becomes this type's error. Without a place
    // the items are left unread and the message is dropped.
    if (place && !place->requestAnswered(a, text, count, message))
        return protocolError(kZxHandlerErrType10);
    return kZxHandled;
}

uint32_t ZxProtocol::message11Received(ZxChannel&, ZxInMsg&)
{
    return protocolError(kZxHandlerErrPlaceEnter);
}

uint32_t ZxProtocol::message12Received(ZxChannel& channel, ZxInMsg& message)
{
    uint16_t handle;
    if (!message.readU16(handle))
        return protocolError(kZxHandlerErrPlaceEntered);
    // Found by the 16-bit place handle; the other handlers that address a single place go by
    // member id.
    ZxPlaceLink* link = channel.findBindingByHandle(handle);
    // The place records its own failure (kZxPlaceErrEnteredTwice or kZxPlaceErrEnteredFields);
    // that pair is the one answered.
    if (link && link->place && !link->place->placeEntered(channel, message))
        return kZxNotHandled;
    return kZxHandled;
}

uint32_t ZxProtocol::message13Received(ZxChannel&, ZxInMsg&)
{
    return protocolError(kZxHandlerErrType13);
}

uint32_t ZxProtocol::message16Received(ZxChannel& channel, ZxInMsg& message)
{
    uint32_t memberId;
    std::string text;
    if (!message.readU32(memberId) || !message.readString(text))
        return protocolError(kZxHandlerErrType16);
    if (ZxBoundPlace* place = placeOf(channel, memberId))
        place->warned(text);
    return kZxHandled;
}

uint32_t ZxProtocol::message17Received(ZxChannel& channel, ZxInMsg& message)
{
    uint32_t memberId, value;
    uint8_t kind;
    if (!message.readU32(memberId) || !message.readU8(kind) || !message.readU32(value))
        return protocolError(kZxHandlerErrType17);
    // The link itself is needed here, not just its place, because a binding can be ended even when
    // it has no place.
    ZxPlaceLink* link = channel.findBindingByMember(memberId);
    if (!link)
        return kZxHandled;
    // value goes along with the reason when the binding ends, and to the place for the other two
    // kinds. An unknown kind is ignored and still counts as handled.
    if (kind == kZxBlockBinding)
        channel.endBinding(link, kZxReasonBindingEnded, value);
    else if ((kind == kZxBlockWhispers || kind == kZxBlockPictures) && link->place)
        link->place->blocked(kind, value);
    return kZxHandled;
}

uint32_t ZxProtocol::message18Received(ZxChannel& channel, ZxInMsg& message)
{
    uint32_t memberId;
    uint8_t kind;
    if (!message.readU32(memberId) || !message.readU8(kind))
        return protocolError(kZxHandlerErrType18);
    ZxBoundPlace* place = placeOf(channel, memberId);
    // Only whispers and pictures can be unblocked; kZxBlockBinding ended the binding itself, so
    // there is nothing here to restore. Other kinds are ignored.
    if (place && (kind == kZxBlockWhispers || kind == kZxBlockPictures))
        place->unblocked(kind);
    return kZxHandled;
}

uint32_t ZxProtocol::message19Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t a)
{
    uint32_t present;
    TmblBuffer data;
    // The blob is read only when the flag is set, so a message with a clear flag ends there.
    if (!message.readBool(present) || (present && !message.readBlob(data, /*copy=*/true)))
        return protocolError(kZxHandlerErrType19);
    // A null pointer tells the place that there is no picture, which differs from a present but
    // empty one. The buffer is local, so the pointer is valid only during the call.
    if (ZxBoundPlace* place = placeOf(channel, memberId))
        place->pictureReceived(a, present ? &data : nullptr);
    return kZxHandled;
}

uint32_t ZxProtocol::message20Received(ZxChannel& channel, ZxInMsg& message)
{
    uint32_t memberId, a;
    uint16_t value;
    if (!readNonZero(message, memberId) || !message.readU32(a) || !message.readU16(value))
        return protocolError(kZxHandlerErrType20);
    if (ZxBoundPlace* place = placeOf(channel, memberId))
        place->valueReceived(a, value);
    return kZxHandled;
}

uint32_t ZxProtocol::message21Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t a,
                                       uint32_t b, uint16_t c, uint32_t d)
{
    ZxBoundPlace* place = placeOf(channel, memberId);
    // Decided before the rest is read: a description for another place is dropped with its
    // remaining fields unread, so errors in them go unreported.
    if (!place || forOtherPlace(place, b))
        return kZxHandled;
    if (!place->elementDescribed(a, b, c, d, message))
        return protocolError(kZxHandlerErrType21);
    return kZxHandled;
}

uint32_t ZxProtocol::message22Received(ZxChannel& channel, ZxInMsg& message)
{
    uint32_t memberId, a, b, c;
    uint16_t d;
    if (!readNonZero(message, memberId) || !message.readU32(a) || !message.readU32(b) ||
        !message.readU32(c) || !message.readU16(d))
        return protocolError(kZxHandlerErrType22);
    ZxBoundPlace* place = placeOf(channel, memberId);
    // Unlike type 21, all fields have been read by now, so a short message fails even if it was
    // meant for another place. The place learns only whether b named it, not the value.
    if (place && !forOtherPlace(place, b))
        place->elementNoted(a, c, b != 0, d);
    return kZxHandled;
}

uint32_t ZxProtocol::message23Received(ZxChannel&, ZxInMsg&)
{
    return protocolError(kZxHandlerErrUrl);
}

uint32_t ZxProtocol::message24Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t)
{
    ZxBoundPlace* place = placeOf(channel, memberId);
    // The place reads the whole list itself; without one it stays unread.
    if (place && !place->placesReceived(message))
        return protocolError(kZxHandlerErrType24);
    return kZxHandled;
}

uint32_t ZxProtocol::message25Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t a,
                                       uint32_t b, bool c)
{
    uint32_t x, y, z, count;
    if (!message.readU32(x) || !message.readU32(y) || !message.readU32(z) || !message.readU32(count))
        return protocolError(kZxHandlerErrType25);
    ZxBoundPlace* place = placeOf(channel, memberId);
    // Two error pairs tell the failures apart: kZxHandlerErrType25 for the four fixed numbers read
    // above, and kZxHandlerErrType25Places for the list that the place reads.
    if (place && !place->placesListed(a, b, c, x, y, z, count, message))
        return protocolError(kZxHandlerErrType25Places);
    return kZxHandled;
}

uint32_t ZxProtocol::serviceAddedReceived(ZxChannel& channel, ZxInMsg& message)
{
    ZxConnector* connector = connectorOf(channel);
    // Stands in when the session has no connector, so the places still hear of the service. It
    // lives only for this call, so a place must not keep the address of the record it is given.
    ZxServiceRecord standalone;
    ZxServiceRecord* record =
        connector ? connector->addService(message) : (standalone.read(message) ? &standalone : nullptr);
    if (!record)
        return protocolError(kZxHandlerErrServiceRecord);
    for (ZxBoundPlace* place : boundPlaces(channel, /*signedOnOnly=*/false))
        place->serviceAdded(*record);
    return kZxHandled;
}

uint32_t ZxProtocol::serviceRemovedReceived(ZxChannel& channel, ZxInMsg& message)
{
    ZxConnector* connector = connectorOf(channel);
    // The record taken from the connector is owned here and deleted on return, after the places
    // have been told. A missing connector gives null and so ends as an error, whereas an added
    // service can do without one.
    std::unique_ptr<ZxServiceRecord> record(connector ? connector->removeService(message) : nullptr);
    if (!record)
        return protocolError(kZxHandlerErrServiceRecord);
    for (ZxBoundPlace* place : boundPlaces(channel, /*signedOnOnly=*/false))
        place->serviceRemoved(*record);
    return kZxHandled;
}

uint32_t ZxProtocol::serviceRequestReceived(ZxChannel& channel, ZxInMsg& message, uint32_t memberId,
                                            uint32_t value, uint16_t kind, const std::string& text,
                                            const TmblBuffer& data)
{
    // The sender's fields are what remains in the message; the member id, already read by the
    // caller, is passed in to complete them.
    ZxMemberRef sender;
    if (!sender.read(message, memberId))
        return protocolError(kZxHandlerErrServiceRequest);
    if (ZxBoundPlace* place = placeOf(channel, memberId))
        place->serviceRequested(value, sender, kind, text, data);
    return kZxHandled;
}

uint32_t ZxProtocol::serviceReplyReceived(ZxChannel& channel, ZxInMsg&, uint32_t memberId, uint32_t value,
                                          uint16_t kind, const std::string& text, const TmblBuffer& data,
                                          uint32_t serviceId)
{
    ZxConnector* connector = connectorOf(channel);
    ZxServiceRecord* record = connector ? connector->findServiceById(serviceId) : nullptr;
    // The service must be known to the connector, even if no place is bound for the member: an
    // unknown id is an error, not a dropped message.
    if (!record)
        return protocolError(kZxHandlerErrServiceReply);
    if (ZxBoundPlace* place = placeOf(channel, memberId))
        place->serviceReplied(value, *record, kind, text, data);
    return kZxHandled;
}

uint32_t ZxProtocol::message30Received(ZxChannel& channel, ZxInMsg& message)
{
    uint32_t memberId, a, b;
    uint16_t code;
    // The same four fields as type 31; the two differ in their error pair and in the event they
    // raise.
    if (!message.readU32(memberId) || !message.readU32(a) || !message.readU32(b) || !message.readU16(code))
        return protocolError(kZxHandlerErrType30);
    if (ZxBoundPlace* place = placeOf(channel, memberId))
        place->serviceFailed(a, b, code);
    return kZxHandled;
}

uint32_t ZxProtocol::message31Received(ZxChannel& channel, ZxInMsg& message)
{
    uint32_t memberId, a, b;
    uint16_t code;
    if (!message.readU32(memberId) || !message.readU32(a) || !message.readU32(b) || !message.readU16(code))
        return protocolError(kZxHandlerErrType31);
    if (ZxBoundPlace* place = placeOf(channel, memberId))
        place->serviceNotice(a, b, code);
    return kZxHandled;
}

// Everything arrives already read as arguments, so this handler has no failure path.
uint32_t ZxProtocol::memberTypeReceived(ZxChannel& channel, ZxInMsg&, uint32_t memberId, uint32_t typeWord)
{
    if (ZxBoundPlace* place = placeOf(channel, memberId))
        place->memberTypeReceived(typeWord);
    return kZxHandled;
}

uint32_t ZxProtocol::message34Received(ZxChannel&, ZxInMsg&)
{
    return protocolError(kZxHandlerErrType34);
}

uint32_t ZxProtocol::message35Received(ZxChannel& channel, ZxInMsg& message)
{
    std::string text;
    if (!message.readString(text))
        return protocolError(kZxHandlerErrType35);
    // The message carries no member id, so the text goes to every bound place, including those not
    // signed on yet.
    for (ZxBoundPlace* place : boundPlaces(channel, /*signedOnOnly=*/false))
        place->serverText(text);
    return kZxHandled;
}
