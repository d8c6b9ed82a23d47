/*
 * Compares a member type's base, as baseMemberType gives it, with two fixed type words; a match
 * with either counts.
 */
#include "testing/server/place/BroadcastStaff.h"

#include "lib/zx/place/ZxTypeWords.h"

namespace zxtest {

namespace {

constexpr uint32_t kBroadcastStaffType = 0x110;
constexpr uint32_t kSeniorStaffType = 0x112;

} // namespace

bool isBroadcastStaff(uint16_t memberType)
{
    const uint32_t base = baseMemberType(memberType);
    return base == kBroadcastStaffType || base == kSeniorStaffType;
}

} // namespace zxtest
