#include "lib/zx/ZxBroadcastData.h"

#include "lib/tmbl/TmblNdrStream.h"

void ZxBroadcastData::write(TmblNdrStream& stream) const
{
    stream.writeString(messageUrl);
    stream.writeString(text);
    stream.writeString(pictureUrl);
    data.putBlob(stream);
    stream.writeU16(placement, true);
    for (uint16_t v : values1)
        stream.writeU16(v, true);
    stream.writeU16(displayMode, true);
    data2.putBlob(stream);
    for (uint16_t v : values2)
        stream.writeU16(v, true);
    extraBlock.putBlob(stream);
}

bool ZxBroadcastData::read(TmblNdrStream& stream)
{
    if (!stream.readString(messageUrl) || !stream.readString(text) || !stream.readString(pictureUrl) ||
        !stream.readBlob(data, true) || !stream.readU16(placement, true))
        return false;
    for (uint16_t& v : values1)
        if (!stream.readU16(v, true))
            return false;
    if (!stream.readU16(displayMode, true) || !stream.readBlob(data2, true))
        return false;
    for (uint16_t& v : values2)
        if (!stream.readU16(v, true))
            return false;
    return stream.readBlob(extraBlock, true);
}
