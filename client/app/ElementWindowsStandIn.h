/*
 * Lets one object serve wherever member windows or group windows are asked for, by implementing
 * both interfaces. Member calls mostly name a window by its handle, while group calls mostly pass
 * the group itself. The two sides share names such as Destroy, ShowInRoom and Repaint, so the
 * argument type alone decides which one a call reaches. No fields are declared here, so the class
 * itself keeps no record of windows between calls.
 */
#pragma once
// The member and group windows until the room view's windows are built: nothing is made (every
// window handle is 0), nothing is shown, and each operation says once that it is missing.

#include "client/room/IGroupWindows.h"
#include "client/room/IMemberWindows.h"

class ElementWindowsStandIn : public IMemberWindows, public IGroupWindows
{
public:
    // ---- members ----
    uintptr_t CreateMain(ZxMember& member, ZxGroup* parentGroup) override;
    uintptr_t CreateOwn(ZxMember& myself) override;
    uintptr_t CreateDuplicate(ZxMember& member, win::HWND parent, bool draggable) override;
    // The members' Destroy, by handle; the groups' one below takes a ZxGroup. Changing either
    // parameter type breaks the match that override checks.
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
    // Returned by value, so the caller gets a locator of its own even for handle 0.
    ZxLocator CurrentLocator(uintptr_t window) override;
    bool IsSavedPositionPending(uintptr_t window) override;
    void SetSavedPositionPending(uintptr_t window, bool pending) override;
    void AddEmptySeat(ZxGroup& row, int seat) override;
    // Both sides ask the same of a row's window.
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
    // Asked by member, not by handle as IsAlive is.
    bool IsMemberWindowVisible(ZxMember& member) override;
    // From here on the calls take a plain window handle, with no ZxMember or ZxGroup to go by.
    void AdoptForeignWindow(win::HWND window, int adopt) override;
    void ShowForeignWindow(win::HWND window, int show) override;
    void RemoveFromWindowList(win::HWND window) override;
};
