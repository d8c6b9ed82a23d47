// The handshakes that run on a TmblSocket between the TCP connect and the moment the connection
// counts as open: SOCKS4, SOCKS5 (with optional user name and password), HTTP CONNECT, and the
// GET and POST requests of the HTTP tunnel. Requests go through the send queue, replies come
// through the receive buffer.

#include "lib/tmbl/TmblPostSocket.h"
#include "lib/tmbl/TmblSockManager.h"
#include "lib/tmbl/TmblSocket.h"
#include "lib/tmbl/TmblTrace.h"
#include "lib/tmbl/TmblTransportCodes.h"
#include "platform/base/Format.h"
#include "platform/base/StrCase.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The step names the reply that handshakeReply waits for next. Steps 1 to 3 have replies of a
// fixed length and must stay contiguous, because they are tested as a range; steps 4 and 5 end at
// a blank line.
enum Step : uint32_t
{
    kStepTcp = 0,
    kStepSocksReply = 1, // SOCKS4 reply, or SOCKS5 connect reply
    kStepSocks5Method = 2,
    kStepSocks5Auth = 3,
    kStepHttpConnect = 4,
    kStepTunnel = 5,
};

void appendRaw(std::string& out, const void* bytes, size_t n)
{
    out.append(static_cast<const char*>(bytes), n);
}

// Builds the SOCKS5 connect request: version 5, command 1, a reserved 0, then the destination. An
// unresolved target is sent as type 3, a name behind its length byte, which leaves the lookup to
// the proxy; otherwise type 1 carries the 4 address bytes. Address and port are copied as stored,
// so they must already be in network order. Name "host" with port 443 gives 5 1 0 3 4 h o s t 1
// 187.
std::string socks5Connect(const TmblConnectTarget& target, const std::string& peerName)
{
    std::string r = {5, 1, 0};
    if (target.address == ZxConnParams::kUnresolved) {
        r += char(3);
        r += char(peerName.size());
        r += peerName;
    } else {
        r += char(1);
        appendRaw(r, &target.address, 4);
    }
    appendRaw(r, &target.port, 2);
    return r;
}

// "HTTP/1.x 200" followed by a blank or the line end.
bool statusIs200(std::string_view header, bool acceptHttp11)
{
    bool v10 = header.substr(0, 9) == "HTTP/1.0 ";
    bool v11 = acceptHttp11 && header.substr(0, 9) == "HTTP/1.1 ";
    if (!v10 && !v11)
        return false;
    // The matched prefix guarantees 9 characters, so this substr can't throw.
    std::string_view rest = header.substr(9);
    // The character behind the code is tested so that a longer number such as 2000 doesn't pass as
    // 200.
    return rest.substr(0, 3) == "200" && rest.size() > 3 && (rest[3] == ' ' || rest[3] == '\r');
}

// The number of the header's "content-length: " line (any letter case); -1 when there is none
// or it does not parse.
long contentLength(std::string_view header)
{
    std::string lower(header);
    std::transform(lower.begin(), lower.end(), lower.begin(), win::ToLowerAscii);
    // The leading line break ties the match to the start of a line, so a header name that merely
    // ends in these words is not taken. The pattern is 18 characters long, which puts p on the
    // first digit.
    size_t at = lower.find("\r\ncontent-length: ");
    if (at == std::string::npos)
        return -1;
    size_t p = at + 18;
    long value = 0;
    size_t digits = 0;
    while (p < lower.size() && lower[p] >= '0' && lower[p] <= '9') {
        // Further digits are skipped once the value reaches 100000000, so it stays below
        // 1000000000 and can't overflow even a 32-bit long.
        if (value < 100000000)
            value = value * 10 + (lower[p] - '0');
        ++p;
        ++digits;
    }
    if (!digits || p >= lower.size() || lower[p] != '\r')
        return -1;
    return value;
}

} // namespace

