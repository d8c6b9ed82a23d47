/*
 * Turns a bench member's actions into length-prefixed frames and the server's bytes back into
 * events. Outgoing messages are filled by the protocol's own writers and then wrapped by one
 * framing helper. Incoming bytes take two steps: frameLength cuts a whole message off the front of
 * a buffer, and readServerMessage parses it with a bounds-checked reader. Nothing is kept between
 * calls, and the views handed back point into the caller's buffer, so they last only while it is
 * unchanged.
 */
#include "bench/server/ClientFrames.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxSessionMessages.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxPlaceOps.h"

namespace zxbench {

namespace {

// Writes the length high byte first, each cast keeping the low eight bits: 300 becomes 00 00 01
// 2C. The length counts the message without its own four bytes.
std::string framed(const ZxOutMsg& m)
{
    const uint32_t n = m.size();
    std::string f;
    f.reserve(4 + n);
    f += char(n >> 24);
    f += char(n >> 16);
    f += char(n >> 8);
    f += char(n);
    f.append(reinterpret_cast<const char*>(m.data()), n);
    return f;
}

// A big-endian reader over one message that remembers a short read.
class Fields
{
public:
    explicit Fields(std::string_view bytes) : m_bytes(bytes) {}
    // A short read returns 0 without moving on and clears m_ok for good, so callers can read
    // several fields and check once at the end. Width must be at most 4, or the high bytes are
    // shifted out.
    uint32_t take(size_t width)
    {
        if (m_at + width > m_bytes.size()) {
            m_ok = false;
            return 0;
        }
        uint32_t v = 0;
        // The cast to uint8_t stops bytes from 0x80 up being sign-extended. 01 2C gives 1 << 8 |
        // 0x2C = 300.
        for (size_t i = 0; i < width; ++i)
            v = v << 8 | uint8_t(m_bytes[m_at++]);
        return v;
    }
    uint16_t u16() { return uint16_t(take(2)); }
    uint32_t u32() { return take(4); }
    std::string_view str()
    {
        const size_t n = u16();
        if (!m_ok || m_at + n > m_bytes.size()) {
            m_ok = false;
            return {};
        }
        std::string_view s = m_bytes.substr(m_at, n);
        m_at += n;
        return s;
    }
    // The header: the type, and the flag bytes up to the one with bit 7 clear.
    uint16_t header()
    {
        const uint16_t type = u16();
        // These two types are read as having no flag bytes.
        if (type == ZXM_CHANNEL || type == ZXM_TYPE_4)
            return type;
        // Also ends on a truncated message, since a failed take clears m_ok.
        while (m_ok && (take(1) & 0x80))
            ;
        return type;
    }
    bool ok() const { return m_ok; }

private:
    std::string_view m_bytes;
    size_t m_at = 0;
    bool m_ok = true;
};

} // namespace

std::string helloFrame()
{
    ZxOutMsg m(ZXM_HELLO);
    ZxMsg::writeHello(m, false);
    return framed(m);
}

std::string signOnFrame(const std::string& name)
{
    ZxOutMsg m(ZXM_PLACE_ENTER);
    // The sign-on data is a protocol string; an empty one asks for no account.
    TmblBuffer data;
    data.assign(2, "\0\0");
    ZxMsg::writePlaceEnter(m, 0, name, 1, 0x100, data);
    return framed(m);
}

std::string openFrame(uint32_t memberId, const std::string& url, bool inRoom, uint16_t x, uint16_t y)
{
    ZxOutMsg m(ZXM_PLACE_OP);
    const ZxLocator position = ZxLocator::ofPair(x, y);
    // A null position is what tells the writer that the member goes beside the room, so x and y do
    // not matter then.
    buildOpen(m, memberId, kPlaceHandle, url, inRoom ? &position : nullptr, ZxLocator::ofNumber(1), "");
    return framed(m);
}

std::string sayFrame(uint32_t memberId, uint32_t targetId, const std::string& text)
{
    ZxOutMsg m(ZXM_PLACE_OP);
    buildSay(m, memberId, targetId, kChatLineKind, text, TmblBuffer());
    m.setPlaceHandle(kPlaceHandle);
    return framed(m);
}

std::optional<size_t> frameLength(std::string_view buffer, std::string_view& message)
{
    if (buffer.size() < 4)
        return 0;
    const uint32_t n = uint32_t(uint8_t(buffer[0])) << 24 | uint32_t(uint8_t(buffer[1])) << 16 |
                       uint32_t(uint8_t(buffer[2])) << 8 | uint8_t(buffer[3]);
    // Checked before waiting for the body, so a bad length ends the stream at once instead of
    // buffering towards it.
    if (n == 0 || n > kLargestMessage)
        return std::nullopt;
    if (buffer.size() < 4 + size_t(n))
        return 0;
    // The view is set only for a whole frame. With length 5, a buffer of 7 bytes returns 0 and one
    // of 9 returns 9.
    message = buffer.substr(4, n);
    return 4 + size_t(n);
}

ServerEvent readServerMessage(std::string_view message)
{
    ServerEvent e;
    Fields f(message);
    const uint16_t type = f.header();
    switch (type) {
    case ZXM_HELLO:
        e.kind = ServerEvent::Hello;
        break;
    case ZXM_ERROR:
        e.kind = ServerEvent::Refused;
        e.code = f.u16();
        break;
    case ZXM_PLACE_ENTERED:
        f.u16();
        e.kind = ServerEvent::SignedOn;
        e.id = f.u32();
        break;
    case ZXM_PLACE_OP: {
        f.u16();
        e.element = f.u32();
        const uint16_t opcode = f.u16();
        if (opcode == ZXOP_ENTERED) {
            e.kind = ServerEvent::Entered;
            e.root = f.u32();
        } else if (opcode == ZXOP_SAY) {
            f.u32();
            if (f.u16() != kChatLineKind)
                return e;
            e.kind = ServerEvent::Line;
            // This view points into the message, so the event must be used before the receive
            // buffer changes.
            e.text = f.str();
        }
        break;
    }
    default:
        break;
    }
    // One check covers the reads above: if one ran short, the kind set earlier is replaced, and
    // the fields must not be used.
    if (!f.ok())
        e.kind = ServerEvent::Unreadable;
    return e;
}

} // namespace zxbench
