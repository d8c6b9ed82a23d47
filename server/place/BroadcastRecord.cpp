/*
 * Writes a broadcast's fields through chained writer calls; the order of the statements is the
 * wire order.
 */
#include "server/place/BroadcastRecord.h"

namespace zxserver {

void BroadcastRecord::write(WireWriter& w) const
{
    w.str(messageUrl).str(text).str(pictureUrl).blob(data).u16(placement);
    for (uint16_t v : values)
        w.u16(v);
    w.u16(displayMode).blob(data2);
    for (uint16_t v : moreValues)
        w.u16(v);
    w.blob(extraBlock);
}

} // namespace zxserver
