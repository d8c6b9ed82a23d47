/*
 * Measures, writes, reads and copies a group's info record, with the group's own fields after the
 * element part.
 */
#include "lib/zx/place/ZxGroupInfo.h"

#include "lib/tmbl/TmblNdrStream.h"

uint32_t ZxGroupInfo::encodedSize() const
{
    // Two u16 fields, the seat count and the flags, make the 4.
    return elementSize() + 4;
}

void ZxGroupInfo::write(TmblNdrStream& stream, bool full) const
{
    writeElement(stream, full);
    stream.writeU16(m_seatCount);
    stream.writeU16(m_groupFlags);
}

bool ZxGroupInfo::read(TmblNdrStream& stream)
{
    return readElement(stream) && stream.readU16(m_seatCount) && stream.readU16(m_groupFlags);
}

ZxElementInfo* ZxGroupInfo::clone() const
{
    return new ZxGroupInfo(*this);
}