// Queues the first request for the configured kind of connection and records in target which reply
// must follow. A direct connection has no handshake and opens at once. The later requests of
// SOCKS5 are sent from handshakeReply.
uint32_t TmblSocket::proxyStep()
{
    TmblConnectTarget& target = *m_connectTarget;
    switch (m_params.kind) {
    case ZxConnParams::Direct:
        open();
        return kTmblOk;
    case ZxConnParams::Socks4: {
        // SOCKS4 connect request: version 4, command 1, port, address, and the user name closed by
        // a zero byte. The reply has 8 bytes.
        std::string r = {4, 1};
        appendRaw(r, &target.port, 2);
        appendRaw(r, &target.address, 4);
        r += m_params.user;
        r += '\0';
        queueBytes(r);
        target.replyLength = 8;
        target.step = kStepSocksReply;
        break;
    }
    case ZxConnParams::Socks5: {
        // Method 2, user name and password, is offered just when credentials are to be used;
        // method 0 means no authentication. The proxy answers with 2 bytes, its version and the
        // method it picked.
        std::string r = m_params.useAuth ? std::string{5, 2, 0, 2} : std::string{5, 1, 0};
        queueBytes(r);
        target.replyLength = 2;
        target.step = kStepSocks5Method;
        break;
    }
    case ZxConnParams::HttpConnect:
        queueBytes("CONNECT " + m_peerName + win::Format(":%hu HTTP/1.0\r\n\r\n", m_params.targetPort));
        target.step = kStepHttpConnect;
        break;
    case ZxConnParams::HttpTunnel: {
        std::string line = "http://" + m_peerName + win::Format(":%hu HTTP/1.0\r\n", m_params.targetPort);
        if (m_tunnelGetSide) {
            queueBytes("GET " + line + "Pragma: No-Cache\r\n\r\n");
        } else {
            if (!m_tunnelPartner)
                return kTmblBadState;
            // The body is a 5-byte prefix followed by the queued frames, and its length has to be
            // known before the header is written: 120 bytes of frames give a Content-Length of
            // 125.
            uint32_t frames = m_tunnelPartner->m_sendQueue.size();
            queueBytes("POST " + line +
                       win::Format("Pragma: No-Cache\r\nContent-Length: %d\r\n\r\n",
                                   static_cast<int32_t>(frames + 5)));
            // A zero byte, then the session number with its highest byte first. It must enter the
            // queue ahead of the frames.
            uint8_t prefix[5] = {0, uint8_t(m_tunnelSession >> 24), uint8_t(m_tunnelSession >> 16),
                                 uint8_t(m_tunnelSession >> 8), uint8_t(m_tunnelSession)};
            m_sendQueue.write(prefix, 5);
            m_sendQueue.appendQueue(m_tunnelPartner->m_sendQueue);
        }
        target.step = kStepTunnel;
        break;
    }
    default:
        return kTmblBadState;
    }
    return select(kTmblReadWriteClose);
}

// Handles whatever has arrived so far. A kTmblOk without a change of step means that the reply is
// still incomplete and more bytes are needed; kTmblProxyRefused ends the attempt.
uint32_t TmblSocket::handshakeReply()
{
    TmblConnectTarget& target = *m_connectTarget;
    const uint8_t* bytes = m_recv.inlineArea;
    const uint32_t have = m_recv.received;
    uint32_t replyLength;

    if (target.step == kStepHttpConnect || target.step == kStepTunnel) {
        std::string_view text(reinterpret_cast<const char*>(bytes), have);
        size_t blank = text.find("\r\n\r\n");
        // A header that fills the whole inline area without a blank line can't be completed there,
        // so it is refused instead of waited for.
        if (blank == std::string_view::npos)
            return have >= kTmblInlineSize ? kTmblProxyRefused : kTmblOk;
        uint32_t headerLength = static_cast<uint32_t>(blank + 4);
        if (target.step == kStepHttpConnect) {
            // Current proxies answer CONNECT in HTTP/1.1; both versions mean the same here.
            if (!statusIs200(text.substr(0, headerLength), /*acceptHttp11=*/true))
                return kTmblProxyRefused;
            // The header is consumed before open, so the open connection doesn't take proxy text
            // for its own data.
            consume(headerLength);
            open();
            return kTmblOk;
        }
        return tunnelReply(headerLength);
    }

    if (target.step < kStepSocksReply || target.step > kStepSocks5Auth)
        return kTmblProxyRefused;
    replyLength = target.replyLength;
    if (have < replyLength)
        return kTmblOk;

    switch (target.step) {
    case kStepSocksReply:
        // Both SOCKS versions end in this step but differ in format: SOCKS4 reports success as 90
        // in the second byte, SOCKS5 as 0. For SOCKS5 the address type must be 1, since the fixed
        // 10 bytes are 4 of head, 4 of IPv4 address and 2 of port.
        if (m_params.kind == ZxConnParams::Socks4) {
            if (bytes[1] != 90) {
                tmblTrace(QSM_DEBUG, "Socks4 attach denied(%d,%d)", int8_t(bytes[0]), int8_t(bytes[1]));
                return kTmblProxyRefused;
            }
        } else if (bytes[0] != 5 || bytes[1] != 0 || bytes[2] != 0 || bytes[3] != 1) {
            tmblTrace(QSM_DEBUG, "Socks5 attach denied(%d,%d,%d,%d)", int8_t(bytes[0]), int8_t(bytes[1]),
                      int8_t(bytes[2]), int8_t(bytes[3]));
            return kTmblProxyRefused;
        }
        consume(replyLength);
        open();
        return kTmblOk;
    case kStepSocks5Method: {
        // Method 2 is accepted just when it was offered, so a proxy can't ask for credentials that
        // are not configured.
        bool ok = bytes[0] == 5 && (bytes[1] == 0 || (bytes[1] == 2 && m_params.useAuth));
        if (!ok) {
            tmblTrace(QSM_DEBUG, "Socks5 nego denied(%d,%d)", int8_t(bytes[0]), int8_t(bytes[1]));
            return kTmblProxyRefused;
        }
        // The method is saved first because bytes points into the receive buffer that consume
        // changes.
        uint8_t method = bytes[1];
        consume(replyLength);
        if (method == 0) {
            queueBytes(socks5Connect(target, m_peerName));
            target.replyLength = 10;
            target.step = kStepSocksReply;
        } else {
            // The login message has its own version number 1, then name and password, each behind
            // a length byte: user "bob" with password "pw" gives 1 3 b o b 2 p w.
            std::string r = {1, char(m_params.user.size())};
            r += m_params.user;
            r += char(m_params.password.size());
            r += m_params.password;
            queueBytes(r);
            target.replyLength = 2;
            target.step = kStepSocks5Auth;
        }
        return select(kTmblReadWriteClose);
    }
    case kStepSocks5Auth:
        if (bytes[0] != 1 || bytes[1] != 0) {
            tmblTrace(QSM_DEBUG, "Socks5 auth denied(%d,%d)", int8_t(bytes[0]), int8_t(bytes[1]));
            return kTmblProxyRefused;
        }
        consume(replyLength);
        // After the login the exchange continues just as it does without one, with the connect
        // request and its 10-byte reply.
        queueBytes(socks5Connect(target, m_peerName));
        target.replyLength = 10;
        target.step = kStepSocksReply;
        return select(kTmblReadWriteClose);
    default:
        return kTmblProxyRefused;
    }
}

