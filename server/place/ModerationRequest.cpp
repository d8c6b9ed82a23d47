/*
 * Decodes the data block of a moderation request and works out the duration a sanction is held to.
 * Fields go into the record as they are read, so after a false result it may be partly filled.
 */
#include "server/place/ModerationRequest.h"

#include "server/wire/WireReader.h"
#include "server/place/BroadcastStaff.h"

namespace zxserver {

namespace {

constexpr size_t kTextLimit = 512;
constexpr uint64_t kDayMinutes = 1440;
constexpr uint32_t kDayHours = 24;

} // namespace

bool readModerationRequest(uint16_t kind, const std::string& data, ModerationRecord& out)
{
    WireReader r(data);
    if (!r.str(out.target, kTextLimit) || !r.u8(out.network))
        return false;
    if (kind == kWarningKind) {
        std::string second;
        out.action = ModerationAction::Warn;
        out.duration = 0;
        return r.str(out.comment, kTextLimit) && r.str(second, kTextLimit) && r.remaining() == 0;
    }
    uint8_t action;
    if (kind != kSanctionKind || !r.u8(action) || action > uint8_t(ModerationAction::BanAvatar))
        return false;
    out.action = ModerationAction(action);
    return r.u32(out.duration) && r.str(out.comment, kTextLimit) && r.remaining() == 0;
}

// A duration of 24 stays (24 times 60 is 1440, not over a day) and 25 becomes 24. In 32 bits,
// 71582789 times 60 would wrap to 44 and slip through.
uint32_t heldDuration(uint16_t requesterType, ModerationAction action, uint32_t duration)
{
    if (action != ModerationAction::Gag && action != ModerationAction::BanAvatar)
        return duration;
    if (isBroadcastStaff(requesterType))
        return duration;
    // 64 bits: a huge duration must not wrap under the day.
    return uint64_t{duration} * 60 > kDayMinutes ? kDayHours : duration;
}

} // namespace zxserver
