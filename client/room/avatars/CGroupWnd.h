#pragma once
// A group's avatar window: a one-on-one conversation (the two members side by side in it), and
// the base of the tour and game table windows. What is done to the group's window is passed on to
// the windows of its members.

#include "client/room/avatars/AvatarWindowSites.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/files/MemberPositions.h"

#include <functional>

class ZxGroup;

class CGroupWnd : public CMemberWnd
{
    DECLARE_DYNAMIC(CGroupWnd)

public:
    CGroupWnd(ZxGroup& group, AvatarWindowSites sites);

    void MoveToLocator() override;
    void ShowInRoom(bool show) override;
    void PlaceAtLocator(bool place) override;
    bool IsGroupWnd() override { return true; }

    // Removes the chat balloons of every member window of the group.
    void DropMemberBalloons();
    // How the group seats its members' windows.
    virtual GroupSeating Seating();
    // Every member of the group that has a window.
    void ForEachMemberWindow(const std::function<void(CMemberWnd&)>& action);

protected:
    ZxGroup& Group() const;
    // Resizes without moving and places every member's window.
    void ResizeAndPlaceMembers(win::SIZE size);
};
