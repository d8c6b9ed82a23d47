#pragma once
// Little-endian numbers for the asset files this tool writes (BMP, GIF, WAV).

#include <cstdint>
#include <vector>

namespace roomassets {

// Appends the value's low bytes, least significant first.
inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

} // namespace roomassets
