#pragma once
// A bounded little-endian reader over outside bytes: every read is checked against what remains,
// and once a read has failed every later read fails too (answering 0 or no bytes), so a decoder
// may read a whole record and test ok() once. Formats add their own fields on top of it.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace win {

class ByteReader
{
public:
    explicit ByteReader(std::span<const BYTE> bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    size_t remaining() const { return m_ok ? m_bytes.size() - m_pos : 0; }
    bool atEnd() const { return m_ok && m_pos == m_bytes.size(); }
    size_t position() const { return m_pos; }

    [[nodiscard]] BYTE u8() { return number<BYTE>(); }
    [[nodiscard]] WORD u16() { return number<WORD>(); }
    [[nodiscard]] SHORT i16() { return static_cast<SHORT>(u16()); }
    [[nodiscard]] DWORD u32() { return number<DWORD>(); }
    [[nodiscard]] uint64_t u64() { return number<uint64_t>(); }

    // n bytes as a view into the input; empty (and failed) when fewer remain.
    [[nodiscard]] std::span<const BYTE> bytes(size_t n)
    {
        if (!m_ok || n > m_bytes.size() - m_pos) {
            m_ok = false;
            return {};
        }
        const auto out = m_bytes.subspan(m_pos, n);
        m_pos += n;
        return out;
    }

    // Passes over n bytes; fails as a read of them would.
    void skip(size_t n) { static_cast<void>(bytes(n)); }

    void fail() { m_ok = false; }

private:
    template <class T> T number()
    {
        const auto b = bytes(sizeof(T));
        T v = 0;
        for (size_t i = 0; i < b.size(); ++i)
            v = static_cast<T>(v | (static_cast<T>(b[i]) << (8 * i)));
        return v;
    }

    std::span<const BYTE> m_bytes;
    size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace win
