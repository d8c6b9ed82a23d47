#pragma once
// The checkers payloads are runs of 32-bit signed words in the machine's (little-endian) order;
// one writer and one bounded reader for all of them.

#include "platform/base/ByteReader.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

inline void WriteCheckersWords(std::span<uint8_t> out, std::initializer_list<int32_t> words)
{
    size_t at = 0;
    for (int32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            out[at++] = uint8_t(uint32_t(word) >> shift);
}

// The first N words; nothing when the payload is shorter. Bytes after them are not read.
template <size_t N> std::optional<std::array<int32_t, N>> ReadCheckersWords(std::span<const uint8_t> payload)
{
    win::ByteReader reader(payload);
    std::array<int32_t, N> words{};
    for (auto& word : words)
        word = int32_t(reader.u32());
    if (!reader.ok())
        return std::nullopt;
    return words;
}
