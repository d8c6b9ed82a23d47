#pragma once
// The codec's working tables, made once per codec and reused by every decode or encode.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

constexpr int kMaxCodes = 4096;

struct GifDecodeTables
{
    static constexpr size_t kStackSize = 8192;
    uint16_t prefix[kMaxCodes];
    win::BYTE suffix[kMaxCodes];
    uint16_t length[kMaxCodes]; // of the code's string
    win::BYTE stack[kStackSize];
};

struct GifEncodeTables
{
    // A slot holds (key << 12) | code; key = (prefix << 8) | pixel; key 0xFFFFF marks a free slot.
    static constexpr size_t kSlots = 8192;
    static constexpr uint32_t kFreeKey = 0xFFFFF;
    uint32_t hash[kSlots];
};

// Makes the tables on their first use (left uninitialised: each run sets what it reads); false
// when there is no memory for them.
template <class Tables> bool MakeTables(std::unique_ptr<Tables>& tables)
{
    if (tables)
        return true;
    try {
        tables.reset(new Tables);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
