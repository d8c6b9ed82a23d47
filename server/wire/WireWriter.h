#pragma once
// The server's own writer of protocol bytes. It shares nothing with the client's classes,
// so that a fault in the client's encoder cannot hide behind the same fault here. Integers are
// big-endian; strings are a u16 length and the bytes; blobs a u32 length and the bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace zxserver {

class WireWriter
{
public:
    WireWriter() = default;
    // Starts a message: the u16 type and, unless the type is 2 or 4, one flag byte.
    explicit WireWriter(uint16_t type, uint8_t flags = 0);

    WireWriter& u8(uint8_t v);
    WireWriter& u16(uint16_t v);
    WireWriter& u32(uint32_t v);
    // Four bytes exactly as given (values kept in their raw byte order).
    WireWriter& raw32(const uint8_t bytes[4]);
    WireWriter& str(std::string_view text);
    WireWriter& blob(std::string_view bytes);
    WireWriter& bytes(std::string_view bytes);

    const std::string& data() const { return m_data; }
    std::string take() { return std::move(m_data); }

private:
    std::string m_data;
};

// A frame around a message: [0x80|sequence when sequence > 0] u32 length, then the message.
std::string frameBytes(std::string_view message, uint8_t sequence = 0);

} // namespace zxserver
