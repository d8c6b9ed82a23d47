/*
 * Encodes and decodes wire fields at a moving cursor. Integer and string writes end in writeBytes,
 * which checks that the stream owns its block and lets reserve grow it; reads compare the bytes
 * remaining before they touch the cursor. Write errors collect in a flag that lasts until rewind
 * or assignment, so a message can be built whole and checked once at the end, while each read
 * reports its own result.
 */
#include "lib/tmbl/TmblNdrStream.h"

#include "lib/tmbl/TmblAlloc.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblError.h"
#include "lib/tmbl/TmblNdrPool.h"

#include <cstring>

namespace {

TmblNdrLimits& processLimits()
{
    // The static is set up on first use, so a stream built during static initialization also finds
    // valid limits.
    static TmblNdrLimits limits = TmblNdrLimits::chatClient();
    return limits;
}

} // namespace

void TmblNdrStream::setDefaultLimits(const TmblNdrLimits& limits)
{
    processLimits() = limits;
}

TmblNdrLimits TmblNdrStream::defaultLimits()
{
    return processLimits();
}

TmblNdrStream::TmblNdrStream() : m_limits(processLimits())
{
    m_base = tmblNdrTakeBlock(kTmblNdrBlockSize);
    m_size = kTmblNdrBlockSize;
    m_cursor = m_base;
}

TmblNdrStream::TmblNdrStream(uint32_t length, const void* data) : m_limits(processLimits())
{
    m_borrowed = 1;
    m_base = const_cast<uint8_t*>(static_cast<const uint8_t*>(data));
    // Null data gives an empty stream whatever the length says, so later reads fail on remaining
    // instead of going through a null pointer.
    m_size = data ? length : 0;
    m_cursor = m_base;
}

TmblNdrStream::TmblNdrStream(const TmblNdrStream& other) : TmblObject(other), m_limits(other.m_limits)
{
    *this = other;
}

TmblNdrStream& TmblNdrStream::operator=(const TmblNdrStream& other)
{
    if (this == &other)
        return *this;
    giveBack();
    m_limits = other.m_limits;
    m_failed = other.m_failed;
    if (other.m_borrowed) {
        m_borrowed = 1;
        m_base = other.m_base;
        m_size = other.m_size;
        m_cursor = other.m_cursor;
    } else {
        uint32_t used = other.size();
        m_borrowed = 0;
        // A copied writer gets its own block of the same size with just the written part filled,
        // so both can go on appending independently. A copied reader shares the borrowed bytes.
        m_base = tmblNdrTakeBlock(other.m_size);
        m_size = other.m_size;
        if (used)
            std::memcpy(m_base, other.m_base, used);
        m_cursor = m_base + used;
    }
    return *this;
}

TmblNdrStream::~TmblNdrStream()
{
    giveBack();
}

void TmblNdrStream::giveBack()
{
    if (!m_borrowed && m_base)
        tmblNdrGiveBlock(m_base, m_size);
    // An emptied stream counts as borrowed, which keeps a second call from returning the block
    // twice.
    m_borrowed = 1;
    m_base = m_cursor = nullptr;
    m_size = 0;
}

void TmblNdrStream::rewind()
{
    m_cursor = m_base;
    m_failed = false;
}

bool TmblNdrStream::writable()
{
    // A reading stream's bytes belong to someone else: never write into or free them.
    if (m_borrowed) {
        m_failed = true;
        return false;
    }
    return true;
}

void TmblNdrStream::reserve(uint32_t n)
{
    if (!writable())
        return;
    uint64_t used = size();
    if (used + n <= m_size)
        return;
    // Growth is twice the need, rounded up to a multiple of 65536: with 1000 bytes used and 100
    // more wanted, 1100 exceeds 1024 and 2200 rounds up to 65536. The 64-bit arithmetic keeps the
    // sum from wrapping before the range check.
    uint64_t grown = (2 * (used + n) + 65535) / 65536 * 65536;
    if (grown > UINT32_MAX)
        tmblOutOfMemory();
    uint8_t* block = tmblNdrTakeBlock(static_cast<uint32_t>(grown));
    if (used)
        std::memcpy(block, m_base, used);
    tmblNdrGiveBlock(m_base, m_size);
    m_base = block;
    m_size = static_cast<uint32_t>(grown);
    // The cursor pointed into the old block, so it is rebuilt from the offset. Pointers taken from
    // data() before the growth are stale as well.
    m_cursor = m_base + used;
}

