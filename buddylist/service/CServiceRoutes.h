#pragma once
// Service data and a service's coming and going, handed to the receiver of its service number;
// what comes for a number without one is let go.

#include "buddylist/service/ServiceLinkReceivers.h"

#include <cstdint>
#include <map>
#include <string>

class CServiceRoutes
{
public:
    // None takes the number's receiver away.
    void Set(uint16_t number, IServiceReceiver* receiver);
    void Clear() { m_receivers.clear(); }

    void Data(uint32_t handle, uint16_t number, uint16_t code, const std::string& text, const uint8_t* data,
              uint32_t length, uint32_t extra) const;
    void Ready(uint32_t handle, uint16_t number) const;
    void Lost(uint32_t handle, uint16_t number) const;

private:
    IServiceReceiver* Find(uint16_t number) const;

    std::map<uint16_t, IServiceReceiver*> m_receivers;
};
