#include "client/room/avatars/MemberModeration.h"

#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/base/Utf8.h"

namespace {

constexpr uint16_t kWarningKind = 3;
constexpr uint16_t kSanctionKind = 2;
constexpr uint8_t kEjectAction = 0;
constexpr uint8_t kGagAction = 1;
constexpr uint8_t kBanAction = 2;

// Staff types whose gags and bans are not held to a day.
constexpr uint32_t kBroadcastStaffType = 0x110;
constexpr uint32_t kSeniorStaffType = 0x112;
// A gag or ban of more hours than a day's minutes allow is sent as a day.
constexpr uint64_t kDayMinutes = 1440;
constexpr uint32_t kDayHours = 24;

bool HeldToADay(uint32_t ownType)
{
    uint32_t base = baseMemberType(ownType);
    return base != kBroadcastStaffType && base != kSeniorStaffType;
}

} // namespace

MemberModeration::MemberModeration(ZxClnPlc& place) : m_place(place) {}

bool MemberModeration::IsForeverOnly(const ZxMemberKey& key)
{
    return key.network() == 1;
}

ModerationRequest MemberModeration::Plan(uint32_t ownType, ModerationAction action, const ZxMemberKey& key,
                                         uint32_t duration, const std::string& text)
{
    ModerationRequest request;
    if (action == ModerationAction::Warn) {
        request.kind = kWarningKind;
        request.comment = text;
        return request;
    }
    request.kind = kSanctionKind;
    request.action = action == ModerationAction::EjectFromCommunity ? kEjectAction
                     : action == ModerationAction::Gag              ? kGagAction
                                                                    : kBanAction;
    request.duration = IsForeverOnly(key) ? 0 : duration;
    // 64 bits: a huge number of hours must not wrap under the limit.
    if (action != ModerationAction::EjectFromCommunity && HeldToADay(ownType) &&
        uint64_t{request.duration} * 60 > kDayMinutes)
        request.duration = kDayHours;
    request.comment = text.substr(0, win::CutUtf8(text, kCommentLimit));
    return request;
}

uint32_t MemberModeration::Moderate(ModerationAction action, uint32_t memberId, const ZxMemberKey& key,
                                    uint32_t duration, const std::string& text)
{
    uint32_t ownType = m_place.myself() ? m_place.myself()->type() : 0;
    ModerationRequest r = Plan(ownType, action, key, duration, text);
    switch (action) {
    case ModerationAction::Warn:
        // warnMember: the warning and an empty second text.
        return m_place.locateByName(memberId, key, r.comment, "");
    case ModerationAction::EjectFromCommunity:
        // ejectMember: action 0.
        return m_place.locateQuery2(memberId, key, r.duration, r.comment);
    case ModerationAction::Gag:
        // gagMember: action 1, the member may no longer chat.
        return m_place.locateQuery3(memberId, key, r.duration, r.comment);
    case ModerationAction::BanAvatar:
        // banAvatar: action 2, the member's picture is no longer shown.
        return m_place.locateQuery4(memberId, key, r.duration, r.comment);
    }
    return kZxRefused;
}