// The tunnel's response to GET or POST: "HTTP/1.0 200", a content length of at least 4, and the
// session number in the 4 bytes behind the blank line.
uint32_t TmblSocket::tunnelReply(uint32_t headerLength)
{
    std::string_view header(reinterpret_cast<const char*>(m_recv.inlineArea), headerLength);
    if (!statusIs200(header, /*acceptHttp11=*/false))
        return kTmblProxyRefused;
    // The header may arrive ahead of the session number, so wait for its 4 bytes unless the inline
    // area is already full.
    if (m_recv.received < headerLength + 4)
        return m_recv.received >= kTmblInlineSize ? kTmblProxyRefused : kTmblOk;
    long length = contentLength(header);
    // This also refuses the -1 of a missing or malformed length.
    if (length < 4)
        return kTmblProxyRefused;
    const uint8_t* s = m_recv.inlineArea + headerLength;
    uint32_t session =
        (uint32_t(s[0]) << 24) | (uint32_t(s[1]) << 16) | (uint32_t(s[2]) << 8) | uint32_t(s[3]);
    consume(headerLength + 4);
    if (m_tunnelGetSide) {
        m_tunnelSession = session;
        open();
        return kTmblOk;
    }
    // A POST companion's work is done: hand the session on and end without a hook.
    TmblSocket* getSide = m_tunnelPartner;
    // The link is cut before shutdown, so the end of this companion can't reach the GET side as a
    // break.
    m_tunnelPartner = nullptr;
    shutdown();
    if (getSide) {
        getSide->m_tunnelSession = session;
        getSide->m_tunnelPartner = nullptr;
        // Frames queued while this POST was under way go out in the next one. The GET side's
        // partner pointer is cleared before that, as startPost sets it to the new companion.
        if (getSide->m_state == Open && getSide->m_sendQueue.size()) {
            if (uint32_t code = getSide->startPost())
                tmblTrace(QSM_DEBUG, "Tunnel: next POST failed to start (%d)", code);
        }
    }
    return kTmblOk;
}

// Creates a companion, registers it with the socket manager and links the two sides before
// connecting, because proxyStep on the new socket reads this side's queue through the link. The
// early failures delete the companion before any link exists, so no pointer to it is left behind.
uint32_t TmblSocket::startPost()
{
    uint32_t error = kTmblOk;
    auto* post = new TmblPostSocket(*this, error);
    if (error != kTmblOk) {
        delete post;
        return error;
    }
    if (uint32_t code = TmblSockManager::instance().add(post)) {
        delete post;
        return code;
    }
    m_tunnelPartner = post;
    post->m_tunnelPartner = this;
    post->m_tunnelSession = m_tunnelSession;
    return post->Connect(m_peerName.c_str(), ZxConnParams::kUnresolved, htons(m_params.targetPort), m_params);
}
