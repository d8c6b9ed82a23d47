/*
 * Turns requests from member and group objects into calls on their avatar windows. Member calls
 * take a handle, a CMemberWnd pointer stored as an integer with 0 for none; group calls look the
 * window up from the group, as a CGroupWnd or, for an auditorium row, a CRowWnd. Made and
 * CreateRow produce the handles and clean up when creation fails. A window object can outlast its
 * system window, so many calls test for the latter first, while those that only touch the object's
 * own state or free it do not.
 */
#include "client/room/avatars/AvatarElementWindows.h"

#include "client/browser/spy/CSpyWnd.h"
#include "client/core/app/CRarozedApp.h"
#include "client/room/avatars/CGameWnd.h"
#include "client/room/avatars/CMyselfWnd.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/occupants/IOccupantSite.h"
#include "client/room/rows/CRowWnd.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"

using win::CWnd;

namespace {

CMemberWnd* WindowAt(uintptr_t window)
{
    // Valid only for handles that Made returned and that have not been destroyed since; nothing
    // here can detect a stale one.
    return reinterpret_cast<CMemberWnd*>(window);
}

CPresenceWnd* PresenceAt(uintptr_t window)
{
    // Handle 0 and a window of another class both give null, so callers need one test for either
    // case.
    return dynamic_cast<CPresenceWnd*>(WindowAt(window));
}

CMyselfWnd* MyselfAt(uintptr_t window)
{
    return dynamic_cast<CMyselfWnd*>(WindowAt(window));
}

// Makes the window in parent at rect; a window that could not be made is deleted again.
uintptr_t Made(CMemberWnd* wnd, CWnd* parent, const win::RECT& rect)
{
    // The parent is tested before Create is tried. On failure the window object is gone after
    // Destroy, so callers must go by the returned 0 and not touch their pointer again.
    if (!parent || !parent->m_hWnd || !wnd->Create(parent, rect)) {
        wnd->Destroy();
        return 0;
    }
    // The parameter type makes this a CMemberWnd pointer whatever the derived class, the same type
    // WindowAt casts back to.
    return reinterpret_cast<uintptr_t>(wnd);
}

win::RECT AvatarRect(IAvatarSite& avatars)
{
    const win::SIZE size = avatars.Metrics().current;
    // Only the size matters here: the rectangle starts at the parent's origin.
    return {0, 0, size.cx, size.cy};
}

// The place's view, or the chat window while there is no view.
CWnd* ViewOrChat(IOccupantSite& occupants)
{
    // A view whose system window is gone counts as no view.
    if (CWnd* view = occupants.GetPlaceView(); view && view->m_hWnd)
        return view;
    return occupants.GetChatWindow();
}

} // namespace

CGroupWnd* AvatarElementWindows::GroupWindow(ZxGroup& group)
{
    // Null for a group without a window and for a row, whose strip is found through
    // CRowWnd::WindowOf instead.
    return dynamic_cast<CGroupWnd*>(CMemberWnd::WindowOf(&group));
}

// ---- Members ------------------------------------------------------------------------------------

uintptr_t AvatarElementWindows::CreateMain(ZxMember& member, ZxGroup* parentGroup)
{
    CWnd* parent = m_sites.occupants.GetPlaceView();
    // Once a group is given, the place's view is no longer a fallback: with neither a group window
    // nor a row window the parent is null and the result 0.
    if (parentGroup) {
        // A group's own window, or the auditorium row's window the application keeps.
        parent = GroupWindow(*parentGroup);
        if (!parent)
            parent = m_sites.avatars.GetRowWindow(*parentGroup);
    }
    return Made(new CPresenceWnd(member, m_sites), parent, AvatarRect(m_sites.avatars));
}

uintptr_t AvatarElementWindows::CreateOwn(ZxMember& myself)
{
    return Made(new CMyselfWnd(myself, m_sites), m_sites.occupants.GetChatWindow(), AvatarRect(m_sites.avatars));
}

