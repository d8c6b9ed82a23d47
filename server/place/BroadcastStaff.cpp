/*
 * Decides who counts as broadcast staff by comparing the type word's base member type with two
 * accepted values.
 */
#include "server/place/BroadcastStaff.h"

#include "server/place/TypeWord.h"

namespace zxserver {

namespace {

constexpr uint32_t kBroadcastStaffType = 0x110;
constexpr uint32_t kSeniorStaffType = 0x112;

} // namespace

bool isBroadcastStaff(uint16_t memberType)
{
    const uint32_t base = TypeWord::baseMember(memberType);
    return base == kBroadcastStaffType || base == kSeniorStaffType;
}

} // namespace zxserver
