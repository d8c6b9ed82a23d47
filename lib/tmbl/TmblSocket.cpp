/*
 * Carries length-prefixed messages over one TCP connection, reached directly or through a proxy,
 * and reports results through hooks that do nothing here. A socket starts Idle, may pass through
 * Resolving and back, then goes through Connecting, Open and Closing to Dead. Events enter at
 * onReadEvent, onWriteEvent and onCloseEvent, where m_busy keeps handlers from nesting and
 * leaveHandler catches up on what was put off. Incoming bytes gather in m_recv until RecvKeep has
 * read a header and deliver can pass on a whole message; outgoing ones wait in m_sendQueue for a
 * write event.
 */
#include "lib/tmbl/TmblSocket.h"

#include "lib/tmbl/TmblAddressItem.h"
#include "lib/tmbl/TmblAlloc.h"
#include "lib/tmbl/TmblDebug.h"
#include "lib/tmbl/TmblList.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/tmbl/TmblSockManager.h"
#include "lib/tmbl/TmblText.h"
#include "lib/tmbl/TmblTrace.h"
#include "lib/tmbl/TmblTransportCodes.h"
#include "platform/base/Clock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstring>

namespace {

// For a connection that is up with nothing queued: no write events are asked for until Send has
// something to write.
constexpr uint32_t kMaskReadClose = kTmblRead | kTmblClose;                              // 33
// Read and write are included because the first of either shows that the connection is made.
constexpr uint32_t kMaskConnecting = kTmblRead | kTmblWrite | kTmblConnect | kTmblClose; // 51
// Used after Close: the rest of the queue still goes out, but incoming data no longer raises
// events.
constexpr uint32_t kMaskWriteClose = kTmblWrite | kTmblClose;                            // 34

// Counts 1 to 127 and wraps from 127 to 1. Zero is left out: in m_recvSeq it means no number seen
// yet, and with the top bit set it would be 0x80, the keep-alive byte.
uint8_t nextSequence(uint8_t n)
{
    return n >= 127 ? 1 : uint8_t(n + 1);
}

} // namespace

// A failure comes back in error and leaves the object Dead, so resolve, Connect and adopt then
// refuse with kTmblBadState.
TmblSocket::TmblSocket(bool blocking, uint32_t& error, uint16_t options, bool bulkRead)
    : TmblSocketBase(blocking, /*checkIdle=*/true), m_options(options),
      m_ndrLimits(TmblNdrStream::defaultLimits()), m_maxMessageSize(tmblMaxMessageSize())
{
    m_recv.bulkRead = bulkRead;
    error = attach(win::socket(AF_INET, SOCK_STREAM, 0), 0);
    if (error != kTmblOk) {
        closeHandle();
        m_state = Dead;
        return;
    }
    if (m_options & KeepAlive)
        detectSilentPeer();
}

// The keep-alive byte goes out once a minute and nothing answers it: a server that is no longer
// reachable (a dropped network, a host gone) would go unnoticed for minutes. The system's own
// probes, which carry no bytes of the stream, end such a connection with an error within about
// 12 s: idle 5 s, then 3 probes 2 s apart; and bytes unacknowledged for 12 s end it as well.
void TmblSocket::detectSilentPeer()
{
    constexpr int kIdleSeconds = 5, kProbeSeconds = 2, kProbes = 3;
    constexpr unsigned kUnacknowledgedMs = 12000;
    const auto set = [this](int option, int value) {
        win::setsockopt(m_handle, IPPROTO_TCP, option, reinterpret_cast<const char*>(&value), sizeof value);
    };
    set(TCP_KEEPIDLE, kIdleSeconds);
    set(TCP_KEEPINTVL, kProbeSeconds);
    set(TCP_KEEPCNT, kProbes);
    set(TCP_USER_TIMEOUT, int(kUnacknowledgedMs));
}

