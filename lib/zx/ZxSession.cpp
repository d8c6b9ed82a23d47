/*
 * Runs one framed connection as a set of channels. A frame enters at receive, which saves it,
 * counts it and either handles it at session level or passes it to messageSwitch, directly for the
 * main channel or through envelope for a side channel; there it is parsed and handed to the
 * handler, whose answer goes through handled. Outgoing messages pass through send, which puts them
 * in the window before writing them, so that resume and resendStored can carry on with a new
 * socket. Dropping the main channel ends the session, and Guard delays the deletion until the
 * outermost guarded call is left.
 */
#include "lib/zx/ZxSession.h"

#include "lib/tmbl/TmblDebug.h"
#include "lib/zx/ZxBoundPlace.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxErrorDump.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxMessageErrors.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxPlaceLink.h"
#include "lib/zx/ZxProtocolError.h"
#include "lib/zx/ZxReasonCodes.h"
#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/ZxSessionConnector.h"
#include "lib/zx/ZxSessionErrors.h"
#include "lib/zx/ZxSessionHandler.h"
#include "lib/zx/ZxSessionList.h"
#include "lib/zx/ZxSessionMessages.h"
#include "lib/zx/ZxSessionSocket.h"
#include "platform/base/Format.h"
#include "platform/base/Trace.h"

#include <optional>
#include <vector>

namespace {

// receive confirms at each multiple of this count: after 1000 counted messages, after 2000, and so
// on.
constexpr uint32_t kAckStep = 1000;
// Also replaces a ZX_ACK_WINDOW setting of 0.
constexpr uint32_t kDefaultAckWindow = 4096;
// The close reason when the window has reached its limit without being confirmed.
constexpr uint32_t kOutputStalled = 240;

struct DebugCache
{
    // Empty means the switch has not been read yet, which keeps a cached "off" apart from
    // "unknown".
    std::optional<bool> saveMessages;
};

DebugCache& debugCache()
{
    static DebugCache c;
    return c;
}

// Shared by all sessions of the process; an empty function means no tap, which write checks before
// each use.
ZxSession::FrameTap& frameTap()
{
    static ZxSession::FrameTap tap;
    return tap;
}

} // namespace

// Keeps the session alive while one of its calls runs; the outermost call of an ended session
// deletes it on the way out.
class ZxSession::Guard
{
public:
    explicit Guard(ZxSession* session) : m_session(session) { ++m_session->m_depth; }
    ~Guard()
    {
        // Example: send (depth 1) runs into the window limit and calls close (depth 2). Leaving
        // close brings the depth to 1 and deletes nothing; leaving send brings it to 0 and deletes
        // the session. Nothing may touch a member after this point.
        if (--m_session->m_depth == 0 && m_session->m_ended)
            delete m_session;
    }
    // A copy would count the depth down twice for one count up and could delete the session under
    // a running call.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    ZxSession* m_session;
};

void ZxSession::setFrameTap(FrameTap tap)
{
    frameTap() = std::move(tap);
}

void ZxSession::resetDebugCache()
{
    debugCache() = DebugCache{};
}

// The handler is looked up once here and kept for the session's life; channelDestroyed instead
// asks for the current one at the time of the call.
ZxSession::ZxSession(ZxSessionConnector* connector, ZxSessionSocket* socket, const std::string& host,
                     uint32_t ownAddress)
    : m_connector(connector), m_socket(socket), m_handler(ZxSessionHandler::current())
{
    m_ackWindowLimit = tmblDebugU32("ZX_ACK_WINDOW", kDefaultAckWindow);
    // A limit of 0 would be reached with nothing stored, so with the window on the first ordinary
    // message would close the session.
    if (m_ackWindowLimit == 0)
        m_ackWindowLimit = kDefaultAckWindow;
    // The main channel must exist and be in the table before the hello, which is sent through it.
    m_mainChannel = new ZxChannel(this, 0, host, 0);
    m_mainChannel->setOwnAddress(ownAddress);
    m_channels.insert(m_mainChannel);
    if (ZxSessionList* sessions = ZxSessionList::current())
        sessions->addSession(this);
    ZxOutMsg hello(ZXM_HELLO);
    ZxMsg::writeHello(hello, tmblDebugFlag("ZX_SAFE_CONN") != 0);
    m_mainChannel->send(hello);
}