void TmblNdrStream::writeU8(uint8_t v)
{
    writeBytes(1, &v);
}

void TmblNdrStream::writeU16(uint16_t v, bool network)
{
    uint8_t b[2];
    if (network) {
        b[0] = uint8_t(v >> 8);
        b[1] = uint8_t(v);
    } else {
        std::memcpy(b, &v, 2);
    }
    writeBytes(2, b);
}

void TmblNdrStream::writeU32(uint32_t v, bool network)
{
    uint8_t b[4];
    if (network) {
        b[0] = uint8_t(v >> 24);
        b[1] = uint8_t(v >> 16);
        b[2] = uint8_t(v >> 8);
        b[3] = uint8_t(v);
    } else {
        std::memcpy(b, &v, 4);
    }
    writeBytes(4, b);
}

void TmblNdrStream::writeBytes(uint32_t n, const void* data)
{
    if (n == 0 || !writable())
        return;
    if (!data) {
        m_failed = true;
        return;
    }
    reserve(n);
    std::memcpy(m_cursor, data, n);
    m_cursor += n;
}

void TmblNdrStream::writeString(std::string_view text)
{
    // The length prefix has 16 bits, so the second test must hold even under a higher limit: a
    // size of 65536 would be sent as 0.
    if (text.size() > m_limits.stringWrite || text.size() > 0xFFFF) {
        m_failed = true;
        return;
    }
    writeU16(static_cast<uint16_t>(text.size()));
    writeBytes(static_cast<uint32_t>(text.size()), text.data());
}

bool TmblNdrStream::readU8(uint8_t& out)
{
    if (remaining() < 1)
        return false;
    out = *m_cursor++;
    return true;
}

bool TmblNdrStream::readU16(uint16_t& out, bool network)
{
    if (remaining() < 2)
        return false;
    if (network)
        out = uint16_t((m_cursor[0] << 8) | m_cursor[1]);
    else
        std::memcpy(&out, m_cursor, 2);
    m_cursor += 2;
    return true;
}

bool TmblNdrStream::readU32(uint32_t& out, bool network)
{
    if (remaining() < 4)
        return false;
    if (network)
        out = (uint32_t(m_cursor[0]) << 24) | (uint32_t(m_cursor[1]) << 16) | (uint32_t(m_cursor[2]) << 8) |
              uint32_t(m_cursor[3]);
    else
        std::memcpy(&out, m_cursor, 4);
    m_cursor += 4;
    return true;
}

bool TmblNdrStream::readBool(uint32_t& out)
{
    uint8_t b;
    if (!readU8(b))
        return false;
    // Just the lowest bit counts, so 2 reads as 0 and 3 as 1.
    out = b & 1;
    return true;
}

bool TmblNdrStream::readBytes(uint32_t n, void* out)
{
    if (n > m_limits.blobRead)
        return false;
    if (n == 0)
        return true;
    if (!out || remaining() < n)
        return false;
    std::memcpy(out, m_cursor, n);
    m_cursor += n;
    return true;
}

bool TmblNdrStream::readString(std::string& out)
{
    uint16_t n;
    if (!readU16(n))
        return false;
    if (n > m_limits.stringRead || n > remaining())
        return false;
    out.assign(reinterpret_cast<const char*>(m_cursor), n);
    m_cursor += n;
    return true;
}

bool TmblNdrStream::readBlob(TmblBuffer& buffer, bool copy)
{
    uint32_t n;
    if (!readU32(n))
        return false;
    if (n > m_limits.blobRead || n > remaining())
        return false;
    if (!copy) {
        buffer.borrow(n, n ? m_cursor : nullptr);
        m_cursor += n;
        return true;
    }
    // A length of 0 needs no allocation: readBytes accepts the null block in that case.
    void* block = n ? tmblAlloc(n) : nullptr;
    if (!readBytes(n, block)) {
        tmblFree(block);
        return false;
    }
    buffer.adopt(n, block, 1);
    return true;
}
