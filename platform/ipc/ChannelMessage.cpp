/*
 * Turns a ChannelMessage into a frame of bytes, and a frame's body back into a message.
 * EncodeFrame reserves the length, writes the kind and lets encodeFields append the fields through
 * Writer before it fills the length in. DecodeBody starts after the length, reads the kind, lets
 * decodeFields take the fields through Reader and refuses leftovers. Nothing in the bytes names a
 * field, so both switches must keep the same fields, widths and order for each kind.
 */
#include "platform/ipc/ChannelMessage.h"

#include "platform/base/ByteReader.h"

#include <algorithm>

namespace win::ipc {
namespace {

// Appends fields to one growing buffer. When text or data returns false, the bytes written earlier
// stay in it, so the whole buffer has to be dropped, as EncodeFrame does.
class Writer
{
public:
    void u8(uint8_t v) { m_bytes.push_back(v); }
    void u16(uint16_t v) { number(v, 2); }
    void u32(uint32_t v) { number(v, 4); }
    void u64(uint64_t v) { number(v, 8); }
    bool text(const std::string& s)
    {
        // The limit is tested before the cast to 16 bits, which would turn a size of 65,537 into
        // 1. A NUL inside the text is refused because Reader::text rejects it too.
        if (s.size() > kMaxText || s.find('\0') != std::string::npos)
            return false;
        u16(static_cast<uint16_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return true;
    }
    bool data(const std::optional<std::vector<uint8_t>>& d)
    {
        // The leading byte keeps absent and empty data apart: absent is the single byte 00, empty
        // is 01 followed by a 32-bit count of zero.
        u8(d ? 1 : 0);
        if (!d)
            return true;
        if (d->size() > kMaxData)
            return false;
        u32(static_cast<uint32_t>(d->size()));
        m_bytes.insert(m_bytes.end(), d->begin(), d->end());
        return true;
    }
    std::vector<uint8_t>& bytes() { return m_bytes; }

private:
    void number(uint64_t v, int size)
    {
        // Low byte first whatever the host's own order: 0x1234 as a u16 becomes 34 12.
        for (int i = 0; i < size; ++i)
            m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }

    std::vector<uint8_t> m_bytes;
};

// The channel's fields on the bounded reader. A read past the body is a truncated message; the
// first error found is the one reported.
class Reader
{
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_in(bytes) {}

    DecodeError error() const { return m_error; }
    size_t remaining() const { return m_in.remaining(); }

    // Returns false every time, so a caller can record the error and leave in one statement.
    bool fail(DecodeError e)
    {
        if (m_error == DecodeError::None)
            m_error = e;
        return false;
    }

    bool u8(uint8_t& v)
    {
        // v is assigned before the check, so its value counts only when the result is true; the
        // same goes for u32 and u64.
        v = m_in.u8();
        return inBody();
    }
    bool u32(uint32_t& v)
    {
        v = m_in.u32();
        return inBody();
    }
    bool u64(uint64_t& v)
    {
        v = m_in.u64();
        return inBody();
    }
    bool flag(bool& v)
    {
        uint8_t b;
        if (!u8(b))
            return false;
        // Only 0 and 1 are accepted, so that a flag has a single spelling.
        if (b > 1)
            return fail(DecodeError::BadValue);
        v = b == 1;
        return true;
    }
    bool status(ChannelStatus& v)
    {
        uint8_t b;
        if (!u8(b))
            return false;
        // Failed serves as the highest valid status; a status added above it would be refused
        // until this bound moves.
        if (b > static_cast<uint8_t>(ChannelStatus::Failed))
            return fail(DecodeError::BadValue);
        v = static_cast<ChannelStatus>(b);
        return true;
    }
    bool text(std::string& out)
    {
        const size_t n = m_in.u16();
        std::span<const uint8_t> b;
        // The count is usable only once inBody has confirmed that it was really read, hence this
        // order.
        if (!inBody() || !counted(n, kMaxText, b))
            return false;
        if (std::find(b.begin(), b.end(), 0) != b.end())
            return fail(DecodeError::BadValue);
        // Copies the bytes, so the text does not depend on the body buffer afterwards.
        out.assign(reinterpret_cast<const char*>(b.data()), b.size());
        return true;
    }
    bool data(std::optional<std::vector<uint8_t>>& out)
    {
        bool present;
        if (!flag(present))
            return false;
        if (!present) {
            out.reset();
            return true;
        }
        uint32_t n;
        std::span<const uint8_t> b;
        if (!u32(n) || !counted(n, kMaxData, b))
            return false;
        out.emplace(b.begin(), b.end());
        return true;
    }

private:
    // False (and Truncated) once a read has gone past the body.
    bool inBody() { return m_in.ok() || fail(DecodeError::Truncated); }

