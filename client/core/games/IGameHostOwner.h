#pragma once
// What the game host asks of its owner, the automation owner (CAutomation): a game control's
// requests are carried out as the automation messages an outside program would have poked, and
// the questions about members and the table are answered from the place.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>

class IGameHostOwner
{
public:
    virtual ~IGameHostOwner() = default;

    // A ZxLeaveGroupMsg with no fields.
    virtual void CarryOutLeaveGroup() = 0;
    // A ZxSendMsg with the text, the data bytes, target kind -1 (the element with the target id),
    // the target id and the send code.
    virtual void CarryOutSend(const std::string& text, const std::string& data, uint32_t targetId,
                              uint32_t sendCode) = 0;
    // Calls the host's EnumMembers once per child of the group, before returning.
    virtual void EnumGroupMembers(uint32_t groupId, uint16_t maxLevel) = 0;
    // False unless the id names a member.
    virtual bool GetMemberPresence(uint32_t id, std::string& nickname, std::string& fullName,
                                   std::string& location, std::string& email) = 0;
    // The window a control makes its board in; none: the program's chat window.
    virtual win::HWND GameParentWindow() { return nullptr; }
    virtual void AttachGameWindow(win::HWND window) = 0;
    virtual int32_t DupAvatar(win::HWND parent, int32_t seat) = 0;
    virtual int32_t SetAvatarPos(int32_t seat, int16_t left, int16_t top, int16_t width, int16_t height) = 0;
};
