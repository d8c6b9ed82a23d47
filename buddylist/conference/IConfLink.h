#pragma once
// The service link as the conference client uses it: the local member, member names and places,
// and the conference service's handle and messages.

#include <cstdint>
#include <string>

class IConfLink
{
public:
    virtual ~IConfLink() = default;
    virtual uint32_t GetMyMember() = 0;
    virtual std::string GetMemberName(uint32_t member) = 0;
    virtual std::string GetMemberPlaceName(uint32_t member) = 0;
    // False when the server lists no service of that type.
    virtual bool RequestServiceHandle(uint32_t type, uint32_t& handle) = 0;
    // An empty text; the request id travels with the message.
    virtual uint32_t SendToService(uint32_t handle, uint16_t code, const uint8_t* data, uint32_t length,
                                   uint32_t requestId) = 0;
};
