#pragma once
// A bounded little-endian reader over resource bytes: every read is checked against what
// remains, and once a read has failed every later read fails too, so a decoder may read a whole
// record and test ok() once.

#include "platform/base/WinTypes.h"

#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace win::res {

class ByteReader
{
public:
    explicit ByteReader(std::span<const BYTE> bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    size_t remaining() const { return m_ok ? m_bytes.size() - m_pos : 0; }
    bool atEnd() const { return m_ok && m_pos == m_bytes.size(); }
    size_t position() const { return m_pos; }

    WORD u16()
    {
        BYTE b[2] = {};
        take(b, 2);
        return WORD(b[0] | (b[1] << 8));
    }
    SHORT i16() { return static_cast<SHORT>(u16()); }
    DWORD u32()
    {
        BYTE b[4] = {};
        take(b, 4);
        return DWORD(b[0]) | (DWORD(b[1]) << 8) | (DWORD(b[2]) << 16) | (DWORD(b[3]) << 24);
    }

    // n bytes as a view into the input; empty (and failed) when fewer remain.
    std::span<const BYTE> bytes(size_t n)
    {
        if (!m_ok || n > m_bytes.size() - m_pos) {
            m_ok = false;
            return {};
        }
        auto out = m_bytes.subspan(m_pos, n);
        m_pos += n;
        return out;
    }

    // A 16-bit length and that many bytes.
    std::string str()
    {
        size_t n = u16();
        auto b = bytes(n);
        return std::string(reinterpret_cast<const char*>(b.data()), b.size());
    }
    std::string_view strView()
    {
        size_t n = u16();
        auto b = bytes(n);
        return std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
    }

    // 0xFFFF and a number, or a text.
    void ref(std::string& text, WORD& number)
    {
        size_t n = u16();
        if (n == 0xFFFF) {
            number = u16();
            text.clear();
            return;
        }
        number = 0;
        auto b = bytes(n);
        text.assign(reinterpret_cast<const char*>(b.data()), b.size());
    }

    void fail() { m_ok = false; }

private:
    void take(BYTE* out, size_t n)
    {
        auto b = bytes(n);
        if (!b.empty())
            std::memcpy(out, b.data(), n);
    }

    std::span<const BYTE> m_bytes;
    size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace win::res
