#pragma once
// What the service link hands on, and to whom: the message receiver (the instant-message
// manager), each service's receiver by its service number (CServiceRoutes), the sign-off
// receiver (the buddy manager's protocol client) and the broadcast receiver (the ad manager).
// Each attaches itself to the link when it is made.

#include "buddylist/service/ZxApiCallbacks.h"

#include <cstdint>
#include <string>

class TmblNdrStream;

class IServiceLinkMessages
{
public:
    virtual ~IServiceLinkMessages() = default;
    virtual void OnMessage(uint32_t senderId, const std::string& senderName, uint32_t senderType,
                           uint32_t targetId, uint16_t kind, const std::string& text, const uint8_t* data,
                           uint32_t length) = 0;
    virtual void OnNotDelivered(uint32_t request, uint32_t result) = 0;
    virtual void OnOldVersionReply(uint32_t senderId, const std::string& senderName) = 0;
    virtual void OnInvitation(uint32_t zero, uint32_t senderId, const std::string& senderName,
                              const std::string& key, const std::string& text) = 0;
    // stream stands after the key that was read.
    virtual void OnInvitationAnswer(uint32_t senderId, const std::string& senderName, const std::string& key,
                                    const std::string& text, TmblNdrStream& stream) = 0;
    virtual void ShowMemberInfo(const zxapi::LocateEntry& entry) = 0;
    // The community server named in the settings.
    virtual std::string GetCommunity() = 0;
};

// The client of one service: the link hands it the data of its service number, with the code as
// the server sent it, and the service's coming and going.
class IServiceReceiver
{
public:
    virtual ~IServiceReceiver() = default;
    virtual void OnServiceData(uint32_t handle, uint16_t code, const std::string& text, const uint8_t* data,
                               uint32_t length, uint32_t extra) = 0;
    virtual void OnServiceReady(uint32_t) {}
    virtual void OnServiceLost(uint32_t) {}
};

// Told when the server ended the session; its reason comes without a service number.
class IServiceLinkSignOff
{
public:
    virtual ~IServiceLinkSignOff() = default;
    virtual void DispatchServiceError(const std::string& server, uint16_t reason) = 0;
};

class IServiceLinkBroadcasts
{
public:
    virtual ~IServiceLinkBroadcasts() = default;
    // The 18 values: three texts, three blocks with their lengths, five and four numbers.
    virtual void OnBroadcast(const zxapi::BroadcastItems& items) = 0;
};
