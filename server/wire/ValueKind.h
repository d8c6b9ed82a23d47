#pragma once
// The kind byte of a named value (in the hello) and of an attribute (in an element's info):
// it says how the value that follows is written. With kWithheld set, the value is present
// only in a full record.

#include <cstdint>

namespace zxserver {

struct ValueKind
{
    static constexpr uint8_t Text = 0;
    static constexpr uint8_t Blob = 1;
    static constexpr uint8_t U32 = 2;
    static constexpr uint8_t U16 = 3;
    static constexpr uint8_t U8 = 4;
    static constexpr uint8_t Bool = 5;

    static constexpr uint8_t kWithheld = 0x80;
    static constexpr uint8_t kMask = 0x7F;
};

} // namespace zxserver