ZxSession::~ZxSession()
{
    releaseSocket();
    m_channels.clear();
    // The saved frames are owned here; unused slots are null, which delete accepts.
    for (TmblBuffer*& saved : m_saved) {
        delete saved;
        saved = nullptr;
    }
}

ZxSession* ZxSession::of(const ZxChannel& channel)
{
    // A channel that let go of its session gives null, and the cast keeps it null.
    return static_cast<ZxSession*>(channel.session());
}

void ZxSession::releaseSocket()
{
    if (ZxSessionSocket* socket = m_socket) {
        // The member is cleared and the owner taken away before Close, so a nested call finds no
        // socket to release again and the closing socket no longer has this session as its owner.
        m_socket = nullptr;
        socket->setOwner(nullptr);
        socket->Close();
    }
}

void ZxSession::write(uint32_t prefixLength, const uint8_t* prefix, uint32_t length, const uint8_t* data)
{
    // The tap wants one contiguous frame, so prefix and body are joined in a temporary buffer;
    // that cost arises only while a tap is set. The buffer is gone after the call, so a tap must
    // copy what it keeps.
    if (frameTap()) {
        std::vector<uint8_t> frame(prefix, prefix + prefixLength);
        frame.insert(frame.end(), data, data + length);
        frameTap()(frame.data(), static_cast<uint32_t>(frame.size()));
    }
    // With no socket nothing goes out here; send has already handed the message to the window,
    // from which resendStored can write it later.
    if (m_socket)
        m_socket->Send(prefixLength, prefix, length, data);
}

uint32_t ZxSession::send(ZxOutMsg& message)
{
    // A text over the connection's limit failed the message: it must not go out half-built.
    if (message.failed() || m_ended)
        return kZxRefused;
    // close below can end the session; the guard keeps the members valid until this call returns.
    Guard guard(this);
    uint8_t prefix[6];
    uint32_t prefixLength = message.channelPrefix(prefix);
    // A message with a channel prefix counts as an envelope whatever it holds, so a hello on a
    // side channel gets no exemption from the limit below.
    uint32_t windowType = prefixLength ? ZXM_CHANNEL : message.type();
    // Hello and acknowledgement pass even at the limit, because resuming and confirming depend on
    // them. With the default limit, an ordinary message still goes out at 4095 stored; at 4096 it
    // is refused and the session closes.
    if (m_window.on() && windowType != ZXM_HELLO && windowType != ZXM_ACK &&
        m_window.storedCount() >= m_ackWindowLimit) {
        // The peer stopped confirming: keeping everything would grow without end.
        win::trace::Write(
            win::Format("ZxSession: %lu messages unacknowledged, closing", m_window.storedCount()));
        close(kOutputStalled);
        return kZxRefused;
    }
    // Stored before it is written, so a message whose write is lost with the socket can still be
    // sent again.
    m_window.store(windowType, prefixLength, prefix, message.size(), message.data());
    write(prefixLength, prefix, message.size(), message.data());
    return kZxSent;
}

void ZxSession::resendStored()
{
    Guard guard(this);
    // Goes straight to write: send would store each message a second time and apply the limit to
    // messages already counted.
    for (TmblListIter it = m_window.stored().first(); !it.atEnd(); it.next()) {
        auto* stored = static_cast<ZxStoredMessage*>(it.item());
        write(stored->prefix.length(), stored->prefix.data(), stored->body.length(), stored->body.data());
    }
}

