#pragma once
// The rules by which the broadcast dialog's values become a broadcast record: where it shows,
// how its texts are tidied and the record itself.

#include "client/community/broadcast/BroadcastDlgValues.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxBroadcastData.h"

#include <cstdint>
#include <string>

namespace broadcast {

// The placement bits of the record.
constexpr uint16_t kWhatsHot = 1, kContent = 2, kMonitor = 4;

// The placement the three checks choose; content wins over What's Hot, so 3 and 7 never come
// out. 0 when none is set.
uint16_t PlacementOf(const BroadcastDlgValues& values);

// Drops leading spaces and makes every run of spaces one; a single trailing space stays.
std::string StripSpaces(const std::string& text);

// The record of the values with the picture's bytes.
ZxBroadcastData RecordOf(const BroadcastDlgValues& values, const TmblBuffer& picture);

} // namespace broadcast
