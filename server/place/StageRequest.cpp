/*
 * Decodes an invitation to the stage, or its withdrawal, and judges separately from a member type
 * whether the sender is a host.
 */
#include "server/place/StageRequest.h"

#include "server/place/TypeWord.h"
#include "server/place/PlaceOpcode.h"

namespace zxserver {

namespace {

constexpr size_t kKeyNameLimit = 512;
constexpr uint32_t kHostType = 0x111;
constexpr uint32_t kSeniorHostType = 0x112;

} // namespace

bool readStageRequest(uint16_t opcode, WireReader& r, StageRecord& out)
{
    out.opcode = opcode;
    // A failed read returns with the opcode and any earlier fields already in out.
    if (!r.u16(out.value) || !r.u32(out.container) || !r.str(out.target, kKeyNameLimit) || !r.u8(out.network))
        return false;
    return opcode != PlaceOpcode::Invite || !out.target.empty();
}

bool isStageHost(uint16_t memberType)
{
    // Only the mark bit is dropped: 0x191 becomes 0x111 and passes, while 0x131 keeps its private
    // bit and fails.
    const uint32_t base = TypeWord::baseMember(memberType);
    return base == kHostType || base == kSeniorHostType;
}

} // namespace zxserver
