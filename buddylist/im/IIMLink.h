#pragma once
// The service link as the instant-message manager uses it.

#include <cstdint>
#include <string>

class IIMLink
{
public:
    virtual ~IIMLink() = default;
    virtual uint32_t SendToMember(uint32_t member, uint16_t kind, const std::string& text, const uint8_t* data,
                                  uint32_t length) = 0;
    virtual uint32_t GetMyMember() = 0;
    virtual uint32_t GetMyPlace() = 0;
    virtual std::string GetMemberName(uint32_t member) = 0;
    virtual std::string GetMemberPlaceName(uint32_t member) = 0;
    // The member search; its answer carries the tag.
    virtual uint32_t SendWithText(uint32_t limit, const std::string& name, uint32_t flag1, uint32_t flag2,
                                  uint32_t tag) = 0;
    // The handle of the service of that type; false when the server lists none.
    virtual bool FindService(uint32_t type, uint32_t& handle) = 0;
    virtual uint32_t SendToService(uint32_t handle, uint16_t code, const std::string& text, const uint8_t* data,
                                   uint32_t length) = 0;
};
