#pragma once
// The place as the windows ask it: a whisper to one member, with its text and data block. Nothing
// goes out while there is no place.

#include <cstdint>
#include <string>

class TmblBuffer;

class IPlaceService
{
public:
    virtual ~IPlaceService() = default;

    virtual void Whisper(uint32_t memberId, const std::string& text, const TmblBuffer& data) = 0;
};