    // n bytes whose count came from the message: a count above limit is refused before the
    // bytes are looked for.
    bool counted(size_t n, size_t limit, std::span<const uint8_t>& out)
    {
        // Tested first, so an excessive count is reported as TooLong even when the body is also
        // too short for it.
        if (n > limit)
            return fail(DecodeError::TooLong);
        out = m_in.bytes(n);
        return inBody();
    }

    ByteReader m_in;
    DecodeError m_error = DecodeError::None;
};

// Writes the fields of one kind, without the kind byte. False means the message cannot be sent: a
// text or data out of bounds, a copy without data, or an unlisted kind.
bool encodeFields(Writer& w, const ChannelMessage& m)
{
    switch (m.kind) {
    case MessageKind::FindWindow: {
        // Bit 0 marks a class name, bit 1 a title. A message with a title only sends 2, an empty
        // text and then the title; a class name that is present but empty still sets its bit.
        w.u8(uint8_t((m.className ? 1 : 0) | (m.title ? 2 : 0)));
        static const std::string none;
        return w.text(m.className.value_or(none)) && w.text(m.title.value_or(none));
    }
    case MessageKind::ProcessWindow:
        return true;
    case MessageKind::WindowFound:
        w.u64(m.window);
        return true;
    case MessageKind::Send:
        w.u64(m.window);
        w.u32(m.message);
        w.u64(m.wParam);
        w.u64(m.lParam);
        w.u32(m.timeoutMs);
        w.u8(m.copy ? 1 : 0);
        if (!m.copy)
            return true;
        w.u64(m.dwData);
        // A copy must carry data, possibly empty, since decodeFields refuses one where it is
        // absent.
        return m.data && w.data(m.data);
    case MessageKind::SendResult:
        w.u8(static_cast<uint8_t>(m.status));
        w.u64(m.result);
        return true;
    case MessageKind::Post:
        w.u64(m.window);
        w.u32(m.message);
        w.u64(m.wParam);
        w.u64(m.lParam);
        return true;
    case MessageKind::WindowRequest:
        w.u64(m.window);
        w.u8(m.request);
        return true;
    case MessageKind::Status:
        w.u8(static_cast<uint8_t>(m.status));
        return true;
    case MessageKind::NameNotice:
        w.u8(m.flag ? 1 : 0);
        return w.text(m.name) && w.text(m.other);
    case MessageKind::DdeConnect:
        return w.text(m.name) && w.text(m.other);
    case MessageKind::DdeConnected:
        w.u8(m.flag ? 1 : 0);
        return true;
    case MessageKind::DdeTransaction:
        w.u32(m.id);
        w.u32(m.type);
        w.u32(m.format);
        return w.text(m.name) && w.data(m.data);
    case MessageKind::DdeResult:
        w.u32(m.id);
        w.u32(m.flags);
        return w.data(m.data);
    case MessageKind::DdeAdvise:
        if (!w.text(m.name))
            return false;
        w.u32(m.format);
        return w.data(m.data);
    }
    return false;
}

// The && chains run left to right and stop at the first failure, so the operand order is the order
// on the wire. On failure the fields already read remain in m.
bool decodeFields(Reader& r, ChannelMessage& m)
{
    switch (m.kind) {
    case MessageKind::FindWindow: {
        uint8_t which;
        std::string cls, title;
        if (!r.u8(which))
            return false;
        if (which > 3)
            return r.fail(DecodeError::BadValue);
        if (!r.text(cls) || !r.text(title))
            return false;
        // An absent field travels as an empty text, so each message has one spelling.
        if ((!(which & 1) && !cls.empty()) || (!(which & 2) && !title.empty()))
            return r.fail(DecodeError::BadValue);
        // Decided by the bit and not by the text, so a present but empty class name stays distinct
        // from an absent one.
        if (which & 1)
            m.className = std::move(cls);
        if (which & 2)
            m.title = std::move(title);
        return true;
    }
    case MessageKind::ProcessWindow:
        return true;
    case MessageKind::WindowFound:
        return r.u64(m.window);
    case MessageKind::Send:
        if (!r.u64(m.window) || !r.u32(m.message) || !r.u64(m.wParam) || !r.u64(m.lParam) ||
            !r.u32(m.timeoutMs) || !r.flag(m.copy))
            return false;
        if (!m.copy)
            return true;
        if (!r.u64(m.dwData) || !r.data(m.data))
            return false;
        // Reader::data accepts absent data as valid, so this kind needs its own test.
        if (!m.data)
            return r.fail(DecodeError::BadValue);
        return true;
    case MessageKind::SendResult:
        return r.status(m.status) && r.u64(m.result);
    case MessageKind::Post:
        return r.u64(m.window) && r.u32(m.message) && r.u64(m.wParam) && r.u64(m.lParam);
    case MessageKind::WindowRequest:
        if (!r.u64(m.window) || !r.u8(m.request))
            return false;
        if (m.request < 1 || m.request > kWindowAliveRequest)
            return r.fail(DecodeError::BadValue);
        return true;
    case MessageKind::Status:
        return r.status(m.status);
    case MessageKind::NameNotice:
        return r.flag(m.flag) && r.text(m.name) && r.text(m.other);
    case MessageKind::DdeConnect:
        return r.text(m.name) && r.text(m.other);
    case MessageKind::DdeConnected:
        return r.flag(m.flag);
    case MessageKind::DdeTransaction:
        return r.u32(m.id) && r.u32(m.type) && r.u32(m.format) && r.text(m.name) && r.data(m.data);
    case MessageKind::DdeResult:
        return r.u32(m.id) && r.u32(m.flags) && r.data(m.data);
    case MessageKind::DdeAdvise:
        return r.text(m.name) && r.u32(m.format) && r.data(m.data);
    }
    return r.fail(DecodeError::UnknownKind);
}

} // namespace

// Returns string literals, which callers need not free. The last return covers a value outside the
// enumeration.
const char* DescribeDecodeError(DecodeError error)
{
    switch (error) {
    case DecodeError::None:
        return "no error";
    case DecodeError::Truncated:
        return "the message ends inside a field";
    case DecodeError::UnknownKind:
        return "unknown message kind";
    case DecodeError::TooLong:
        return "a length above its limit";
    case DecodeError::BadValue:
        return "a value out of range";
    case DecodeError::TrailingBytes:
        return "bytes after the last field";
    }
    return "unknown error";
}

// An empty vector means failure; it cannot be mistaken for a frame, which holds at least the
// length and the kind.
std::vector<uint8_t> EncodeFrame(const ChannelMessage& message)
{
    Writer w;
    w.u32(0); // the body length, filled in below
    w.u8(static_cast<uint8_t>(message.kind));
    if (!encodeFields(w, message))
        return {};
    std::vector<uint8_t>& bytes = w.bytes();
    // The length counts the kind byte but not itself. A Status message has one kind byte and one
    // status byte, so its frame starts with 02 00 00 00.
    size_t body = bytes.size() - kFrameHeader;
    if (body > kMaxBody)
        return {};
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(body >> (8 * i));
    // bytes is a reference into w, so without the move the return would copy the whole buffer.
    return std::move(bytes);
}

// out is reset first, so nothing from an earlier message survives, but after an error it may be
// partly filled; use it only on DecodeError::None.
DecodeError DecodeBody(std::span<const uint8_t> body, ChannelMessage& out)
{
    out = ChannelMessage{};
    Reader r(body);
    uint8_t kind;
    if (!r.u8(kind))
        return r.error();
    // Relies on FindWindow and DdeAdvise being the lowest and highest kinds; a kind added outside
    // that range must move the bounds.
    if (kind < static_cast<uint8_t>(MessageKind::FindWindow) ||
        kind > static_cast<uint8_t>(MessageKind::DdeAdvise))
        return DecodeError::UnknownKind;
    out.kind = static_cast<MessageKind>(kind);
    if (!decodeFields(r, out))
        return r.error();
    if (r.remaining() != 0)
        return DecodeError::TrailingBytes;
    return DecodeError::None;
}

} // namespace win::ipc