void ZxSession::resume(ZxSessionSocket* socket)
{
    if (m_ended)
        return;
    Guard guard(this);
    // Attached before the hello is sent, so that the hello goes out on the new socket.
    m_socket = socket;
    ZxOutMsg hello(ZXM_HELLO);
    // The key and the received count come from the window, which therefore has to survive the
    // break unchanged.
    ZxMsg::writeHelloResume(hello, m_window.key(), m_window.received());
    m_mainChannel->send(hello);
}

void ZxSession::broken(uint32_t code)
{
    if (m_ended)
        return;
    Guard guard(this);
    // Only forgotten, not closed: the socket is already gone. Until resume attaches another, write
    // sends nothing.
    m_socket = nullptr;
    // Resuming takes both: the window for the stored messages and a connector to bring a new
    // socket. If either is missing, the session ends below.
    if (m_window.on() && m_connector) {
        // No box from inside the socket handler: the break is traced and the connector tries
        // once to resume; the application hears connected or disconnected afterwards.
        win::trace::Write(win::Format("Connection to server broken (%d), starting ttl", code));
        m_connector->reconnect();
        return;
    }
    close(zxBrokenReason(code));
}

void ZxSession::close(uint32_t reason)
{
    if (m_ended)
        return;
    Guard guard(this);
    // The socket goes first, so whatever the channel does while closing can no longer write to it.
    // Detaching the main channel then leads to dropChannel, which does the rest of the ending.
    releaseSocket();
    m_mainChannel->closeAndDetach(reason, 0);
}

ZxChannel* ZxSession::findChannel(uint32_t id) const
{
    // Answered without a lookup; once the main channel has been dropped this gives null.
    if (id == 0)
        return m_mainChannel;
    return static_cast<ZxChannel*>(m_channels.find(id, &id));
}

void ZxSession::dropChannel(ZxChannel* channel, uint32_t reason, uint32_t value)
{
    Guard guard(this);
    // Noted before the delete, after which the pointer must not be used. A side channel needs
    // nothing further.
    bool main = channel == m_mainChannel;
    m_channels.remove(channel);
    delete channel;
    if (!main)
        return;
    m_mainChannel = nullptr;
    // Set before any callback below: from here send refuses, and receive, broken, resume and close
    // return at once, so the ending cannot start a second time.
    m_ended = true;
    releaseSocket();
    // Moved to a local so that the session no longer knows its connector by the time sessionEnded
    // runs.
    ZxSessionConnector* connector = m_connector;
    m_connector = nullptr;
    // The channels are collected first so that the table is not being walked while they close.
    std::vector<ZxChannel*> others;
    for (TmblHashIter it(m_channels); it.current(); it.next())
        others.push_back(static_cast<ZxChannel*>(it.current()));
    for (ZxChannel* other : others)
        other->close(reason, value);
    // A second pass, so that each remaining channel still has its session while the others are
    // being closed.
    for (ZxChannel* other : others)
        other->detachSession();
    m_channels.clear();
    if (connector)
        connector->sessionEnded(reason);
    // While the list itself is closing, the session neither takes itself out nor tells the
    // handler. Otherwise it leaves the list first, so the handler no longer finds it there. The
    // guard above keeps the session alive through these callbacks.
    ZxSessionList* sessions = ZxSessionList::current();
    if (sessions && !sessions->closing()) {
        sessions->removeSession(this);
        if (m_handler)
            m_handler->sessionClosed(reason);
    }
}

void ZxSession::channelDestroyed(ZxChannel& channel)
{
    if (ZxSessionHandler* handler = ZxSessionHandler::current())
        handler->channelDestroyed(channel);
}

