/*
 * Writes the header on construction and later patches bytes already in the stream, so the flag and
 * place handle can be set after the body is begun.
 */
#include "lib/zx/ZxOutMsg.h"

#include "lib/zx/ZxMessageTypes.h"

ZxOutMsg::ZxOutMsg(uint32_t type) : m_type(type & 0xFFFF), m_headerLength(zxTypeHasFlags(type) ? 3 : 2)
{
    writeU16(static_cast<uint16_t>(m_type));
    if (m_headerLength == 3)
        writeU8(0);
}

void ZxOutMsg::setIgnorable(bool on)
{
    // Without a flag byte, index 2 is already the body.
    if (m_headerLength < 3)
        return;
    if (on)
        bytes()[2] |= 0x01;
    else
        bytes()[2] &= uint8_t(~0x01);
}

bool ZxOutMsg::ignorable() const
{
    return m_headerLength >= 3 && (data()[2] & 0x01) != 0;
}

uint32_t ZxOutMsg::channelPrefix(uint8_t out[6]) const
{
    if (m_channel == 0)
        return 0;
    // High byte first: channel 0x102 gives 00 02 00 00 01 02.
    out[0] = 0;
    out[1] = ZXM_CHANNEL;
    out[2] = uint8_t(m_channel >> 24);
    out[3] = uint8_t(m_channel >> 16);
    out[4] = uint8_t(m_channel >> 8);
    out[5] = uint8_t(m_channel);
    return 6;
}

void ZxOutMsg::setPlaceHandle(uint16_t handle)
{
    // The placeholder is there only once the body has begun.
    if (size() < m_headerLength + 2)
        return;
    // Overwrites the first two body bytes, at 3 and 4 when there is a flag byte.
    bytes()[m_headerLength] = uint8_t(handle >> 8);
    bytes()[m_headerLength + 1] = uint8_t(handle);
    m_placeHandleSet = true;
}
