#pragma once
// A place for web-page actions that does nothing, for fuzz targets that read action links; the
// lookups it is asked for are numbered from 1.

#include "client/browser/links/IActionPlace.h"

#include <cstdint>
#include <string>

struct SilentActionPlace : IActionPlace
{
    bool IsOnStage() override { return true; }
    std::string GetPlaceName() override { return "Hall"; }
    void Say(uint16_t, const std::string&, const TmblBuffer&) override {}
    void Whisper(uint32_t, const std::string&, const TmblBuffer&) override {}
    uint32_t SendRequest(const std::string&, uint32_t, uint32_t, uint32_t) override { return ++requests; }
    uint32_t FindEventService() override { return 1; }
    void SendToService(uint32_t, uint32_t, uint16_t, const std::string&, const TmblBuffer&) override {}
    void ShowMessageBox(unsigned) override {}
    void PostMessageBox(unsigned, const std::string&) override {}
    void PostInfoBox(unsigned, const std::string&) override {}

    uint32_t requests = 0;
};