void ZxSession::saveFrame(uint32_t length, const uint8_t* data)
{
    // Read at the first frame and then kept for all sessions, so a later change of the switch has
    // no effect until resetDebugCache.
    if (!debugCache().saveMessages)
        debugCache().saveMessages = tmblDebugFlag("ZX_DEBUG_SAVE_MESSAGES") != 0;
    if (!*debugCache().saveMessages)
        return;
    // The oldest frame is freed and the others move down. With frames A, B, C saved the slots hold
    // C, B, A; a frame D frees A and leaves D, C, B. A pointer taken from savedMessage is valid
    // only until its frame drops out this way.
    delete m_saved[2];
    m_saved[2] = m_saved[1];
    m_saved[1] = m_saved[0];
    m_saved[0] = new TmblBuffer(length, data, /*copy=*/true);
}

void ZxSession::receive(uint32_t length, const uint8_t* data)
{
    if (m_ended)
        return;
    Guard guard(this);
    // Saved before parsing, so that a frame with a bad header is among the saved ones when the
    // error is reported.
    saveFrame(length, data);
    bool ok;
    ZxInMsg message(length, data, ok);
    if (m_socket)
        message.setLimits(m_socket->ndrLimits());
    // Without a readable header the type is unknown, so the frame is neither counted nor
    // dispatched.
    if (!ok) {
        reportProtocolError(*m_mainChannel, kZxSessionErrFrameHeader, message);
        return;
    }
    // The zero check is needed because 0 is a multiple of the step too. The acknowledgement goes
    // out before the message is handled, so it confirms receipt and not success.
    uint32_t n = m_window.countReceived(message.type());
    if (n != 0 && n % kAckStep == 0) {
        ZxOutMsg ack(ZXM_ACK);
        ZxMsg::writeAck(ack, n);
        m_mainChannel->send(ack);
        // Sending can end the session, and then the main channel used below is null.
        if (m_ended)
            return;
    }
    switch (message.type()) {
    case ZXM_OPEN_CHANNEL:
        openChannel(message);
        break;
    case ZXM_CHANNEL:
        envelope(message);
        break;
    // Goes to the handler without the established check of messageSwitch, so on the main channel
    // this type is taken in any state. Without a handler it counts as handled.
    case ZXM_TYPE_9:
        handled(*m_mainChannel, message,
                m_handler ? m_handler->message9Received(*m_mainChannel, message) : kZxHandled);
        break;
    case ZXM_ACK:
        acknowledgement(message);
        break;
    case ZXM_OPEN_CHANNEL_EX:
        openChannelEx(message);
        break;
    default:
        messageSwitch(*m_mainChannel, message);
        break;
    }
}

// After an ended session nothing may be reported, as the channel may be deleted already. The
// recorded error is cleared once taken, so that it cannot be blamed on a later message.
void ZxSession::handled(ZxChannel& channel, ZxInMsg& message, uint32_t result)
{
    if (result != kZxNotHandled || m_ended)
        return;
    ZxErrorPair pair = zxLastProtocolError();
    zxClearProtocolError();
    reportProtocolError(channel, pair, message);
}

void ZxSession::openChannel(ZxInMsg& message)
{
    if (!m_mainChannel->established())
        return reportProtocolError(*m_mainChannel, kZxSessionErrOpenEarly, message);
    ZxMsg::OpenChannel open;
    if (!open.read(message))
        return reportProtocolError(*m_mainChannel, kZxSessionErrOpenFields, message);
    // An id in use is refused before anything is inserted, which keeps lookups by id unambiguous
    // and the existing channel untouched.
    if (m_channels.find(open.id, &open.id))
        return reportProtocolError(*m_mainChannel, kZxSessionErrOpenTaken, message);
    m_channels.insert(new ZxChannel(this, open.id, open.name, 0));
}