uintptr_t AvatarElementWindows::CreateDuplicate(ZxMember& member, win::HWND parent, bool draggable)
{
    auto* copy = new CPresenceWnd(member, m_sites);
    const uintptr_t window = Made(copy, parent ? CWnd::FromHandle(parent) : nullptr, AvatarRect(m_sites.avatars));
    // Made has already destroyed the copy when it returns 0, so the copy may be touched only
    // inside this test. It is made draggable before it is shown.
    if (window) {
        copy->SetDraggable(draggable);
        copy->ShowWindow(win::SW_SHOW);
    }
    return window;
}

void AvatarElementWindows::Destroy(uintptr_t window)
{
    // No IsAlive test here: the object still has to be freed when its system window went down with
    // its parent.
    if (CMemberWnd* wnd = WindowAt(window))
        wnd->Destroy();
}

bool AvatarElementWindows::IsAlive(uintptr_t window)
{
    CMemberWnd* wnd = WindowAt(window);
    // Looks at the object's stored window handle and then asks the system whether that window
    // still exists. The object itself is read, so a handle must not come here after Destroy.
    return wnd && wnd->m_hWnd && win::IsWindow(wnd->m_hWnd);
}

void AvatarElementWindows::ShowInRoom(uintptr_t window, int show)
{
    if (IsAlive(window))
        WindowAt(window)->ShowInRoom(show != 0);
}

void AvatarElementWindows::PlaceAtLocator(uintptr_t window, int show)
{
    if (IsAlive(window))
        WindowAt(window)->PlaceAtLocator(show != 0);
}

void AvatarElementWindows::HideAndReady(uintptr_t window)
{
    if (IsAlive(window))
        WindowAt(window)->HideAndReady();
}

void AvatarElementWindows::Repaint(uintptr_t window)
{
    if (IsAlive(window))
        WindowAt(window)->Invalidate();
}

void AvatarElementWindows::SetMuted(uintptr_t window, bool muted)
{
    // Windows that are not a CPresenceWnd, such as a group's, are passed over silently.
    if (IsAlive(window))
        if (CPresenceWnd* wnd = PresenceAt(window))
            wnd->SetMuted(muted);
}

void AvatarElementWindows::DropBalloons(uintptr_t window)
{
    // Works on the object alone, so balloons are dropped even when the system window has already
    // gone.
    if (CMemberWnd* wnd = WindowAt(window))
        wnd->DropBalloons();
}

void AvatarElementWindows::SetWindowPos(uintptr_t window, int x, int y, int cx, int cy, unsigned flags)
{
    // A null insert-after window means the top of the z-order, unless the flags contain
    // SWP_NOZORDER.
    if (IsAlive(window))
        WindowAt(window)->SetWindowPos(nullptr, x, y, cx, cy, flags);
}

void AvatarElementWindows::SetIndicator(uintptr_t window, bool on)
{
    if (IsAlive(window))
        if (CPresenceWnd* wnd = PresenceAt(window))
            wnd->SetIndicator(on);
}

bool AvatarElementWindows::HasIndicator(uintptr_t window)
{
    CPresenceWnd* wnd = PresenceAt(window);
    // Read from the object's flag, so the answer does not depend on the system window being there.
    return wnd && wnd->indicator;
}

ZxLocator AvatarElementWindows::CurrentLocator(uintptr_t window)
{
    if (!IsAlive(window))
        return {};
    // A window without a locator gives the same default locator as a dead one; callers cannot tell
    // the two apart.
    return WindowAt(window)->GetLocator().value_or(ZxLocator());
}

bool AvatarElementWindows::IsSavedPositionPending(uintptr_t window)
{
    // The flag is kept in the own window's object; for other windows it reads as false and setting
    // it has no effect.
    CMyselfWnd* wnd = MyselfAt(window);
    return wnd && wnd->savedPositionPending;
}

void AvatarElementWindows::SetSavedPositionPending(uintptr_t window, bool pending)
{
    if (CMyselfWnd* wnd = MyselfAt(window))
        wnd->savedPositionPending = pending;
}

