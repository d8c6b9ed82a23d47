#pragma once
// The chess messages as the tests write and read them, from the record tables of the message
// format and not from the plug-in's code, so that a fault shared by both cannot hide: every entry
// a 32-bit little-endian integer, after the header of game id 33003 and the type.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace chesswire {

inline constexpr int32_t kGameId = 33003;

enum Type : int32_t
{
    SelectRequest = 2000,
    SelectDispatch = 2001,
    DeselectRequest = 2002,
    DeselectDispatch = 2003,
    MoveRequest = 2004,
    MoveDispatch = 2005,
    TurnDispatch = 2006,
    DrawOffer = 2008,
    DrawAnswerDispatch = 2009,
    DrawAnswerRequest = 2011,
    Resign = 2012,
    ClockSetting = 2013,
    ClockStart = 2014,
    PromotionDispatch = 2015,
    PromotionRequest = 2016,
    Check = 2017,
    Mate = 2018,
    StateRequest = 1009,
    StateDispatch = 1010,
    NewGameDispatch = 1004,
};

inline std::string Words(std::initializer_list<int32_t> words)
{
    std::string bytes;
    for (int32_t w : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char(uint8_t(uint32_t(w) >> shift));
    return bytes;
}

inline std::string Words(const std::vector<int32_t>& words)
{
    std::string bytes;
    for (int32_t w : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char(uint8_t(uint32_t(w) >> shift));
    return bytes;
}

// The whole message: header and payload.
inline std::string Message(int32_t type, const std::string& payload = {})
{
    return Words({kGameId, type}) + payload;
}

inline std::vector<int32_t> ReadWords(const std::string& bytes, size_t from = 0)
{
    std::vector<int32_t> words;
    for (size_t i = from; i + 4 <= bytes.size(); i += 4)
        words.push_back(int32_t(uint32_t(uint8_t(bytes[i])) | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                                uint32_t(uint8_t(bytes[i + 2])) << 16 |
                                uint32_t(uint8_t(bytes[i + 3])) << 24));
    return words;
}

// A message's type (0 when it has no header) and its payload's entries.
inline int32_t TypeOf(const std::string& message)
{
    const std::vector<int32_t> header = ReadWords(message.substr(0, 8));
    return header.size() == 2 && header[0] == kGameId ? header[1] : 0;
}

inline std::vector<int32_t> Entries(const std::string& message)
{
    return ReadWords(message, 8);
}

// A move as the move record carries it (entries 1 to 7).
struct Move
{
    int32_t fromRow, fromColumn, toRow, toColumn, piece, captured, givesCheck;
};

inline std::string Selection(int32_t type, int32_t player, int32_t row, int32_t column, int32_t code)
{
    return Message(type, Words({player, row, column, code}));
}

inline std::string MoveRequestOf(int32_t player, const Move& m, int32_t promotion)
{
    return Message(MoveRequest, Words({player, m.fromRow, m.fromColumn, m.toRow, m.toColumn, m.piece,
                                       m.captured, m.givesCheck, promotion}));
}

inline std::string MoveDispatchOf(int32_t player, const Move& m, std::initializer_list<int32_t> clock)
{
    std::vector<int32_t> w{player,     m.fromRow, m.fromColumn, m.toRow,
                           m.toColumn, m.piece,   m.captured,   m.givesCheck};
    w.insert(w.end(), clock);
    return Message(MoveDispatch, Words(w));
}

inline std::string PlayerRecord(int32_t type, int32_t player)
{
    return Message(type, Words({player}));
}

} // namespace chesswire
