#pragma once
// What a group object tells automation clients and the hosted game (CAutomation) of its changes.

#include <cstdint>
#include <string>

class TmblBuffer;
class ZxGroup;

class IGroupAutomationNotices
{
public:
    virtual ~IGroupAutomationNotices() = default;

    virtual void NotifyEnterRoom(ZxGroup& group, int flag) = 0;
    virtual void NotifyLeaveRoom(ZxGroup& group) = 0;
    virtual void NotifyBreakGroup(ZxGroup& group) = 0;
    virtual void NotifySend(uint32_t senderId, const std::string& senderName, const std::string& text,
                            const TmblBuffer& data, int targetKind, int flag) = 0;
    virtual void NotifySay(uint32_t senderId, const std::string& senderName, const std::string& text,
                           const TmblBuffer& data, int targetKind, int flag) = 0;
};
