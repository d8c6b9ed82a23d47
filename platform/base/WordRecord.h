#pragma once
// Records made of 32-bit signed words in little-endian order, as the games' payloads are: one
// writer and one bounded reader (over ByteReader) for all of them.
//
//     const std::vector<BYTE> bytes = win::WriteWords({{0, 2, 1, 2}});
//     if (const auto words = win::ReadWords<4>(payload)) ...

#include "platform/base/ByteReader.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace win {

// Writes the words into the front of out, which must hold 4 bytes for each.
inline void WriteWords(std::span<BYTE> out, std::span<const int32_t> words)
{
    size_t at = 0;
    for (int32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            out[at++] = static_cast<BYTE>(static_cast<uint32_t>(word) >> shift);
}

inline void WriteWords(std::span<BYTE> out, std::initializer_list<int32_t> words)
{
    WriteWords(out, std::span<const int32_t>(words.begin(), words.size()));
}

inline std::vector<BYTE> WriteWords(std::span<const int32_t> words)
{
    std::vector<BYTE> bytes(words.size() * 4);
    WriteWords(bytes, words);
    return bytes;
}

// The first n words; nothing when the bytes are fewer. Bytes after them are not read.
inline std::optional<std::vector<int32_t>> ReadWords(std::span<const BYTE> bytes, size_t n)
{
    if (bytes.size() / 4 < n)
        return std::nullopt;
    ByteReader reader(bytes);
    std::vector<int32_t> words(n);
    for (int32_t& word : words)
        word = static_cast<int32_t>(reader.u32());
    return words;
}

template <size_t N> std::optional<std::array<int32_t, N>> ReadWords(std::span<const BYTE> bytes)
{
    ByteReader reader(bytes);
    std::array<int32_t, N> words{};
    for (int32_t& word : words)
        word = static_cast<int32_t>(reader.u32());
    if (!reader.ok())
        return std::nullopt;
    return words;
}

} // namespace win
