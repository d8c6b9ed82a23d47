#pragma once
// The avatar windows a member object makes and drives (CPresenceWnd, CMyselfWnd), and what it
// asks of the windows of its groups and auditorium rows. A window is known by the handle Create
// gave (kept in the element's application pointer or the member's duplicate field) and is ended
// only through Destroy.

#include "platform/base/WinTypes.h"

#include <cstdint>

class ZxGroup;
class ZxLocator;
class ZxMember;

class IMemberWindows
{
public:
    virtual ~IMemberWindows() = default;

    // The member's main window at (0, 0) with the current avatar size, inside the window of
    // parentGroup (a row's or a group's) or, when that is null, the place's view; 0 when it
    // could not be made.
    virtual uintptr_t CreateMain(ZxMember& member, ZxGroup* parentGroup) = 0;
    // The local user's own window (CMyselfWnd), inside the chat window, not shown.
    virtual uintptr_t CreateOwn(ZxMember& myself) = 0;
    // A copy of the member's avatar inside a game control's window, shown; the local member's
    // copy is not draggable. 0 when it could not be made.
    virtual uintptr_t CreateDuplicate(ZxMember& member, win::HWND parent, bool draggable) = 0;
    virtual void Destroy(uintptr_t window) = 0;
    // The window still exists as a window.
    virtual bool IsAlive(uintptr_t window) = 0;

    // CMemberWnd: ShowInRoom, PlaceAtLocator, HideAndReady, repaint, muted mark, balloons.
    virtual void ShowInRoom(uintptr_t window, int show) = 0;
    virtual void PlaceAtLocator(uintptr_t window, int show) = 0;
    virtual void HideAndReady(uintptr_t window) = 0;
    virtual void Repaint(uintptr_t window) = 0;
    virtual void SetMuted(uintptr_t window, bool muted) = 0;
    virtual void DropBalloons(uintptr_t window) = 0;
    // SetWindowPos with the given SWP_ flags.
    virtual void SetWindowPos(uintptr_t window, int x, int y, int cx, int cy, unsigned flags) = 0;
    // The activity indicator (typing notice) of the window.
    virtual void SetIndicator(uintptr_t window, bool on) = 0;
    virtual bool HasIndicator(uintptr_t window) = 0;
    // The room locator of the window's current position.
    virtual ZxLocator CurrentLocator(uintptr_t window) = 0;
    // The own window's saved-position flag.
    virtual bool IsSavedPositionPending(uintptr_t window) = 0;
    virtual void SetSavedPositionPending(uintptr_t window, bool pending) = 0;

    // Windows of groups: a row's empty seat (CRowWnd::AddSeat, -1 without a number), a row's
    // visibility (CRowWnd::ShowRow), and a group window the owner may drag.
    virtual void AddEmptySeat(ZxGroup& row, int seat) = 0;
    virtual void ShowRow(ZxGroup& row, int show) = 0;
    virtual void SetDraggable(ZxGroup& group) = 0;
};
