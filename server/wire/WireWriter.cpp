/*
 * Builds messages by appending to one string, high byte first, and wraps a finished message in a
 * frame. Each write returns the writer, so calls can be chained; the wider integers are composed
 * from the narrower ones, down to u8.
 */
#include "server/wire/WireWriter.h"

#include "server/wire/FrameLayer.h"
#include "server/wire/MessageKind.h"

namespace zxserver {

WireWriter::WireWriter(uint16_t type, uint8_t flags)
{
    u16(type);
    if (MessageKind::hasFlags(type))
        u8(flags);
}

WireWriter& WireWriter::u8(uint8_t v)
{
    m_data.push_back(static_cast<char>(v));
    return *this;
}

WireWriter& WireWriter::u16(uint16_t v)
{
    u8(uint8_t(v >> 8));
    return u8(uint8_t(v));
}

WireWriter& WireWriter::u32(uint32_t v)
{
    u16(uint16_t(v >> 16));
    return u16(uint16_t(v));
}

WireWriter& WireWriter::raw32(const uint8_t b[4])
{
    m_data.append(reinterpret_cast<const char*>(b), 4);
    return *this;
}

WireWriter& WireWriter::str(std::string_view text)
{
    u16(static_cast<uint16_t>(text.size()));
    return bytes(text.substr(0, 0xFFFF));
}

WireWriter& WireWriter::blob(std::string_view b)
{
    u32(static_cast<uint32_t>(b.size()));
    return bytes(b);
}

WireWriter& WireWriter::bytes(std::string_view b)
{
    m_data.append(b);
    return *this;
}

// Sequence 0 means no sequence byte. With sequence 5, "ab" becomes 85 00 00 00 02 61 62. An empty
// message gives length 0, which FrameParser reports as CloseFrame.
std::string frameBytes(std::string_view message, uint8_t sequence)
{
    WireWriter w;
    if (sequence)
        w.u8(uint8_t(kSequenceFlag | sequence));
    w.u32(static_cast<uint32_t>(message.size()));
    w.bytes(message);
    return w.take();
}

} // namespace zxserver