void ZxSession::openChannelEx(ZxInMsg& message)
{
    if (!m_mainChannel->established())
        return reportProtocolError(*m_mainChannel, kZxSessionErrOpenExEarly, message);
    ZxMsg::OpenChannelEx open;
    if (!open.read(message))
        return reportProtocolError(*m_mainChannel, kZxSessionErrOpenExFields, message);
    if (m_channels.find(open.id, &open.id))
        return reportProtocolError(*m_mainChannel, kZxSessionErrOpenExTaken, message);
    // With the create flag the channel is made here and the handler is told of it. Without it no
    // channel is made: the handler gets the id, name and message as an offer, and with no handler
    // the offer is dropped.
    if (open.create) {
        auto* channel = new ZxChannel(this, open.id, open.name, 0);
        m_channels.insert(channel);
        if (m_handler)
            m_handler->channelOpened(*m_mainChannel, *channel);
    } else if (m_handler) {
        m_handler->channelOffered(*m_mainChannel, open.id, open.extra, open.name, message);
    }
}

void ZxSession::envelope(ZxInMsg& message)
{
    if (!m_mainChannel->established())
        return reportProtocolError(*m_mainChannel, kZxSessionErrEnvelopeEarly, message);
    uint32_t id;
    // Id 0 is refused because the main channel's messages travel without an envelope.
    if (!message.readU32(id) || id == 0)
        return reportProtocolError(*m_mainChannel, kZxSessionErrEnvelopeChannel, message);
    ZxChannel* channel = findChannel(id);
    // Ignored rather than reported: the peer may have sent this before it learned that the channel
    // was dropped here.
    if (!channel)
        return;
    bool ok;
    // The rest of the envelope is a complete message with its own header. It takes over the outer
    // limits, so an envelope cannot be used to exceed them.
    ZxInMsg inner(message.remaining(), message.cursor(), ok);
    inner.setLimits(message.limits());
    if (!ok)
        return reportProtocolError(*channel, kZxSessionErrInnerHeader, message);
    messageSwitch(*channel, inner);
}

void ZxSession::acknowledgement(ZxInMsg& message)
{
    if (!m_window.on())
        return reportProtocolError(*m_mainChannel, kZxSessionErrAckWithoutWindow, message);
    ZxMsg::Ack ack;
    // The window judges the count; one it cannot take is reported just like one that cannot be
    // read.
    if (!ack.read(message) || !m_window.acknowledged(ack.count))
        return reportProtocolError(*m_mainChannel, kZxSessionErrAckCount, message);
}

void ZxSession::errorMessage(ZxChannel& channel, ZxInMsg& message)
{
    ZxMsg::Error error;
    if (!error.read(message))
        return reportProtocolError(channel, kZxSessionErrErrorCode, message);
    // The details are read only when they will be dumped; otherwise bad details go unnoticed and
    // the channel simply closes with the code.
    if (error.code == kZxReasonProtocolError && m_handler && m_handler->dumpEnabled()) {
        if (!error.readDetails(message))
            return reportProtocolError(channel, kZxSessionErrErrorDetails, message);
        ZxErrorDump dump;
        dump.direction = "to";
        dump.channelName = channel.name();
        dump.peerMajor = channel.peerMajor();
        dump.peerMinor = channel.peerMinor();
        dump.module = error.module;
        dump.code = error.errorCode;
        dump.offset = error.offset;
        // Points into the local error, so the dump must be written before this block's error goes
        // out of scope.
        dump.message = &error.bytes;
        dump.supportAddress = m_handler->dumpSupportAddress();
        dumpProtocolError(m_handler->dumpFileName(), dump);
    }
    // The peer has already given up on the channel, so it is closed with the peer's code and no
    // reply.
    channel.closeAndDetach(error.code, 0);
}