TmblSocket::~TmblSocket()
{
    // Unlike brokenEvent, shutdown calls neither connectFailed nor broken, so destroying an open
    // socket reports nothing through them. The partner's back pointer is cleared next, or it would
    // point to a deleted object.
    shutdown();
    if (m_tunnelPartner && m_tunnelPartner->m_tunnelPartner == this)
        m_tunnelPartner->m_tunnelPartner = nullptr;
    m_tunnelPartner = nullptr;
    tmblFree(m_recv.large);
    m_recv.large = nullptr;
}

void TmblSocket::addressesResolved(TmblList&) {}
void TmblSocket::resolveFailed(uint32_t) {}
void TmblSocket::established() {}
void TmblSocket::connectFailed(uint32_t) {}
// The bytes are valid only during the call: deliver frees them as soon as the hook returns, so
// whoever needs them longer must copy them.
void TmblSocket::messageReceived(uint32_t, const uint8_t*) {}
void TmblSocket::reservedHook(uint32_t, uint32_t, uint32_t, uint32_t) {}
void TmblSocket::broken(uint32_t) {}
void TmblSocket::eventDone() {}

// ---- name lookup ------------------------------------------------------------------------------

uint32_t TmblSocket::resolve(const char* name)
{
    if (m_state != Idle)
        return kTmblBadState;
    uint32_t dotted = tmblDottedAddress(name);
    if (dotted != ZxConnParams::kUnresolved) {
        TmblList list(0);
        list.append(new TmblAddressItem(dotted));
        addressesResolved(list);
        return kTmblOk;
    }
    uint32_t code = kTmblOk;
    // The inline receive area serves as the lookup buffer. It is free for this because nothing is
    // received before Connect, and Connect refuses while the state is Resolving.
    win::HANDLE lookup = TmblSockManager::instance().lookupHost(
        name ? name : "", reinterpret_cast<char*>(m_recv.inlineArea), kTmblInlineSize, code);
    if (lookup) {
        m_lookupHandle = lookup;
        m_state = Resolving;
        return kTmblOk;
    }
    resolveFailed(code ? code : kTmblLookupFailed);
    return kTmblOk;
}

void TmblSocket::hostLookupDone(bool, uint32_t code)
{
    // Back to Idle before a hook runs, so that addressesResolved can call Connect at once.
    m_state = Idle;
    m_lookupHandle = nullptr;
    if (code != kTmblOk) {
        resolveFailed(code);
        return;
    }
    // The platform laid a HOSTENT into the inline area; every pointer must stay inside it.
    const uint8_t* begin = m_recv.inlineArea;
    const uint8_t* end = begin + kTmblInlineSize;
    // Compares the room left up to end with n instead of computing b + n, which could pass the end
    // of the address range for a wild pointer.
    auto inside = [&](const void* p, size_t n) {
        auto* b = static_cast<const uint8_t*>(p);
        return b >= begin && b <= end && size_t(end - b) >= n;
    };
    win::HOSTENT host;
    std::memcpy(&host, begin, sizeof host);
    TmblList list(0);
    // Only 4-byte IPv4 addresses are taken. The list ends at a null entry or at the first slot or
    // address that leaves the area; what was gathered before that still counts.
    if (host.h_length == 4 && inside(host.h_addr_list, sizeof(char*))) {
        for (size_t i = 0;; ++i) {
            const uint8_t* slot = reinterpret_cast<const uint8_t*>(host.h_addr_list) + i * sizeof(char*);
            if (!inside(slot, sizeof(char*)))
                break;
            char* entry;
            // Copied byte by byte because neither the pointers nor the addresses need be aligned
            // in the area.
            std::memcpy(&entry, slot, sizeof entry);
            if (!entry || !inside(entry, 4))
                break;
            uint32_t address;
            std::memcpy(&address, entry, 4);
            list.append(new TmblAddressItem(address));
        }
    }
    if (!list.count())
        resolveFailed(kTmblLookupFailed);
    else
        addressesResolved(list);
}

