/*
 * Turns a click into one service request, once a zero identifier and a server without the service
 * are ruled out.
 */
#include "client/core/place/BroadcastClickReport.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/place/ZxClnPlc.h"

#include <string>

namespace broadcast {

bool ReportClick(ZxClnPlc& place, uint32_t identifier)
{
    if (identifier == 0)
        return false;
    const ZxServiceRecord* service = place.findService(kClickReportService);
    if (!service)
        return false;
    // Shifts fix the byte order on every host: 0x01020304 goes out as 01 02 03 04.
    const char bytes[4] = {char(identifier >> 24), char(identifier >> 16), char(identifier >> 8),
                           char(identifier)};
    TmblBuffer data;
    data.assign(4, bytes);
    return place.sendToService(0, service->id, kClickReportKind, std::string(), data) == 0;
}

} // namespace broadcast
