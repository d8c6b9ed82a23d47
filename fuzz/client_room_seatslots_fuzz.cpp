// The seat list of a game table (group attribute 3, from the server) of any content, for a member
// limit the first byte chooses; every slot's numbers and hit test in both board scales.
#include "client/room/files/CSlotAttr.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int memberLimit = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const SeatSlots slots = ReadSeatSlots(text, memberLimit);
    if (slots.size() != size_t(memberLimit < kMaxSeatSlots ? memberLimit : kMaxSeatSlots))
        __builtin_trap();
    for (const auto& slot : slots)
        for (bool bigFaces : {false, true}) {
            const int32_t x = slot->GetX(bigFaces), y = slot->GetY(bigFaces);
            // One pixel inside the corner, where the corner allows one.
            (void)slot->HitTest(x < INT32_MAX ? x + 1 : x, y < INT32_MAX ? y + 1 : y, bigFaces);
            (void)slot->HitTest(INT32_MIN, INT32_MAX, bigFaces);
            if (slot->GetName().size() > text.size())
                __builtin_trap();
        }
    return 0;
}