void AvatarElementWindows::AddEmptySeat(ZxGroup& row, int seat)
{
    // A row whose strip has not been made is skipped, here and in ShowRow.
    if (CRowWnd* wnd = CRowWnd::WindowOf(row))
        wnd->AddSeat(seat);
}

void AvatarElementWindows::ShowRow(ZxGroup& row, int show)
{
    if (CRowWnd* wnd = CRowWnd::WindowOf(row))
        wnd->ShowRow(show != 0);
}

void AvatarElementWindows::SetDraggable(ZxGroup& group)
{
    if (CGroupWnd* wnd = GroupWindow(group))
        wnd->SetDraggable(true);
}

// ---- Groups -------------------------------------------------------------------------------------

uintptr_t AvatarElementWindows::Create(ZxGroup& group, GroupWindowKind kind, win::SIZE size,
                                       int /*memberPictures*/)
{
    // The group windows seat their members themselves.
    CGroupWnd* wnd = nullptr;
    switch (kind) {
    case GroupWindowKind::Tour:
        wnd = new CTourWnd(group, m_sites);
        break;
    case GroupWindowKind::Group:
        wnd = new CGroupWnd(group, m_sites);
        break;
    case GroupWindowKind::Game:
        wnd = new CGameWnd(group, m_sites);
        break;
    case GroupWindowKind::Row:
        // A row leaves early: its strip has a different parent and takes neither the size nor a
        // position from a locator.
        return CreateRow(group);
    }
    // The position is asked of the new object before its system window exists. A position of (40,
    // 60) and a size of 100 by 80 give the rectangle 40, 60, 140, 140.
    const win::POINT at = wnd->GetLocatorPosition(size);
    return Made(wnd, m_sites.occupants.GetPlaceView(), {at.x, at.y, at.x + size.cx, at.y + size.cy});
}

uintptr_t AvatarElementWindows::CreateRow(ZxGroup& row)
{
    CWnd* pane = m_sites.avatars.GetSidePaneParent();
    // A pane without a system window is as good as none. The chat window that replaces it may lack
    // one too, which is why the same test comes again below.
    if (!pane || !pane->m_hWnd)
        pane = m_sites.occupants.GetChatWindow();
    auto* wnd = new CRowWnd(row, *this, m_sites.occupants, m_sites.avatars, m_sites.app);
    if (!pane || !pane->m_hWnd || !wnd->Create(pane)) {
        // Strips are given up with Release, not with Destroy as the other windows are.
        wnd->Release();
        return 0;
    }
    // This handle holds a CRowWnd pointer, not the CMemberWnd pointer WindowAt expects; later
    // calls reach the strip through its group.
    return reinterpret_cast<uintptr_t>(wnd);
}

void AvatarElementWindows::Destroy(ZxGroup& group)
{
    // The group window is tried first; a strip is looked for only when there is none.
    if (CGroupWnd* wnd = GroupWindow(group))
        wnd->Destroy();
    else if (CRowWnd* row = CRowWnd::WindowOf(group))
        row->Release();
}

void AvatarElementWindows::ShowInRoom(ZxGroup& group, int show)
{
    if (CGroupWnd* wnd = GroupWindow(group); wnd && wnd->m_hWnd)
        wnd->ShowInRoom(show != 0);
}

void AvatarElementWindows::MoveToLocator(ZxGroup& group)
{
    if (CGroupWnd* wnd = GroupWindow(group); wnd && wnd->m_hWnd)
        wnd->MoveToLocator();
}

void AvatarElementWindows::PlaceAtLocator(ZxGroup& group, int show)
{
    if (CGroupWnd* wnd = GroupWindow(group); wnd && wnd->m_hWnd)
        wnd->PlaceAtLocator(show != 0);
}

void AvatarElementWindows::HideAndReady(ZxGroup& group)
{
    if (CGroupWnd* wnd = GroupWindow(group); wnd && wnd->m_hWnd)
        wnd->HideAndReady();
}

