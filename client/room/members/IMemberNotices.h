#pragma once
// Who hears of a member's changes besides its windows: automation clients, the people manager
// and list, the status picture, the tips and the auditorium seat map.

#include <cstdint>
#include <string>

class TmblBuffer;
class ZxGroup;
class ZxMember;

class IMemberNotices
{
public:
    virtual ~IMemberNotices() = default;

    // ---- CAutomation ----
    virtual void NotifyEnterRoom(ZxMember& member, int flag) = 0;
    virtual void NotifyLeaveRoom(ZxMember& member) = 0;
    virtual void NotifyMove(uint16_t x, uint16_t y) = 0;
    virtual void NotifyMoveError(const std::string& text) = 0;
    virtual void NotifyAlert(uint32_t senderId, const std::string& senderName) = 0;
    virtual void NotifyStart1on1(ZxMember& starter, ZxGroup& group) = 0;
    virtual void NotifyBreak1on1(ZxGroup& group) = 0;
    virtual void NotifyStartGroup(ZxMember& owner, ZxGroup& group) = 0;
    virtual void NotifyJoinGroup(ZxMember& member) = 0;
    virtual void NotifyLeaveGroup(ZxMember& member) = 0;
    virtual void NotifyGroupError(const std::string& text) = 0;
    virtual void NotifyIdentity(ZxMember& member) = 0;
    virtual void NotifyFace(ZxMember& member) = 0;
    virtual void NotifySend(uint32_t senderId, const std::string& senderName, const std::string& text,
                            const TmblBuffer& data, int targetKind) = 0;
    virtual void NotifySay(uint32_t senderId, const std::string& senderName, const std::string& text,
                           const TmblBuffer& data, int targetKind) = 0;

    // ---- people manager and list ----
    // Adds with the "entered the room" line, removes with the "left the room" line.
    virtual void PeopleAdd(ZxMember& member) = 0;
    virtual void PeopleRemove(ZxMember& member) = 0;
    virtual void PeopleRefresh(ZxMember& member) = 0;
    virtual void PeopleRedraw() = 0;
    virtual void PeopleRedrawStage() = 0;
    virtual void PeopleStateChanged(ZxGroup& group) = 0;

    // ---- status picture, tips, seat map, identity windows ----
    virtual void SetStatusState(int state) = 0;
    virtual void ShowTip(int topic) = 0;
    virtual void RefreshSeatMap() = 0;
    // Opens the seat map (or clears its selection when open).
    virtual void OpenSeatMap() = 0;
    virtual void ClearSeatMapSelection() = 0;
    virtual void RefreshIdentityWindow(ZxMember& member) = 0;
};
