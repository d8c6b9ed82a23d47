#pragma once
// A received protocol message being read. It borrows the bytes (they belong to the frame being
// delivered); after construction the cursor stands at the first body byte.

#include "lib/tmbl/TmblNdrStream.h"

#include <cstdint>

class ZxInMsg : public TmblNdrStream
{
public:
    // ok: 1 when the header was read whole (two type bytes and a flag run that ends inside the
    // message), else 0.
    ZxInMsg(uint32_t length, const void* data, bool& ok);
    // A second reader over the same bytes, at the same place.
    ZxInMsg(const ZxInMsg& other) = default;

    uint32_t type() const { return m_type; }
    uint32_t headerLength() const { return m_headerLength; }
    uint32_t channel() const { return m_channel; }
    bool ignorable() const { return m_ignorable; }
    // The whole message from its first header byte, and where reading stands in it.
    uint32_t length() const { return capacity(); }
    uint32_t offset() const { return size(); }

private:
    uint32_t m_type = 0;
    uint32_t m_headerLength = 2;
    uint32_t m_channel = 0;
    bool m_ignorable = false;
};
