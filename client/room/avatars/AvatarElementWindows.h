#pragma once
// The member and group objects' windows made of the avatar window classes: a member's main window
// (CPresenceWnd) in its group's window or the place's view, the local user's own (CMyselfWnd) in
// the chat window, copies inside game controls, a group's tour, one-on-one or game window in
// the place's view, and an auditorium row's strip (CRowWnd) in the chat window's side pane. A
// handle is the window object; it lives until Destroy, even when its parent window went first.
// A game control's window goes to the place's page frame, which the place's view is. The windows'
// menus, drops and commands talk to the sites the windows are made with.

#include "client/room/avatars/AvatarWindowSites.h"
#include "client/room/groups/IGroupWindows.h"
#include "client/room/members/IMemberWindows.h"

class CGroupWnd;
class CMemberWnd;
class CSpyWnd;

class AvatarElementWindows : public IMemberWindows, public IGroupWindows
{
public:
    explicit AvatarElementWindows(AvatarWindowSites sites) : m_sites(sites) {}

    // ---- members ----
    uintptr_t CreateMain(ZxMember& member, ZxGroup* parentGroup) override;
    uintptr_t CreateOwn(ZxMember& myself) override;
    uintptr_t CreateDuplicate(ZxMember& member, win::HWND parent, bool draggable) override;
    void Destroy(uintptr_t window) override;
    bool IsAlive(uintptr_t window) override;
    void ShowInRoom(uintptr_t window, int show) override;
    void PlaceAtLocator(uintptr_t window, int show) override;
    void HideAndReady(uintptr_t window) override;
    void Repaint(uintptr_t window) override;
    void SetMuted(uintptr_t window, bool muted) override;
    void DropBalloons(uintptr_t window) override;
    void SetWindowPos(uintptr_t window, int x, int y, int cx, int cy, unsigned flags) override;
    void SetIndicator(uintptr_t window, bool on) override;
    bool HasIndicator(uintptr_t window) override;
    ZxLocator CurrentLocator(uintptr_t window) override;
    bool IsSavedPositionPending(uintptr_t window) override;
    void SetSavedPositionPending(uintptr_t window, bool pending) override;
    void AddEmptySeat(ZxGroup& row, int seat) override;
    void ShowRow(ZxGroup& row, int show) override;
    void SetDraggable(ZxGroup& group) override;

    // ---- groups ----
    uintptr_t Create(ZxGroup& group, GroupWindowKind kind, win::SIZE size, int memberPictures) override;
    void Destroy(ZxGroup& group) override;
    void ShowInRoom(ZxGroup& group, int show) override;
    void MoveToLocator(ZxGroup& group) override;
    void PlaceAtLocator(ZxGroup& group, int show) override;
    void HideAndReady(ZxGroup& group) override;
    void DropMemberBalloons(ZxGroup& group) override;
    void Repaint(ZxGroup& group) override;
    void ShowAsSidePane(ZxGroup& row) override;
    void RemoveSidePane(ZxGroup& row) override;
    void DetachMenuWindows(ZxGroup& group) override;
    void ReparentOwnWindow(ZxGroup& group) override;
    bool IsMemberWindowVisible(ZxMember& member) override;
    void AdoptForeignWindow(win::HWND window, int adopt) override;
    void ShowForeignWindow(win::HWND window, int show) override;
    void RemoveFromWindowList(win::HWND window) override;

private:
    static CGroupWnd* GroupWindow(ZxGroup& group);
    // Null when the place's view is not a page frame.
    CSpyWnd* PageFrame() const;
    // The row's strip in the side pane (the chat window without one); 0 when it could not be made.
    uintptr_t CreateRow(ZxGroup& row);

    AvatarWindowSites m_sites;
};
