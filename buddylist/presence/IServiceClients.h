#pragma once
// The clients of the list-store service (335) and the conference service (334) as the link's
// routes hand them their data, by the code's low byte, and their service's coming and going.

#include "buddylist/service/ServiceLinkReceivers.h"

#include <cstdint>
#include <string>

class IListStoreReceiver : public IServiceReceiver
{
public:
    virtual void Receive(uint32_t handle, uint8_t code, const std::string& text, uint32_t extra) = 0;
    virtual void Enable(bool enabled) = 0;

    void OnServiceData(uint32_t handle, uint16_t code, const std::string& text, const uint8_t*, uint32_t,
                       uint32_t extra) final
    {
        Receive(handle, static_cast<uint8_t>(code & 0xFF), text, extra);
    }
    void OnServiceReady(uint32_t) final { Enable(true); }
    void OnServiceLost(uint32_t) final { Enable(false); }
};

class IConferenceReceiver : public IServiceReceiver
{
public:
    virtual void Receive(uint32_t handle, uint8_t code, const uint8_t* bytes, uint32_t length,
                         uint32_t extra) = 0;
    virtual void SetAvailable(bool available) = 0;

    void OnServiceData(uint32_t handle, uint16_t code, const std::string&, const uint8_t* data, uint32_t length,
                       uint32_t extra) final
    {
        Receive(handle, static_cast<uint8_t>(code & 0xFF), data, length, extra);
    }
    void OnServiceReady(uint32_t) final { SetAvailable(true); }
    void OnServiceLost(uint32_t) final { SetAvailable(false); }
};
