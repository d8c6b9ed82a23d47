#pragma once
// A click on a broadcast is reported to the server's advertisement service: a service request of
// kind 101 with an empty text and the broadcast's identifier as 4 bytes, most significant first.

#include <cstdint>

class ZxClnPlc;

namespace broadcast {

constexpr uint32_t kClickReportService = 329;
constexpr uint16_t kClickReportKind = 101;

// Sends the report; false (nothing sent) for identifier 0 or when the server offers no such
// service.
bool ReportClick(ZxClnPlc& place, uint32_t identifier);

} // namespace broadcast
