/*
 * Writes and reads an announcement's fields in one fixed order with no tags between them, so a
 * change to one function needs the same change in the other.
 */
#include "lib/zx/ZxBroadcastData.h"

#include "lib/tmbl/TmblNdrStream.h"

void ZxBroadcastData::write(TmblNdrStream& stream) const
{
    stream.writeString(messageUrl);
    stream.writeString(text);
    stream.writeString(pictureUrl);
    data.putBlob(stream);
    stream.writeU16(placement);
    for (uint16_t v : values1)
        stream.writeU16(v);
    stream.writeU16(displayMode);
    data2.putBlob(stream);
    for (uint16_t v : values2)
        stream.writeU16(v);
    extraBlock.putBlob(stream);
}

bool ZxBroadcastData::read(TmblNdrStream& stream)
{
    // Reading stops at the first failure with the earlier fields already overwritten, so the
    // object holds a mix of old and new values after false.
    if (!stream.readString(messageUrl) || !stream.readString(text) || !stream.readString(pictureUrl) ||
        !stream.readBlob(data, /*copy=*/true) || !stream.readU16(placement))
        return false;
    for (uint16_t& v : values1)
        if (!stream.readU16(v))
            return false;
    if (!stream.readU16(displayMode) || !stream.readBlob(data2, /*copy=*/true))
        return false;
    for (uint16_t& v : values2)
        if (!stream.readU16(v))
            return false;
    return stream.readBlob(extraBlock, /*copy=*/true);
}