void ZxSession::hello(ZxChannel& channel, ZxInMsg& message)
{
    bool reconnecting = m_connector && m_connector->isReconnecting();
    // A second hello on an established channel is accepted only during a reconnect, when it
    // answers the resume hello.
    if (!(channel.state() == ZxChannel::Opening || (channel.established() && reconnecting)))
        return reportProtocolError(channel, kZxSessionErrHelloAgain, message);
    ZxMsg::Hello hello;
    if (!hello.read(message))
        return reportProtocolError(channel, kZxMsgErrHello, message);
    // Set before the handler runs, so that the handler and any error dump see the peer's version.
    channel.setPeerVersion(hello.major, hello.minor);
    uint32_t answer = m_handler ? m_handler->helloReceived(channel, message) : kZxReasonProtocolError;
    // The handler may have ended the session, so this comes before any further use of the channel.
    if (answer == kZxHelloAccepted || m_ended)
        return;
    if (answer == kZxReasonProtocolError)
        return reportProtocolError(channel, kZxMsgErrHelloRest, message);
    // Any other answer is a reason code, sent to the peer before the channel closes. The wire
    // carries its low 16 bits, while the local close keeps the full value.
    ZxOutMsg refusal(ZXM_ERROR);
    ZxMsg::writeError(refusal, static_cast<uint16_t>(answer));
    channel.send(refusal);
    channel.closeAndDetach(answer, 0);
}

void ZxSession::placeOperation(ZxChannel& channel, ZxInMsg& message)
{
    uint16_t handle;
    if (!message.readU16(handle))
        return reportProtocolError(channel, kZxSessionErrPlaceHandle, message);
    // Handles are looked up per channel. An operation for a handle with no place bound to it is
    // dropped without an error.
    ZxPlaceLink* link = channel.findBindingByHandle(handle);
    if (!link || !link->place)
        return;
    ZxInMsg operation(message);
    // The place's reader is passed on, so a refusal is reported with the message the place was
    // reading.
    handled(channel, operation, link->place->dispatchOperation(operation));
}

