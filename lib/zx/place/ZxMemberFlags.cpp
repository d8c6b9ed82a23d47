/*
 * Passes the restriction bits through the stream as one u16.
 */
#include "lib/zx/place/ZxMemberFlags.h"

#include "lib/tmbl/TmblNdrStream.h"

void ZxMemberFlags::write(TmblNdrStream& stream) const
{
    stream.writeU16(m_bits);
}

bool ZxMemberFlags::read(TmblNdrStream& stream)
{
    return stream.readU16(m_bits);
}
