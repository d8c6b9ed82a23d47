#pragma once
// The server's own reader of protocol bytes: a cursor over a byte string; every read
// checks what remains and fails without moving on a short input.

#include <cstdint>
#include <string>
#include <string_view>

namespace zxserver {

class WireReader
{
public:
    explicit WireReader(std::string_view bytes) : m_bytes(bytes) {}

    // The message header: u16 type, then (unless the type is 2 or 4) flag bytes while bit 7 is
    // set. ignorable: bit 0 of the first flag byte.
    bool header(uint16_t& type, bool& ignorable);
    bool u8(uint8_t& v);
    bool u16(uint16_t& v);
    bool u32(uint32_t& v);
    bool str(std::string& out, size_t limit = 32767);
    bool blob(std::string& out, size_t limit = 1u << 20);
    std::string rest();

    size_t remaining() const { return m_bytes.size() - m_pos; }
    size_t position() const { return m_pos; }

private:
    bool take(size_t n, std::string_view& out);

    std::string_view m_bytes;
    size_t m_pos = 0;
};

} // namespace zxserver
