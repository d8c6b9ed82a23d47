#pragma once
// GIF data on the bounded reader, with the codec's reading rule: a read of k bytes needs the
// position plus k to stay below the readable length, so the last byte (the trailer of a whole
// file) is never read. A read past that fails as every bounded read does; the codec's error code
// for it, or for what the data said, is left in the reader.

#include "picture/CGifCodec.h"
#include "platform/base/ByteReader.h"

#include <cstddef>
#include <span>

class GifReader : public win::ByteReader
{
public:
    explicit GifReader(std::span<const win::BYTE> data, size_t start = 0)
        : ByteReader(data.first(data.empty() ? 0 : data.size() - 1))
    {
        skip(start);
    }

    // One sub-block of image data: its bytes behind their length byte. Empty at the zero-length
    // block that ends the run (GIF_END_OF_DATA) and when the data ends.
    std::span<const win::BYTE> SubBlock()
    {
        const win::BYTE n = u8();
        if (n == 0) {
            if (ok())
                m_error = CGifCodec::GIF_END_OF_DATA;
            return {};
        }
        return bytes(n);
    }

    // The code set by the codec, else GIF_OUT_OF_DATA once a read has failed.
    win::DWORD Error() const
    {
        if (m_error != CGifCodec::GIF_OK)
            return m_error;
        return ok() ? win::DWORD(CGifCodec::GIF_OK) : win::DWORD(CGifCodec::GIF_OUT_OF_DATA);
    }
    void SetError(win::DWORD e) { m_error = e; }

private:
    win::DWORD m_error = CGifCodec::GIF_OK;
};
