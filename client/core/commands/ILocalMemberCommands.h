#pragma once
// What the application's commands ask of the local member (CMyself, CMember) and its groups: its
// stage flag and the host's leave to speak, and its moves, games and tours.

#include <string>

class ZxGroup;
class ZxLocator;

class ILocalMemberCommands
{
public:
    virtual ~ILocalMemberCommands() = default;

    // The local member's stage flag in an auditorium.
    virtual bool IsOnStage() = 0;
    // A host invited the local member to speak to the auditorium.
    virtual bool MaySpeakToAuditorium() = 0;
    virtual void RequestMoveToList() = 0;
    // Group virtual slots 25 (to the place's list1) and 24 (to a position in the room).
    virtual void MoveGroupToList(ZxGroup* group) = 0;
    virtual void MoveGroupTo(ZxGroup* group, const ZxLocator& locator) = 0;
    virtual void StartGame() = 0;
    virtual void GuideTour(const std::string& picturePath) = 0;
    virtual void LeaveGroup() = 0;
};
