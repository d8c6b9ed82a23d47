/*
 * The buffer either owns a tmblAlloc block or points at the caller's bytes, and m_owned tells
 * release which. assign, adopt and borrow drop the old contents through release, which leaves the
 * object empty and marked as owning. Copies go through assign, so a copy of a borrowing buffer
 * owns its bytes.
 */
#include "lib/tmbl/TmblBuffer.h"

#include "lib/tmbl/TmblAlloc.h"
#include "lib/tmbl/TmblNdrStream.h"

#include <cstring>

TmblBuffer::TmblBuffer(uint8_t first, uint8_t second, uint32_t length, const void* data)
{
    uint32_t rest = data ? length : 0;
    m_data = static_cast<uint8_t*>(tmblAlloc(rest + 2));
    m_data[0] = first;
    m_data[1] = second;
    if (rest)
        std::memcpy(m_data + 2, data, rest);
    m_length = rest + 2;
}

TmblBuffer::TmblBuffer(uint32_t length, const void* data, bool copy)
{
    if (copy)
        assign(length, data);
    else
        borrow(length, data);
}

TmblBuffer::TmblBuffer(const TmblBuffer& other) : TmblObject(other)
{
    assign(other.m_length, other.m_data);
}

TmblBuffer& TmblBuffer::operator=(const TmblBuffer& other)
{
    if (this != &other)
        assign(other.m_length, other.m_data);
    return *this;
}

TmblBuffer::~TmblBuffer()
{
    release();
}

void TmblBuffer::release()
{
    if (m_owned && m_data)
        tmblFree(m_data);
    m_data = nullptr;
    m_length = 0;
    m_owned = 1;
    m_origin = 1;
}

void TmblBuffer::assign(uint32_t length, const void* data)
{
    uint8_t* copy = nullptr;
    if (length && data) {
        // Copy first: data may point into this buffer.
        copy = static_cast<uint8_t*>(tmblAlloc(length));
        std::memcpy(copy, data, length);
    }
    release();
    m_data = copy;
    m_length = copy ? length : 0;
}

// Unlike assign, this frees the old block before taking data, so data must not point into a block
// this buffer owns.
void TmblBuffer::adopt(uint32_t length, void* data, uint32_t origin)
{
    release();
    m_data = static_cast<uint8_t*>(data);
    m_length = data ? length : 0;
    m_origin = origin;
}

void TmblBuffer::borrow(uint32_t length, const void* data)
{
    release();
    // Cleared after release, which needs the old flag to decide about freeing and then sets it
    // back to 1.
    m_owned = 0;
    m_data = const_cast<uint8_t*>(static_cast<const uint8_t*>(data));
    m_length = data ? length : 0;
}

const uint8_t* TmblBuffer::splitHeader(uint8_t& first, uint8_t& second, uint32_t& restLength) const
{
    // A one-byte body gives that byte and a second of 0; a five-byte body leaves a rest of 3.
    first = m_length > 0 ? m_data[0] : 0;
    second = m_length > 1 ? m_data[1] : 0;
    if (m_length <= 2) {
        restLength = 0;
        return nullptr;
    }
    restLength = m_length - 2;
    return m_data + 2;
}

void TmblBuffer::putBlob(TmblNdrStream& stream) const
{
    stream.writeU32(m_length);
    stream.writeBytes(m_length, m_data);
}
