#pragma once
// The clients of the list-store service (335) and the conference service (334) as the
// dispatcher hands them their data and their service's coming and going.

#include <cstdint>
#include <string>

class IListStoreReceiver
{
public:
    virtual ~IListStoreReceiver() = default;
    virtual void Receive(uint32_t handle, uint8_t code, const std::string& text, uint32_t extra) = 0;
    virtual void Enable(bool enabled) = 0;
};

class IConferenceReceiver
{
public:
    virtual ~IConferenceReceiver() = default;
    virtual void Receive(uint32_t handle, uint8_t code, const uint8_t* bytes, uint32_t length,
                         uint32_t extra) = 0;
    virtual void SetAvailable(bool available) = 0;
};