// ---- connecting -------------------------------------------------------------------------------

uint32_t TmblSocket::Connect(const char* name, uint32_t address, uint16_t port, const ZxConnParams& params)
{
    if (m_state != Idle || !hasHandle())
        return kTmblBadState;
    std::string peer = (name && *name) ? name : "";
    if (peer.empty() && address != ZxConnParams::kUnresolved)
        peer = tmblAddressText(address);

    uint32_t connectAddress;
    uint16_t connectPort;
    switch (params.kind) {
    case ZxConnParams::Direct:
        if (address == ZxConnParams::kUnresolved)
            return kTmblBadState;
        connectAddress = address;
        connectPort = params.targetPort ? params.targetPort : port;
        break;
    case ZxConnParams::Socks4:
    case ZxConnParams::Socks5:
    case ZxConnParams::HttpConnect:
    case ZxConnParams::HttpTunnel: {
        if (params.proxyAddress == ZxConnParams::kUnresolved)
            return kTmblBadState;
        // These proxies can be given a host name and look it up themselves. SOCKS4 needs an
        // address, and so does SOCKS5 when resolveLocally is 1.
        bool byName = params.kind == ZxConnParams::HttpConnect || params.kind == ZxConnParams::HttpTunnel ||
                      (params.kind == ZxConnParams::Socks5 && params.resolveLocally != 1);
        if (address == ZxConnParams::kUnresolved && !byName)
            return kTmblBadState;
        // What goes into a request must be a plain host name, and SOCKS5 counts its texts in
        // one byte: refuse rather than send a request the proxy would misread.
        bool named = params.kind != ZxConnParams::Socks4 &&
                     (params.kind != ZxConnParams::Socks5 || address == ZxConnParams::kUnresolved);
        if (named && !tmblIsRequestSafeHost(peer))
            return kTmblBadState;
        if (params.kind == ZxConnParams::Socks5 && params.useAuth &&
            (params.user.size() > 255 || params.password.size() > 255))
            return kTmblBadState;
        connectAddress = params.proxyAddress;
        connectPort = params.proxyPort;
        break;
    }
    default:
        return kTmblBadState;
    }

    m_params = params;
    m_connectTarget = std::make_unique<TmblConnectTarget>(address, port);
    m_state = Connecting;
    m_peerName = peer;
    m_connectStartMs = win::clock::NowMs();
    TmblSockManager::instance().armHandshakeTimer();

    // Runs of several members on one machine give each a loopback address of its own.
    const std::string local = tmblLocalAddress();
    if (!local.empty()) {
        sockaddr_in from{};
        from.sin_family = AF_INET;
        if (inet_pton(AF_INET, local.c_str(), &from.sin_addr) == 1)
            win::bind(m_handle, reinterpret_cast<const sockaddr*>(&from), sizeof from);
    }
    tmblTrace(QSM_DEBUG, "Connect: calling");
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // Port and address are stored unconverted, so callers must pass them in network byte order: on
    // a little-endian machine port 443 (0x01BB) arrives as 0xBB01, or 47873.
    to.sin_port = connectPort;
    to.sin_addr.s_addr = connectAddress;
    int rc = win::connect(m_handle, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (rc == 0) {
        tmblTrace(QSM_DEBUG, "Connect: synchronously established");
        // No connect event is awaited here, so the proxy step is taken at once instead of in
        // readEvent or writeEvent.
        if (uint32_t code = select(kMaskReadClose)) {
            brokenEvent(code);
            return kTmblOk;
        }
        if (uint32_t code = proxyStep())
            brokenEvent(code);
        return kTmblOk;
    }
    int error = win::WSAGetLastError();
    // The normal course for a non-blocking socket. The first read or write event finds step 0 and
    // goes on with proxyStep.
    if (error == win::WSAEWOULDBLOCK || error == win::WSAEINPROGRESS) {
        tmblTrace(QSM_DEBUG, "Connect: in progress");
        if (uint32_t code = select(kMaskConnecting))
            brokenEvent(code);
        return kTmblOk;
    }
    tmblTrace(QSM_DEBUG, "Connect: failed %d", error);
    brokenEvent(tmblMapError(kTmblConnectionRefused, error));
    return kTmblOk;
}

// Takes over a connection made elsewhere, in place of the handle from the constructor. The socket
// becomes Open at once, without a call to established.
uint32_t TmblSocket::adopt(win::SOCKET connected)
{
    if (m_state != Idle || owner())
        return kTmblBadState;
    closeHandle();
    if (uint32_t code = attach(connected, kMaskReadClose)) {
        closeHandle();
        m_state = Dead;
        return code;
    }
    sockaddr_in peer{};
    int length = sizeof peer;
    if (win::getpeername(m_handle, reinterpret_cast<sockaddr*>(&peer), &length) == 0)
        m_peerName = tmblAddressText(peer.sin_addr.s_addr);
    m_state = Open;
    return kTmblOk;
}

// The target is dropped and the state set before the hook, because Send ignores messages unless
// the socket is Open and established may want to send.
void TmblSocket::open()
{
    m_connectTarget.reset();
    m_state = Open;
    established();
}

void TmblSocket::handshakeTick(uint64_t nowMs)
{
    if (m_state != Connecting)
        return;
    // Widened to 64 bits before the multiplication. With a time-out of 20 s, a connection begun at
    // 5000 ms ends at the first tick from 25000 ms on.
    uint64_t limit = uint64_t(tmblHandshakeTimeout()) * 1000;
    if (nowMs - m_connectStartMs < limit)
        return;
    tmblTrace(QSM_DEBUG, "Connect: no answer from %s after %lu s", m_peerName, tmblHandshakeTimeout());
    // Goes through onCloseEvent rather than brokenEvent, so the end is put off if one of this
    // socket's handlers is running.
    onCloseEvent(kTmblTimedOut);
}

// ---- events -----------------------------------------------------------------------------------

void TmblSocket::onReadEvent()
{
    // Reached when a hook runs a nested message loop. The event is not handled here but noted;
    // leaveHandler renews the selection, and Winsock then reports the waiting data again.
    if (m_busy > 0) {
        m_reselect = 1;
        return;
    }
    m_busy = 1;
    readEvent();
    leaveHandler();
}

void TmblSocket::onWriteEvent()
{
    if (m_busy > 0) {
        m_reselect = 1;
        return;
    }
    m_busy = 1;
    writeEvent();
    leaveHandler();
}

// Ends the outermost handler. A put-off break comes first, since renewing events for a lost
// connection is pointless; eventDone is called only if nothing was put off.
void TmblSocket::leaveHandler()
{
    if (m_busy == 0)
        return;
    if (--m_busy > 0 || m_state == Dead)
        return;
    if (m_pendingBroken) {
        brokenEvent(m_pendingBroken);
    } else if (m_reselect) {
        m_reselect = 0;
        if (uint32_t code = select(m_eventMask))
            brokenEvent(code);
    } else {
        eventDone();
    }
}

void TmblSocket::onCloseEvent(uint32_t code)
{
    if (m_state == Dead)
        return;
    if (m_busy > 0) {
        // The first reason is kept, so a later close event can't replace the original error.
        if (!m_pendingBroken)
            m_pendingBroken = code;
        return;
    }
    brokenEvent(code);
}

void TmblSocket::readEvent()
{
    // A read event may come before any write event, so the end of the connect is handled here as
    // well as in writeEvent.
    if (m_state == Connecting && m_connectTarget && m_connectTarget->step == 0) {
        tmblTrace(QSM_DEBUG, "readEvent: connection async established");
        if (uint32_t code = proxyStep()) {
            brokenEvent(code);
            return;
        }
    }
    if (m_state != Connecting && m_state != Open) {
        tmblTrace(QSM_DEBUG, "readEvent while not connected ignored");
        return;
    }
    if (uint32_t code = receive()) {
        brokenEvent(code);
        return;
    }
    if (m_connectTarget) {
        if (uint32_t code = handshakeReply()) {
            brokenEvent(code);
            return;
        }
        // Once the handshake is over, the method goes on to the parser: the same read may have
        // brought the first message bytes behind the proxy's answer, and no new event need come
        // for them.
        if (m_connectTarget || m_state != Open)
            return;
    }
    uint32_t position = 0;
    uint32_t code = RecvKeep(position);
    // Delivers each message that is complete. If a hook closes the socket, RecvKeep reads no
    // further header, expected stays 0 and the loop ends.
    while (code == kTmblOk && m_recv.expected != 0 && m_recv.expected <= m_recv.received - position) {
        deliver(position);
        code = RecvKeep(position);
    }
    consume(position);
    if (code != kTmblOk)
        brokenEvent(code);
}

// Makes at most one read per event. Zero bytes mean the peer has closed; a read that would block
// or was interrupted counts as success with nothing new.
uint32_t TmblSocket::receive()
{
    uint8_t* destination;
    uint32_t size;
    if (m_recv.large) {
        destination = m_recv.large + m_recv.received;
        // Asks for no more than the message still lacks, so the large buffer can't overflow and
        // the next header stays in the system's buffer.
        size = m_recv.expected - m_recv.received;
    } else {
        destination = m_recv.inlineArea + m_recv.received;
        if (m_recv.bulkRead || m_connectTarget) {
            size = kTmblInlineSize - m_recv.received;
        } else {
            // Without bulk reads, 5 bytes are fetched first: a sequence byte and 4 length bytes,
            // or 4 length bytes and one of the body. For an unnumbered message of 100 bytes,
            // RecvKeep uses 4 and consume leaves 1, so the next read asks for 100 - 1 = 99.
            uint32_t want = m_recv.expected ? m_recv.expected : 5;
            size = want > m_recv.received ? want - m_recv.received : 0;
        }
    }
    if (size == 0)
        return kTmblOk; // nothing fits: the parser below makes room or fails
    int rc = receiveBytes(destination, size);
    tmblTrace(QSM_MESSAGES, "receive(%d,%lu,%d)", traceHandle(), m_recv.received, rc);
    if (rc > 0) {
        m_recv.received += static_cast<uint32_t>(rc);
        return kTmblOk;
    }
    if (rc == 0)
        return kTmblConnectionLost;
    int error = win::WSAGetLastError();
    if (error == win::WSAEWOULDBLOCK || error == win::WSAEINTR)
        return kTmblOk;
    tmblTrace(QSM_KERNEL, "recieve(%s,%d): %s", m_peerName, traceHandle(), tmblNumberText(error));
    return tmblMapError(kTmblConnectionLost, error);
}

int TmblSocket::receiveBytes(uint8_t* destination, uint32_t size)
{
    return win::recv(m_handle, reinterpret_cast<char*>(destination), static_cast<int>(size), 0);
}

// Skips keep-alive bytes and reads the next header, moving position past both. Success with
// expected still 0 means that the header is not complete yet. The bytes 81 00 00 00 03 give
// sequence number 1, length 3 and a position 5 further on.
uint32_t TmblSocket::RecvKeep(uint32_t& position)
{
    if (m_recv.expected != 0 || m_recv.received <= position || m_state != Open || m_pendingBroken)
        return kTmblOk;
    const uint8_t* bytes = m_recv.inlineArea;
    if (m_options & KeepAlive) {
        uint32_t skipped = 0;
        while (position < m_recv.received && bytes[position] == 0x80) {
            ++position;
            ++skipped;
        }
        if (skipped)
            tmblTrace(QSM_MESSAGES, "RecvKeep(%d,%lu)", traceHandle(), skipped);
        if (position == m_recv.received)
            return kTmblOk;
    }
    // The top bit tells a sequence byte from a length, because Send refuses totals of 0x80000000
    // and more and so a length starts below 0x80.
    bool sequenced = (m_options & Sequenced) && (bytes[position] & 0x80);
    if (m_recv.received - position < (sequenced ? 5u : 4u))
        return kTmblOk;
    if (sequenced) {
        if (m_recvSeq == 0)
            m_recvSeq = 1;
        uint32_t got = bytes[position] & 0x7F;
        if (got != m_recvSeq) {
            tmblTrace(QSM_KERNEL, "Bad sequence number %lu instead of %lu from ip %s", got, m_recvSeq,
                      m_peerName);
            return kTmblSequenceError;
        }
        m_recvSeq = nextSequence(m_recvSeq);
        // Once a number has been seen, each later header must carry one; a peer that has never
        // sent any is accepted without.
        ++position;
    } else if (m_recvSeq != 0) {
        tmblTrace(QSM_KERNEL, "Missing sequencial number %lu from %s", m_recvSeq, m_peerName);
        return kTmblSequenceError;
    }
    uint32_t length = (uint32_t(bytes[position]) << 24) | (uint32_t(bytes[position + 1]) << 16) |
                      (uint32_t(bytes[position + 2]) << 8) | uint32_t(bytes[position + 3]);
    position += 4;
    // An empty message is the peer's goodbye, as Close sends it.
    if (length == 0)
        return kTmblDisconnected;
    // Never allocate what a header asks for beyond the largest message the protocol has.
    if (length > m_maxMessageSize) {
        tmblTrace(QSM_KERNEL, "allocMsg(%s,%d): %lu over the limit %lu", m_peerName, traceHandle(), length,
                  m_maxMessageSize);
        return kTmblMessageTooLarge;
    }
    if (length > kTmblInlineSize) {
        auto* large = static_cast<uint8_t*>(tmblTryAlloc(length));
        if (!large) {
            tmblTrace(QSM_KERNEL, "allocMsg(%s,%d): %lu", m_peerName, traceHandle(), length);
            return kTmblMessageTooLarge;
        }
        // The body bytes already read move to the new buffer and position restarts at 0, since
        // received now counts from its start. They fit: the inline area holds fewer bytes than
        // length.
        uint32_t have = m_recv.received - position;
        if (have)
            std::memcpy(large, bytes + position, have);
        m_recv.large = large;
        m_recv.received = have;
        position = 0;
    }
    m_recv.expected = length;
    return kTmblOk;
}

void TmblSocket::deliver(uint32_t& position)
{
    uint32_t n = m_recv.expected;
    // Expected and large are cleared before the hook runs, so the parser state is ready for the
    // next header and the buffer has one owner, which frees it below.
    m_recv.expected = 0;
    if (m_recv.large) {
        uint8_t* message = m_recv.large;
        m_recv.large = nullptr;
        messageReceived(n, message);
        tmblFree(message);
    } else {
        auto* copy = static_cast<uint8_t*>(tmblAlloc(n));
        std::memcpy(copy, m_recv.inlineArea + position, n);
        messageReceived(n, copy);
        tmblFree(copy);
    }
    position += n;
}

// Moves the unread rest to the front of the inline area, so a message that fits the area always
// finds room there. While a large buffer is in use there is nothing to move.
void TmblSocket::consume(uint32_t n)
{
    if (n == 0 || m_recv.large)
        return;
    uint32_t left = n < m_recv.received ? m_recv.received - n : 0;
    if (left)
        std::memmove(m_recv.inlineArea, m_recv.inlineArea + n, left);
    m_recv.received = left;
}

// ---- sending ----------------------------------------------------------------------------------

void TmblSocket::Send(uint32_t firstLength, const void* first, uint32_t secondLength, const void* second)
{
    // Added in 64 bits, so that two large lengths can't wrap to a small total and pass the limit.
    uint64_t total = uint64_t(firstLength) + secondLength;
    if (total >= 0x80000000u) {
        tmblTrace(QSM_MESSAGES, "Attempt to send message of len %lu ignored", static_cast<uint32_t>(total));
        return;
    }
    if (m_state == Closing) {
        tmblTrace(QSM_DEBUG, "Send on closed socket %d ignored", traceHandle());
        return;
    }
    if (m_state != Open)
        return;
    tmblTrace(QSM_MESSAGES, "Send(%d,%lu(%lu,%lu))", traceHandle(), static_cast<uint32_t>(total),
              secondLength, firstLength);
    bool wasEmpty = m_sendQueue.size() == 0;
    if ((m_options & Sequenced) && m_params.kind != ZxConnParams::HttpTunnel) {
        m_sendSeq = nextSequence(m_sendSeq);
        uint8_t seq = uint8_t(0x80 | m_sendSeq);
        m_sendQueue.write(&seq, 1);
    }
    uint8_t header[4] = {uint8_t(total >> 24), uint8_t(total >> 16), uint8_t(total >> 8), uint8_t(total)};
    m_sendQueue.write(header, 4);
    if (firstLength && first)
        m_sendQueue.write(first, firstLength);
    if (secondLength && second)
        m_sendQueue.write(second, secondLength);
    // With bytes already queued, write events have been asked for before. For an empty queue the
    // new selection makes Winsock report a writable socket, which starts the sending.
    if (wasEmpty) {
        if (uint32_t code = select(kTmblReadWriteClose))
            tmblTrace(QSM_KERNEL, "Failed to start write notification on socket %d (%d)", traceHandle(),
                      code);
    }
}

// Puts raw bytes in the queue without a header or a state check, and asks for no write event.
void TmblSocket::queueBytes(const std::string& bytes)
{
    m_sendQueue.write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void TmblSocket::writeEvent()
{
    if (m_state == Connecting && m_connectTarget && m_connectTarget->step == 0) {
        tmblTrace(QSM_DEBUG, "writeEvent: connection async established");
        if (uint32_t code = proxyStep())
            brokenEvent(code);
        return;
    }
    if (m_state != Connecting && m_state != Open && m_state != Closing)
        return;
    if (m_state == Open && m_tunnelGetSide && m_params.kind == ZxConnParams::HttpTunnel) {
        // The GET side never writes to its own connection: frames travel in POST bodies.
        if (!m_tunnelPartner && m_sendQueue.size()) {
            if (uint32_t code = startPost())
                brokenEvent(code);
        }
        return;
    }
    // Sends run after run until the queue is empty or the system takes no more; after a
    // would-block error Winsock posts another write event when there is room.
    for (;;) {
        const uint8_t* run;
        uint32_t n = m_sendQueue.headRun(run);
        if (n == 0) {
            // A closing socket is shut down only here, once the goodbye and all before it have
            // been handed to the system.
            if (m_state == Closing)
                shutdown();
            return;
        }
        int rc = win::send(m_handle, reinterpret_cast<const char*>(run), static_cast<int>(n), 0);
        // Fetched right after send, before the trace or another call can change it.
        int error = rc < 0 ? win::WSAGetLastError() : 0;
        tmblTrace(QSM_MESSAGES, "writeEvent0(%d,%u,%u,%u)", traceHandle(), rc, n, m_sendQueue.size());
        if (rc > static_cast<int>(n)) {
            tmblTrace(QSM_KERNEL, "Send %lu bytes returned %d, ignored", n, rc);
            return;
        }
        if (rc > 0) {
            m_sendQueue.consume(static_cast<uint32_t>(rc));
            m_sentSinceTick = 1;
            continue;
        }
        if (rc == 0) {
            brokenEvent(tmblMapError(kTmblConnectionLost, 0));
            return;
        }
        if (error == win::WSAEWOULDBLOCK || error == win::WSAEINTR)
            return;
        tmblTrace(QSM_KERNEL, "send(%s,%d): %s", m_peerName, traceHandle(), tmblNumberText(error));
        brokenEvent(tmblMapError(kTmblConnectionLost, error));
        return;
    }
}

// ---- closing ----------------------------------------------------------------------------------

void TmblSocket::Close()
{
    if (m_state == Open && m_params.kind != ZxConnParams::HttpTunnel) {
        tmblTrace(QSM_MESSAGES, "Close(%d)", traceHandle());
        // Has to come before the state changes, since Send ignores messages on a Closing socket.
        Send(0, nullptr, 0, nullptr);
        m_state = Closing;
        if (uint32_t code = select(kMaskWriteClose))
            tmblTrace(QSM_KERNEL, "Failed to stop write notification on socket %d (%d)", traceHandle(), code);
        return;
    }
    if (m_state != Closing)
        shutdown();
}

void TmblSocket::shutdown()
{
    m_state = Dead;
    m_connectTarget.reset();
    // A lookup still running would write into m_recv, which may soon be gone, so it is cancelled.
    if (m_lookupHandle) {
        TmblSockManager::instance().cancelLookup(m_lookupHandle);
        m_lookupHandle = nullptr;
    }
    closeHandle();
    if (m_tunnelGetSide && m_tunnelPartner) {
        // The GET side takes its partner down with it. Both links are cut first, so the inner call
        // can't come back here.
        TmblSocket* partner = m_tunnelPartner;
        m_tunnelPartner = nullptr;
        partner->m_tunnelPartner = nullptr;
        partner->shutdown();
    }
}

void TmblSocket::brokenEvent(uint32_t code)
{
    // The state is remembered because shutdown sets it to Dead, and it decides which hook is told.
    // The hook runs last, when the handle is closed; a break while Closing is expected and calls
    // none.
    uint32_t was = m_state;
    shutdown();
    switch (was) {
    case Connecting:
        connectFailed(code);
        break;
    case Open:
        broken(code);
        break;
    case Dead:
        tmblTrace(QSM_DEBUG, "Duplicate broken event...");
        break;
    default:
        break;
    }
}

// ---- timers -----------------------------------------------------------------------------------

void TmblSocket::SendKeep()
{
    if (m_state != Open || !(m_options & KeepAlive))
        return;
    uint16_t limit = tmblTimerCount();
    if (m_sentSinceTick) {
        m_sentSinceTick = 0;
        m_idleTicks = 0;
        return;
    }
    // The keep-alive byte bypasses the queue and could land inside a half-sent message, so none
    // goes out while bytes wait. Instead the ticks without progress are counted: with a limit of
    // 3, the third in a row breaks the connection.
    if (m_sendQueue.size()) {
        if (++m_idleTicks >= limit)
            brokenEvent(kTmblConnectionLost);
        return;
    }
    // A tunnel carries only frames in its bodies: no raw keep-alive byte goes into it.
    if (m_params.kind == ZxConnParams::HttpTunnel)
        return;
    const char keep = char(0x80);
    int rc = win::send(m_handle, &keep, 1, 0);
    tmblTrace(QSM_MESSAGES, "SendKeep(%d,%d)", traceHandle(), rc);
}

void TmblSocket::selectTick()
{
    if (!hasHandle())
        return;
    tmblTrace(QSM_SELECT, "Socket %d, mask=%lx", traceHandle(), m_eventMask);
    // Renewing the same mask makes Winsock report conditions that still hold, so an event that got
    // lost comes back. A socket without a mask gets the connecting set.
    if (uint32_t code = select(m_eventMask ? m_eventMask : kMaskConnecting))
        brokenEvent(code);
}
