/*
 * Puts a member's identity texts and address on the stream and reads them back in the same order.
 */
#include "lib/zx/place/ZxMemberInfo.h"

#include "lib/tmbl/TmblDebug.h"
#include "lib/tmbl/TmblNdrStream.h"

uint32_t ZxMemberInfo::encodedSize() const
{
    // The 12 covers the four address bytes and leaves two bytes of overhead for each of the four
    // strings. A withheld address takes the same room.
    return elementSize() + 12 +
           static_cast<uint32_t>(m_realName.size() + m_location.size() + m_email.size() + m_extraText.size());
}

void ZxMemberInfo::write(TmblNdrStream& stream, bool full) const
{
    writeWithAddress(stream, full, /*forceAddress=*/false);
}

void ZxMemberInfo::writeWithAddress(TmblNdrStream& stream, bool full, bool forceAddress) const
{
    writeElement(stream, full);
    stream.writeString(m_realName);
    stream.writeString(m_location);
    stream.writeString(m_email);
    stream.writeString(m_extraText);
    uint32_t address = 0xFFFFFFFF;
    if (forceAddress || tmblDebugFlag("ZX_SHOW_IPS") != 0)
        address = m_address;
    // Written as raw bytes, not as a number, so the address keeps its memory order on any machine.
    stream.writeBytes(4, &address);
}

bool ZxMemberInfo::read(TmblNdrStream& stream)
{
    return readElement(stream) && stream.readString(m_realName) && stream.readString(m_location) &&
           stream.readString(m_email) && stream.readString(m_extraText) && stream.readBytes(4, &m_address);
}

ZxElementInfo* ZxMemberInfo::clone() const
{
    return new ZxMemberInfo(*this);
}
