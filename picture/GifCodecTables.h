#pragma once
// The codec's working tables, made once per codec and reused by every decode or encode.

#include "picture/CGifCodec.h"

#include <cstddef>
#include <cstdint>

constexpr int kMaxCodes = 4096;

struct CGifCodec::DecodeTables
{
    static constexpr size_t kStackSize = 8192;
    uint16_t prefix[kMaxCodes];
    win::BYTE suffix[kMaxCodes];
    uint16_t length[kMaxCodes]; // of the code's string
    win::BYTE stack[kStackSize];
};

struct CGifCodec::EncodeTables
{
    // A slot holds (key << 12) | code; key = (prefix << 8) | pixel; key 0xFFFFF marks a free slot.
    static constexpr size_t kSlots = 8192;
    static constexpr uint32_t kFreeKey = 0xFFFFF;
    uint32_t hash[kSlots];
};
