#pragma once
// What a member object tells automation clients and the hosted game (CAutomation) of its changes.

#include <cstdint>
#include <string>

class TmblBuffer;
class ZxGroup;
class ZxMember;

class IMemberAutomationNotices
{
public:
    virtual ~IMemberAutomationNotices() = default;

    virtual void NotifyEnterRoom(ZxMember& member, int flag) = 0;
    virtual void NotifyLeaveRoom(ZxMember& member) = 0;
    virtual void NotifyMove(uint16_t x, uint16_t y) = 0;
    // The refusal's message as the member's box shows it.
    virtual void NotifyMoveError(const std::string& text) = 0;
    virtual void NotifyAlert(uint32_t senderId, const std::string& senderName) = 0;
    virtual void NotifyStart1on1(ZxMember& starter, ZxGroup& group) = 0;
    virtual void NotifyBreak1on1(ZxGroup& group) = 0;
    virtual void NotifyStartGroup(ZxMember& owner, ZxGroup& group) = 0;
    // The group the member joined or left: by the time the local member hears of its own move, it
    // no longer stands in the group it left.
    virtual void NotifyJoinGroup(ZxMember& member, ZxGroup& group) = 0;
    virtual void NotifyLeaveGroup(ZxMember& member, ZxGroup& group) = 0;
    virtual void NotifyGroupError(const std::string& text) = 0;
    virtual void NotifyIdentity(ZxMember& member) = 0;
    virtual void NotifyFace(ZxMember& member) = 0;
    virtual void NotifySend(uint32_t senderId, const std::string& senderName, const std::string& text,
                            const TmblBuffer& data, int targetKind) = 0;
    virtual void NotifySay(uint32_t senderId, const std::string& senderName, const std::string& text,
                           const TmblBuffer& data, int targetKind) = 0;
};
