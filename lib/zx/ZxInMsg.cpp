/*
 * Reads the header on construction, leaving ok false if the bytes run out first.
 */
#include "lib/zx/ZxInMsg.h"

#include "lib/zx/ZxMessageTypes.h"

ZxInMsg::ZxInMsg(uint32_t length, const void* data, bool& ok) : TmblNdrStream(length, data)
{
    ok = false;
    uint16_t type;
    if (!readU16(type))
        return;
    m_type = type;
    if (zxTypeHasFlags(type)) {
        bool first = true;
        for (;;) {
            uint8_t flags;
            if (!readU8(flags))
                return;
            ++m_headerLength;
            if (first)
                m_ignorable = (flags & 0x01) != 0;
            first = false;
            // Bit 0x80 announces another flag byte: flags 0x81, 0x00 make a 4-byte header,
            // ignorable by the first.
            if (!(flags & 0x80))
                break;
        }
    }
    ok = true;
}
