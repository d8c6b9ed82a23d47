#pragma once
// Test helpers: bytes written as hex text, and a word sequence as little-endian bytes, so
// fixtures read as the wire tables do.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<uint8_t> Hex(const std::string& text)
{
    std::vector<uint8_t> bytes;
    std::string digits;
    for (char c : text)
        if (c != ' ')
            digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(uint8_t(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline std::vector<uint8_t> Words(std::initializer_list<int32_t> words)
{
    std::vector<uint8_t> bytes;
    for (int32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(uint32_t(word) >> shift));
    return bytes;
}

// The bytes with one word replaced.
inline std::vector<uint8_t> WithWord(std::vector<uint8_t> bytes, size_t word, int32_t value)
{
    const std::vector<uint8_t> replacement = Words({value});
    std::copy(replacement.begin(), replacement.end(), bytes.begin() + 4 * word);
    return bytes;
}
