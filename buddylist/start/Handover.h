#pragma once
// The chat client's hand-overs to kesto (WM_COPYDATA): code 1 "community LF member LF password"
// signs on, code 2 a member name to add. The block is read up to its first zero byte. A code 1
// text over 255 bytes or a code 2 name over 99 bytes is refused whole, never cut into another
// name; an empty code 2 name and other codes are nothing.

#include <cstdint>
#include <string>

struct Handover
{
    static constexpr uint32_t kSignOn = 1;
    static constexpr uint32_t kAddPerson = 2;
    static constexpr size_t kSignOnBytes = 255;
    static constexpr size_t kNameBytes = 99;

    enum class Kind
    {
        Nothing,
        SignOn,
        AddPerson
    };
    Kind kind = Kind::Nothing;
    // Code 1: the three fields, missing ones empty; each ends at a LF.
    std::string community;
    std::string member;
    std::string password;
    // Code 2.
    std::string name;
};

Handover DecodeHandover(uint64_t code, const void* data, size_t length);
