/*
 * Writes a member reference field by field, with the same loopback address for every member.
 */
#include "testing/server/place/MemberRef.h"

namespace zxtest {

void writeMemberRef(WireWriter& w, uint32_t id, uint16_t type, const std::string& name, uint8_t network)
{
    static constexpr uint8_t kLoopbackAddress[4] = {127, 0, 0, 1};
    w.u32(id).u16(type).str(name).u8(network).raw32(kLoopbackAddress);
}

} // namespace zxtest