// Error and hello come first because they are valid before the channel is established; all other
// types have to pass the check below.
void ZxSession::messageSwitch(ZxChannel& channel, ZxInMsg& message)
{
    uint32_t type = message.type();
    if (type == ZXM_ERROR)
        return errorMessage(channel, message);
    if (type == ZXM_HELLO)
        return hello(channel, message);
    if (!channel.established()) {
        // These may reach a channel that is still opening and are dropped, not kept for later.
        if (message.ignorable() || type == ZXM_BROADCAST || type == ZXM_SERVICE_ADDED ||
            type == ZXM_SERVICE_REMOVED)
            return;
        return reportProtocolError(channel, kZxSessionErrNotEstablished, message);
    }
    ZxSessionHandler* h = m_handler;
    if (!h)
        return;
    // Types with a case block are parsed here, each with its own error if the fields are bad; most
    // of the others go to the handler unread. The handler's answer passes through handled either
    // way.
    switch (type) {
    case ZXM_WHISPER: {
        ZxMsg::Whisper w;
        if (!w.read(message))
            return reportProtocolError(channel, kZxMsgErrWhisper, message);
        return handled(channel, message, h->whisperReceived(channel, message, w.memberId, w.text, w.data));
    }
    case ZXM_BROADCAST: {
        ZxMsg::Broadcast b;
        if (!b.read(message))
            return reportProtocolError(channel, kZxMsgErrBroadcast, message);
        return handled(channel, message, h->broadcastReceived(channel, message, b.memberId, b.data));
    }
    case ZXM_TYPE_10: {
        ZxMsg::IdValue v;
        if (!v.read(message))
            return reportProtocolError(channel, kZxMsgErrType10, message);
        return handled(channel, message, h->message10Received(channel, message, v.memberId, v.value));
    }
    // Same layout as the type above, but a separate error, so that a report tells which message
    // was bad.
    case ZXM_TYPE_19: {
        ZxMsg::IdValue v;
        if (!v.read(message))
            return reportProtocolError(channel, kZxMsgErrType19, message);
        return handled(channel, message, h->message19Received(channel, message, v.memberId, v.value));
    }
    case ZXM_TYPE_21: {
        ZxMsg::Type21 v;
        if (!v.read(message))
            return reportProtocolError(channel, kZxMsgErrType21, message);
        return handled(channel, message,
                       h->message21Received(channel, message, v.memberId, v.a, v.b, v.c, v.d));
    }
    case ZXM_TYPE_24: {
        ZxMsg::IdValue v;
        if (!v.read(message))
            return reportProtocolError(channel, kZxMsgErrType24, message);
        return handled(channel, message, h->message24Received(channel, message, v.memberId, v.value));
    }
    case ZXM_TYPE_25: {
        ZxMsg::Type25 v;
        if (!v.read(message))
            return reportProtocolError(channel, kZxMsgErrType25, message);
        return handled(channel, message,
                       h->message25Received(channel, message, v.memberId, v.a, v.b, v.c != 0));
    }
    case ZXM_SERVICE_REQUEST: {
        ZxMsg::ServiceRequest r;
        if (!r.read(message))
            return reportProtocolError(channel, kZxMsgErrServiceRequest, message);
        return handled(
            channel, message,
            h->serviceRequestReceived(channel, message, r.memberId, r.value, r.kind, r.text, r.data));
    }
    case ZXM_SERVICE_REPLY: {
        ZxMsg::ServiceReply r;
        if (!r.read(message))
            return reportProtocolError(channel, kZxMsgErrServiceReply, message);
        return handled(channel, message,
                       h->serviceReplyReceived(channel, message, r.memberId, r.value, r.kind, r.text, r.data,
                                               r.serviceId));
    }
    case ZXM_MEMBER_TYPE: {
        ZxMsg::MemberType t;
        if (!t.read(message))
            return reportProtocolError(channel, kZxMsgErrMemberType, message);
        return handled(channel, message, h->memberTypeReceived(channel, message, t.memberId, t.typeWord));
    }
    // Does not go through the session handler: the bound place handles the operation itself.
    case ZXM_PLACE_OP:
        return placeOperation(channel, message);
    case ZXM_PLACE_LEAVE:
        return handled(channel, message, h->placeLeaveReceived(channel, message));
    case ZXM_TYPE_6:
        return handled(channel, message, h->message6Received(channel, message));
    case ZXM_TYPE_8:
        return handled(channel, message, h->message8Received(channel, message));
    // Reached by side channels only, since receive takes this type itself on the main channel.
    case ZXM_TYPE_9:
        return handled(channel, message, h->message9Received(channel, message));
    case ZXM_PLACE_ENTER:
        return handled(channel, message, h->message11Received(channel, message));
    case ZXM_PLACE_ENTERED:
        return handled(channel, message, h->message12Received(channel, message));
    case ZXM_TYPE_13:
        return handled(channel, message, h->message13Received(channel, message));
    case ZXM_TYPE_16:
        return handled(channel, message, h->message16Received(channel, message));
    case ZXM_TYPE_17:
        return handled(channel, message, h->message17Received(channel, message));
    case ZXM_TYPE_18:
        return handled(channel, message, h->message18Received(channel, message));
    case ZXM_TYPE_20:
        return handled(channel, message, h->message20Received(channel, message));
    case ZXM_TYPE_22:
        return handled(channel, message, h->message22Received(channel, message));
    case ZXM_URL:
        return handled(channel, message, h->message23Received(channel, message));
    case ZXM_SERVICE_ADDED:
        return handled(channel, message, h->serviceAddedReceived(channel, message));
    case ZXM_SERVICE_REMOVED:
        return handled(channel, message, h->serviceRemovedReceived(channel, message));
    case ZXM_TYPE_30:
        return handled(channel, message, h->message30Received(channel, message));
    case ZXM_TYPE_31:
        return handled(channel, message, h->message31Received(channel, message));
    case ZXM_TYPE_34:
        return handled(channel, message, h->message34Received(channel, message));
    case ZXM_TYPE_35:
        return handled(channel, message, h->message35Received(channel, message));
    // Session-level types such as a channel opening or an acknowledgement also end up here when
    // they arrive inside an envelope, and are errors unless marked ignorable.
    default:
        if (message.ignorable())
            return;
        return reportProtocolError(channel, kZxSessionErrUnknownType, message);
    }
}
