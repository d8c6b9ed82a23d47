#pragma once
// The test's own writer and reader of the backgammon variant's game messages, made from the
// message tables and the checksum's steps, not from the plug-in's code: a message is the game id
// 33005, the type, the payload's little-endian words and the keyed sum of those bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lorvexwire {

constexpr uint32_t kGameId = 33005;
// The message types, from the message table.
enum Type : uint32_t
{
    kSelectRequest = 2000,
    kSelectDispatch = 2001,
    kDeselectRequest = 2002,
    kDeselectDispatch = 2003,
    kMoveRequest = 2004,
    kMoveDispatch = 2005,
    kRollRequest = 2006,
    kRollDispatch = 2007,
    kPassRequest = 2008,
    kTurnDispatch = 2009,
    kStopRequest = 2010,
    kStopDispatch = 2011,
    kNewGameDispatch = 1004,
    kStateRequest = 1009,
    kStateDispatch = 1010,
    kServiceText = 1100,
};
// The checksum's three constants, as every control of the suite uses them.
constexpr uint16_t kSeed = 0x5A3C;
constexpr uint16_t kMultiplier = 0x6F29;
constexpr uint16_t kAddend = 0x3B17;

inline uint32_t KeyedSum(const std::string& bytes)
{
    uint16_t state = kSeed;
    uint32_t sum = 0;
    for (unsigned char b : bytes) {
        const uint8_t c = uint8_t(b ^ (state >> 8));
        state = uint16_t((uint16_t(c + state) * kMultiplier + kAddend) & 0xFFFF);
        sum += c;
    }
    return sum;
}

inline std::string Word(int32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = char(uint32_t(value) >> (8 * i));
    return bytes;
}

inline std::string Payload(const std::vector<int32_t>& words)
{
    std::string bytes;
    for (int32_t w : words)
        bytes += Word(w);
    return bytes;
}

// Header, payload and trailer.
inline std::string Message(uint32_t type, const std::string& payload)
{
    std::string bytes = Word(int32_t(kGameId)) + Word(int32_t(type)) + payload;
    return bytes + Word(int32_t(KeyedSum(bytes)));
}

inline std::string Message(uint32_t type, const std::vector<int32_t>& words)
{
    return Message(type, Payload(words));
}

struct Read
{
    uint32_t type = 0;
    std::vector<int32_t> words; // the payload's whole words
    size_t payloadBytes = 0;
    bool sumMatches = false;
};

inline int32_t WordAt(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(bytes[at + size_t(i)])) << (8 * i);
    return int32_t(v);
}

// Nothing for fewer than 12 bytes or another game's id.
inline std::optional<Read> ReadMessage(const std::string& bytes)
{
    if (bytes.size() < 12 || uint32_t(WordAt(bytes, 0)) != kGameId)
        return std::nullopt;
    Read read;
    read.type = uint32_t(WordAt(bytes, 4));
    read.payloadBytes = bytes.size() - 12;
    for (size_t at = 8; at + 4 <= bytes.size() - 4; at += 4)
        read.words.push_back(WordAt(bytes, at));
    read.sumMatches = uint32_t(WordAt(bytes, bytes.size() - 4)) == KeyedSum(bytes.substr(0, bytes.size() - 4));
    return read;
}

} // namespace lorvexwire