void AvatarElementWindows::DropMemberBalloons(ZxGroup& group)
{
    if (CGroupWnd* wnd = GroupWindow(group))
        wnd->DropMemberBalloons();
}

void AvatarElementWindows::Repaint(ZxGroup& group)
{
    if (CGroupWnd* wnd = GroupWindow(group); wnd && wnd->m_hWnd)
        wnd->Invalidate();
}

void AvatarElementWindows::ShowAsSidePane(ZxGroup& row)
{
    if (CRowWnd* wnd = CRowWnd::WindowOf(row))
        m_sites.avatars.SetSidePane(wnd);
}

void AvatarElementWindows::RemoveSidePane(ZxGroup& row)
{
    if (CRowWnd* wnd = CRowWnd::WindowOf(row))
        m_sites.avatars.RemoveSidePane(wnd);
}

void AvatarElementWindows::DetachMenuWindows(ZxGroup& group)
{
    // Concerns the windows of the group's members; a row has no CGroupWnd and is left alone.
    if (CGroupWnd* wnd = GroupWindow(group))
        wnd->ForEachMemberWindow([](CMemberWnd& member) { member.DetachWhileMenuOpen(); });
}

void AvatarElementWindows::ReparentOwnWindow(ZxGroup& group)
{
    // The system destroys child windows together with their parent, so the local user's window has
    // to be moved out while the strip or group window still stands.
    if (CRowWnd* row = CRowWnd::WindowOf(group)) {
        // The own window sitting in the strip goes back, hidden, before the strip goes.
        CMemberWnd* own = CMemberWnd::WindowOf(group.localMember());
        // Comparing the parent makes sure the own window really sits in this strip; anywhere else
        // it is left where it is.
        if (own && own->m_hWnd && row->m_hWnd && win::GetParent(own->m_hWnd) == row->m_hWnd) {
            // Hidden before the move, so that it does not show up in the new parent at the
            // position it had in the strip.
            own->ShowWindow(win::SW_HIDE);
            own->SetParent(ViewOrChat(m_sites.occupants));
        }
        return;
    }
    CGroupWnd* wnd = GroupWindow(group);
    if (!wnd || !wnd->m_hWnd)
        return;
    // Only the own window moves, and only when it is a direct child of this group window. Parents
    // are compared by system handle, not by object. Unlike in the strip case, its visibility is
    // not changed.
    wnd->ForEachMemberWindow([wnd, this](CMemberWnd& member) {
        if (member.IsMyselfWnd() && member.m_hWnd && member.GetParent() &&
            member.GetParent()->m_hWnd == wnd->m_hWnd)
            member.SetParent(ViewOrChat(m_sites.occupants));
    });
}

bool AvatarElementWindows::IsMemberWindowVisible(ZxMember& member)
{
    CMemberWnd* wnd = CMemberWnd::WindowOf(&member);
    // IsWindowVisible is also false while a parent window is hidden, so this tells more than the
    // window's own show state.
    return wnd && wnd->m_hWnd && wnd->IsWindowVisible();
}

CSpyWnd* AvatarElementWindows::PageFrame() const
{
    // The place's view is the place's page frame, which holds a game control's window.
    return dynamic_cast<CSpyWnd*>(m_sites.occupants.GetPlaceView());
}

void AvatarElementWindows::AdoptForeignWindow(win::HWND window, int adopt)
{
    // Without a page frame, or before it has a system window, the request is dropped;
    // ShowForeignWindow does the same.
    if (CSpyWnd* frame = PageFrame(); frame && frame->m_hWnd)
        frame->AdoptWindow(window, adopt != 0);
}

void AvatarElementWindows::ShowForeignWindow(win::HWND window, int show)
{
    if (CSpyWnd* frame = PageFrame(); frame && frame->m_hWnd)
        frame->ShowForeignWindow(window, show != 0);
}

void AvatarElementWindows::RemoveFromWindowList(win::HWND window)
{
    // There may be no application object, and then there is no list to take the window from.
    if (CRarozedApp* app = CRarozedApp::Current())
        app->RemoveGameWindow(window);
}
