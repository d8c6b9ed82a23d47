/*
 * Appends a member's reference to a message, as one unbroken run of fields.
 */
#include "server/place/MemberRef.h"

namespace zxserver {

void writeMemberRef(WireWriter& w, uint32_t id, uint16_t type, const std::string& name, uint8_t network,
                    uint32_t address)
{
    w.u32(id).u16(type).str(name).u8(network).u32(address);
}

} // namespace zxserver
