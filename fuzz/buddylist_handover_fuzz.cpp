// The chat client's hand-over blocks with any code, bytes and length: code 1's fields never
// exceed its limit and hold no LF; code 2's name is never empty or longer than its limit.
#include "buddylist/start/Handover.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint64_t code = data[0] % 4;
    const Handover h = DecodeHandover(code, data + 1, size - 1);
    const size_t fields = h.community.size() + h.member.size() + h.password.size();
    if (h.kind == Handover::Kind::SignOn) {
        if (fields > Handover::kSignOnBytes)
            __builtin_trap();
        for (const std::string* f : {&h.community, &h.member, &h.password})
            if (f->find('\n') != std::string::npos || f->find('\0') != std::string::npos)
                __builtin_trap();
    }
    if (h.kind == Handover::Kind::AddPerson && (h.name.empty() || h.name.size() > Handover::kNameBytes))
        __builtin_trap();
    if (h.kind == Handover::Kind::Nothing && (fields || !h.name.empty()))
        __builtin_trap();
    return 0;
}
