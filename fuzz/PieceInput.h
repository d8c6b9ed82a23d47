#pragma once
// A fuzz input taken apart into the pieces of events: a length byte then that many bytes as a
// text, single bytes, 32-bit numbers (big-endian), and the rest. Past the end every piece is
// empty or 0.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

class PieceInput
{
public:
    PieceInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_at < m_size; }
    std::string text()
    {
        size_t n = std::min<size_t>(byte(), m_size - m_at);
        std::string out(reinterpret_cast<const char*>(m_data + m_at), n);
        m_at += n;
        return out;
    }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint32_t number()
    {
        return uint32_t(byte()) << 24 | uint32_t(byte()) << 16 | uint32_t(byte()) << 8 | byte();
    }
    std::string rest()
    {
        std::string out(reinterpret_cast<const char*>(m_data + m_at), m_size - m_at);
        m_at = m_size;
        return out;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};
