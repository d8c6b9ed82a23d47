/*
 * Reads into locals first and assigns the members together at the end, so a failed read leaves the
 * record as it was.
 */
#include "lib/zx/ZxServiceRecord.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxTypeWord.h"

bool ZxServiceRecord::read(TmblNdrStream& stream)
{
    uint32_t id, number, value, extra;
    if (!stream.readU32(id) || !zxReadTypeWord(stream, number) || !stream.readU32(value) ||
        !stream.readU32(extra, /*network=*/false))
        return false;
    this->id = id;
    this->number = number;
    this->value = value;
    this->extra = extra;
    return true;
}
