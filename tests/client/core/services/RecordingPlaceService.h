#pragma once
// The place as a test sees it: every whisper is kept with its data block's bytes and handed to
// Took, which a window's double overrides to log it as that window's tests read it.

#include "client/core/services/IPlaceService.h"
#include "lib/tmbl/TmblBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

class RecordingPlaceService : public IPlaceService
{
public:
    struct Whispered
    {
        uint32_t memberId = 0;
        std::string text;
        std::vector<uint8_t> data;
    };
    std::vector<Whispered> whispered;

    void Whisper(uint32_t memberId, const std::string& text, const TmblBuffer& data) override
    {
        whispered.push_back({memberId, text, std::vector<uint8_t>(data.data(), data.data() + data.length())});
        Took(whispered.back(), data);
    }

protected:
    virtual void Took(const Whispered& /*whisper*/, const TmblBuffer& /*data*/) {}
};
