/*
 * Answers the calls for avatar and group windows while creating none. Each method reports its name
 * through one of two helpers, and those with a result then give a fixed neutral value: 0, false or
 * a default locator. Arguments are ignored and nothing is stored, so no call influences the answer
 * of a later one.
 */
#include "client/app/ElementWindowsStandIn.h"

#include "client/app/NotBuiltYet.h"
#include "lib/zx/place/ZxLocator.h"

namespace {

// Covers the avatar calls, most of which take a window handle. AddEmptySeat and SetDraggable
// report here as well, although they take a group.
void Missing(const char* operation)
{
    NotBuiltYet("avatar windows", operation);
}

// Covers the group calls and the foreign-window calls; IsMemberWindowVisible reports here too,
// although it takes a member.
void MissingGroup(const char* operation)
{
    NotBuiltYet("group windows", operation);
}

} // namespace

// The 0 stands for no window, the same answer as from CreateOwn and CreateDuplicate, so a caller
// has to cope with a member that has no handle.
uintptr_t ElementWindowsStandIn::CreateMain(ZxMember&, ZxGroup*)
{
    Missing("CreateMain");
    return 0;
}

uintptr_t ElementWindowsStandIn::CreateOwn(ZxMember&)
{
    Missing("CreateOwn");
    return 0;
}

uintptr_t ElementWindowsStandIn::CreateDuplicate(ZxMember&, win::HWND, bool)
{
    Missing("CreateDuplicate");
    return 0;
}

void ElementWindowsStandIn::Destroy(uintptr_t)
{
    Missing("Destroy");
}

// False for any handle, which agrees with the three avatar create calls never giving out a window.
bool ElementWindowsStandIn::IsAlive(uintptr_t)
{
    Missing("IsAlive");
    return false;
}

void ElementWindowsStandIn::ShowInRoom(uintptr_t, int)
{
    Missing("ShowInRoom");
}

void ElementWindowsStandIn::PlaceAtLocator(uintptr_t, int)
{
    Missing("PlaceAtLocator");
}

void ElementWindowsStandIn::HideAndReady(uintptr_t)
{
    Missing("HideAndReady");
}

void ElementWindowsStandIn::Repaint(uintptr_t)
{
    Missing("Repaint");
}

void ElementWindowsStandIn::SetMuted(uintptr_t, bool)
{
    Missing("SetMuted");
}

void ElementWindowsStandIn::DropBalloons(uintptr_t)
{
    Missing("DropBalloons");
}

void ElementWindowsStandIn::SetWindowPos(uintptr_t, int, int, int, int, unsigned)
{
    Missing("SetWindowPos");
}

void ElementWindowsStandIn::SetIndicator(uintptr_t, bool)
{
    Missing("SetIndicator");
}

// Does not reflect SetIndicator: after a call with true the answer is still false.
bool ElementWindowsStandIn::HasIndicator(uintptr_t)
{
    Missing("HasIndicator");
    return false;
}

// The locator is default-constructed, whatever was passed to PlaceAtLocator before.
ZxLocator ElementWindowsStandIn::CurrentLocator(uintptr_t)
{
    Missing("CurrentLocator");
    return ZxLocator();
}

// False even after SetSavedPositionPending with true, since that call stores nothing.
bool ElementWindowsStandIn::IsSavedPositionPending(uintptr_t)
{
    Missing("IsSavedPositionPending");
    return false;
}

void ElementWindowsStandIn::SetSavedPositionPending(uintptr_t, bool)
{
    Missing("SetSavedPositionPending");
}

void ElementWindowsStandIn::AddEmptySeat(ZxGroup&, int)
{
    Missing("AddEmptySeat");
}

void ElementWindowsStandIn::ShowRow(ZxGroup&, int)
{
    MissingGroup("ShowRow");
}

void ElementWindowsStandIn::SetDraggable(ZxGroup&)
{
    Missing("SetDraggable");
}

// Reports as a group window, unlike the avatar create calls, but answers the same 0 for any kind
// and size.
uintptr_t ElementWindowsStandIn::Create(ZxGroup&, GroupWindowKind, win::SIZE, int)
{
    MissingGroup("Create");
    return 0;
}

// This overload takes the group itself and reports under group windows; the one taking a handle
// reports the same operation name under avatar windows. ShowInRoom, PlaceAtLocator, HideAndReady
// and Repaint are split in the same way.
void ElementWindowsStandIn::Destroy(ZxGroup&)
{
    MissingGroup("Destroy");
}

void ElementWindowsStandIn::ShowInRoom(ZxGroup&, int)
{
    MissingGroup("ShowInRoom");
}

void ElementWindowsStandIn::MoveToLocator(ZxGroup&)
{
    MissingGroup("MoveToLocator");
}

void ElementWindowsStandIn::PlaceAtLocator(ZxGroup&, int)
{
    MissingGroup("PlaceAtLocator");
}

void ElementWindowsStandIn::HideAndReady(ZxGroup&)
{
    MissingGroup("HideAndReady");
}

void ElementWindowsStandIn::DropMemberBalloons(ZxGroup&)
{
    MissingGroup("DropMemberBalloons");
}

void ElementWindowsStandIn::Repaint(ZxGroup&)
{
    MissingGroup("Repaint");
}

void ElementWindowsStandIn::ShowAsSidePane(ZxGroup&)
{
    MissingGroup("ShowAsSidePane");
}

void ElementWindowsStandIn::RemoveSidePane(ZxGroup&)
{
    MissingGroup("RemoveSidePane");
}

void ElementWindowsStandIn::DetachMenuWindows(ZxGroup&)
{
    MissingGroup("DetachMenuWindows");
}

void ElementWindowsStandIn::ReparentOwnWindow(ZxGroup&)
{
    MissingGroup("ReparentOwnWindow");
}

// Any member counts as not visible, so code that depends on a visible window takes its other
// branch.
bool ElementWindowsStandIn::IsMemberWindowVisible(ZxMember&)
{
    MissingGroup("IsMemberWindowVisible");
    return false;
}

// The foreign window is left untouched: its handle is neither kept nor used, so ownership stays
// where it was. The same holds for the two calls below.
void ElementWindowsStandIn::AdoptForeignWindow(win::HWND, int)
{
    MissingGroup("AdoptForeignWindow");
}

void ElementWindowsStandIn::ShowForeignWindow(win::HWND, int)
{
    MissingGroup("ShowForeignWindow");
}

void ElementWindowsStandIn::RemoveFromWindowList(win::HWND)
{
    MissingGroup("RemoveFromWindowList");
}
