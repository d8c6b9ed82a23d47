#pragma once
// Who hears of a group's changes besides its window: the people manager and list, automation
// clients, and the status picture.

#include <cstdint>
#include <string>

class TmblBuffer;
class ZxGroup;

class IGroupNotices
{
public:
    virtual ~IGroupNotices() = default;

    // The people manager: adds the group with its "entered the room" line, removes it with its
    // "left the room" line, refreshes it, or is told its state changed.
    virtual void PeopleAdd(ZxGroup& group) = 0;
    virtual void PeopleRemove(ZxGroup& group) = 0;
    virtual void PeopleRefresh(ZxGroup& group) = 0;
    virtual void PeopleStateChanged(ZxGroup& group) = 0;

    // CAutomation's notices.
    virtual void NotifyEnterRoom(ZxGroup& group, int flag) = 0;
    virtual void NotifyLeaveRoom(ZxGroup& group) = 0;
    virtual void NotifyBreakGroup(ZxGroup& group) = 0;
    virtual void NotifySend(uint32_t senderId, const std::string& senderName, const std::string& text,
                            const TmblBuffer& data, int targetKind, int flag) = 0;
    virtual void NotifySay(uint32_t senderId, const std::string& senderName, const std::string& text,
                           const TmblBuffer& data, int targetKind, int flag) = 0;

    // CStatusPicture::SetState: 0 before a move or group request, 1 after it settled.
    virtual void SetStatusState(int state) = 0;
};
