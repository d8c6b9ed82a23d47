/*
 * Builds resource data in a growing byte vector, low byte first whatever the machine's byte order.
 * Wider values and texts are made from the small writes, and take() hands the finished buffer
 * over, after which the writer is done.
 */
#pragma once
// Little-endian writer for resource data: the counterpart of ResourceReader.

#include "platform/resources/ResourceReader.h"

#include <string_view>
#include <utility>
#include <vector>

namespace win::res {

class ByteWriter
{
public:
    void u8(BYTE v) { m_out.push_back(v); }
    void u16(WORD v)
    {
        m_out.push_back(BYTE(v));
        m_out.push_back(BYTE(v >> 8));
    }
    void i16(SHORT v) { u16(static_cast<WORD>(v)); }
    void u32(DWORD v)
    {
        for (int i = 0; i < 4; ++i)
            m_out.push_back(BYTE(v >> (8 * i)));
    }
    // The source must not lie in this writer's own buffer, since growing it may move the bytes
    // being copied.
    void bytes(const void* data, size_t n)
    {
        auto p = static_cast<const BYTE*>(data);
        m_out.insert(m_out.end(), p, p + n);
    }
    // Texts longer than 0xFFFE bytes are refused by the compiler before they get here.
    void str(std::string_view s)
    {
        u16(WORD(s.size()));
        bytes(s.data(), s.size());
    }
    // Zero means there is no number, so the text is written; with any other number the text is
    // ignored.
    void ref(std::string_view text, WORD number)
    {
        if (number != 0) {
            u16(kNumberRef);
            u16(number);
        } else {
            str(text);
        }
    }
    // Padding counts from the start of the buffer: at size 5, aligning to 4 adds three zeros. The
    // argument must not be zero.
    void align(size_t to)
    {
        while (m_out.size() % to)
            m_out.push_back(0);
    }
    // Overwrites four bytes already written, so at + 4 must not exceed size().
    void patch32(size_t at, DWORD v)
    {
        for (int i = 0; i < 4; ++i)
            m_out[at + i] = BYTE(v >> (8 * i));
    }

    size_t size() const { return m_out.size(); }
    std::vector<BYTE>& data() { return m_out; }
    std::vector<BYTE> take() { return std::move(m_out); }

private:
    std::vector<BYTE> m_out;
};

} // namespace win::res
