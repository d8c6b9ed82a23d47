#pragma once
// Bytes for the checkers tests: payloads written word by word as the tables give them, and the
// bytes a writer produced shown as hex.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace checkerstest {

inline std::string Hex(std::span<const uint8_t> bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// 32-bit little-endian words, then `extra` bytes 0xEE.
inline std::vector<uint8_t> Words(std::initializer_list<int32_t> words, size_t extra = 0)
{
    std::vector<uint8_t> bytes;
    for (int32_t w : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(uint32_t(w) >> shift));
    bytes.resize(bytes.size() + extra, 0xEE);
    return bytes;
}

// One byte short.
inline std::vector<uint8_t> Shorter(std::vector<uint8_t> bytes)
{
    bytes.pop_back();
    return bytes;
}

} // namespace checkerstest
