#pragma once
// The windows a group object makes and drives: its own window (tour, group, game board or
// auditorium row), the member windows inside it, the local member's window while it sits there,
// and a game control's window held by the place's browser frame. A window is ended only through
// Destroy; the group keeps the handle Create gave in its application pointer.

#include "platform/base/WinTypes.h"

#include <cstdint>

class ZxGroup;
class ZxMember;

enum class GroupWindowKind
{
    Tour,  // CTourWnd
    Group, // CGroupWnd
    Game,  // CGameWnd
    Row,   // CRowWnd, in the chat window's side pane
};

class IGroupWindows
{
public:
    virtual ~IGroupWindows() = default;

    // Creates the group's window in the place's view where its locator says (a row's in the chat
    // window's side pane); memberPictures is how many member pictures it shows. 0 when it could
    // not be made.
    virtual uintptr_t Create(ZxGroup& group, GroupWindowKind kind, win::SIZE size, int memberPictures) = 0;
    virtual void Destroy(ZxGroup& group) = 0;

    // CMemberWnd on the group's window.
    virtual void ShowInRoom(ZxGroup& group, int show) = 0;
    // Moves the window to the group's locator, with the members' windows.
    virtual void MoveToLocator(ZxGroup& group) = 0;
    virtual void PlaceAtLocator(ZxGroup& group, int show) = 0;
    virtual void HideAndReady(ZxGroup& group) = 0;
    virtual void DropMemberBalloons(ZxGroup& group) = 0;
    virtual void Repaint(ZxGroup& group) = 0;

    // The row window (CRowWnd::ShowRow) and the chat window's side pane that shows it.
    virtual void ShowRow(ZxGroup& row, int show) = 0;
    virtual void ShowAsSidePane(ZxGroup& row) = 0;
    virtual void RemoveSidePane(ZxGroup& row) = 0;

    // Before the group's window goes: member windows with an open context menu move to the chat
    // window until the menu closes, and the local member's window, when it sits in the group's
    // window, moves back to the place's view (the chat window without a view).
    virtual void DetachMenuWindows(ZxGroup& group) = 0;
    virtual void ReparentOwnWindow(ZxGroup& group) = 0;

    // The member's window (CMember::GetWindow) exists and is visible.
    virtual bool IsMemberWindowVisible(ZxMember& member) = 0;

    // The place's browser frame (CSpyWnd::AdoptWindow, ShowForeignWindow) and the application's
    // window list, for a game control's window.
    virtual void AdoptForeignWindow(win::HWND window, int adopt) = 0;
    virtual void ShowForeignWindow(win::HWND window, int show) = 0;
    virtual void RemoveFromWindowList(win::HWND window) = 0;
};
