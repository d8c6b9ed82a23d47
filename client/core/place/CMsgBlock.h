#pragma once
// The data block of chat lines, whispers and service requests: a type byte, a subtype byte, then
// the payload. Receivers look at the two bytes first and ignore blocks they do not know.

#include "lib/tmbl/TmblBuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CMsgBlock : public TmblBuffer
{
public:
    CMsgBlock() = default;
    CMsgBlock(const CMsgBlock& other) = default;
    CMsgBlock& operator=(const CMsgBlock& other) = default;
    // type, subtype, then a copy of the bytes (the two header bytes alone when bytes is null).
    CMsgBlock(uint8_t type, uint8_t subtype, uint32_t length, const void* bytes);

    // The first and the second byte; 0 when the block is shorter.
    uint8_t GetType() const;
    uint8_t GetSubtype() const;
};

// Type 1, subtype 0: a count byte, then the text. Null for an empty text or one of 255 bytes or
// more.
std::unique_ptr<CMsgBlock> MakeTextBlock(std::string_view text);

// True, with the text, for a type 1 subtype 0 block whose count byte is 1..254 and whose payload
// holds that many bytes after it; otherwise false and text is untouched.
bool ReadTextBlock(const TmblBuffer& block, std::string& text);

// Type 3, subtype 0: the four "About Me" texts, each followed by a zero byte (a text is taken up
// to its own first zero byte).
std::unique_ptr<CMsgBlock> MakeProfileBlock(std::string_view gender, std::string_view hobbies,
                                            std::string_view occupation, std::string_view quote);

// Reads the four texts of a profile payload, each up to its zero byte or the end, cut to 1023
// bytes; missing texts read as empty. The type is not checked. Without a payload the outputs are
// untouched.
void ParseProfileBlock(const TmblBuffer& block, std::string& gender, std::string& hobbies,
                       std::string& occupation, std::string& quote);
