/*
 * Reads big-endian values from a byte string it does not own, so the caller's bytes must outlive
 * the reader. The fixed-size reads go through take, which checks the length and moves the cursor;
 * str and blob build on them and copy their result out. A false answer means the value was not
 * read.
 */
#include "server/wire/WireReader.h"

#include "server/wire/MessageKind.h"

namespace zxserver {

namespace {

constexpr uint8_t kIgnorableFlag = 0x01; // of the first flag byte
constexpr uint8_t kMoreFlags = 0x80;     // another flag byte follows

} // namespace

bool WireReader::take(size_t n, std::string_view& out)
{
    if (remaining() < n)
        return false;
    out = m_bytes.substr(m_pos, n);
    m_pos += n;
    return true;
}

bool WireReader::header(uint16_t& type, bool& ignorable)
{
    if (!u16(type))
        return false;
    ignorable = false;
    if (!MessageKind::hasFlags(type))
        return true;
    bool first = true;
    for (;;) {
        uint8_t flags;
        if (!u8(flags))
            return false;
        // Later flag bytes are consumed but not used: 00 03 81 00 gives type 3, ignorable, with
        // the cursor after all four bytes.
        if (first)
            ignorable = flags & kIgnorableFlag;
        first = false;
        if (!(flags & kMoreFlags))
            return true;
    }
}

bool WireReader::u8(uint8_t& v)
{
    std::string_view b;
    if (!take(1, b))
        return false;
    v = uint8_t(b[0]);
    return true;
}

bool WireReader::u16(uint16_t& v)
{
    std::string_view b;
    if (!take(2, b))
        return false;
    v = uint16_t((uint8_t(b[0]) << 8) | uint8_t(b[1]));
    return true;
}

bool WireReader::u32(uint32_t& v)
{
    std::string_view b;
    if (!take(4, b))
        return false;
    // Each byte is made unsigned before it is widened; a negative char would otherwise spread its
    // sign over the higher bits.
    v = (uint32_t(uint8_t(b[0])) << 24) | (uint32_t(uint8_t(b[1])) << 16) | (uint32_t(uint8_t(b[2])) << 8) |
        uint32_t(uint8_t(b[3]));
    return true;
}

bool WireReader::str(std::string& out, size_t limit)
{
    size_t start = m_pos;
    uint16_t n;
    std::string_view b;
    if (!u16(n) || n > limit || !take(n, b)) {
        // The length may have been read already, so the cursor goes back before it. With 00 05 and
        // only two bytes after it, nothing is consumed and out is unchanged.
        m_pos = start;
        return false;
    }
    out.assign(b);
    return true;
}

bool WireReader::blob(std::string& out, size_t limit)
{
    size_t start = m_pos;
    uint32_t n;
    std::string_view b;
    if (!u32(n) || n > limit || !take(n, b)) {
        m_pos = start;
        return false;
    }
    out.assign(b);
    return true;
}

std::string WireReader::rest()
{
    std::string out(m_bytes.substr(m_pos));
    m_pos = m_bytes.size();
    return out;
}

} // namespace zxserver
