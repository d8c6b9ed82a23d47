#pragma once
// A bounded cursor over GIF data, with the codec's reading rule: a read of k bytes needs the
// position plus k to stay below the readable length, so the last byte (the trailer of a whole
// file) is never read. Failures leave the codec's error code in the reader.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>

class GifReader
{
public:
    explicit GifReader(std::span<const win::BYTE> data, size_t start = 0) : m_data(data), m_pos(start) {}

    // The next k bytes (k above 0), or null with error 1.
    const win::BYTE* Take(size_t k)
    {
        if (k == 0 || k >= m_data.size() || m_pos >= m_data.size() - k) {
            m_error = 1;
            return nullptr;
        }
        const win::BYTE* p = m_data.data() + m_pos;
        m_pos += k;
        return p;
    }

    bool Byte(win::BYTE& out)
    {
        const win::BYTE* p = Take(1);
        if (p)
            out = *p;
        return p != nullptr;
    }

    // One sub-block: its length byte and its bytes. A zero length ends the run (error 3).
    const win::BYTE* SubBlock(size_t& length)
    {
        win::BYTE n;
        if (!Byte(n))
            return nullptr;
        if (n == 0) {
            m_error = 3;
            return nullptr;
        }
        length = n;
        return Take(n);
    }

    // Skips sub-blocks up to and including the zero-length terminator.
    bool SkipSubBlocks()
    {
        for (;;) {
            win::BYTE n;
            if (!Byte(n))
                return false;
            if (n == 0)
                return true;
            if (!Take(n))
                return false;
        }
    }

    size_t Position() const { return m_pos; }
    win::DWORD Error() const { return m_error; }
    void SetError(win::DWORD e) { m_error = e; }

private:
    std::span<const win::BYTE> m_data;
    size_t m_pos;
    win::DWORD m_error = 0;
};
