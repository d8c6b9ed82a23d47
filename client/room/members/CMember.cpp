/*
 * Handles the place library's events for one member by calling the neighbour services for avatar
 * windows, the people list, automation notices and chat boxes. Handlers read the tree through
 * parent() and place(), so what they do depends on where the member stands at that moment. Arrival
 * creates the main window, moves show or hide it, leaving hides it, and the destructor destroys
 * it. Pictures are fetched in a chain: while the place's fetch flag is 0, each answer, or the end
 * of a member still waiting for one, asks for the next picture.
 */
#include "client/room/members/CMember.h"

#include "client/room/files/CPictureAttr.h"
#include "client/room/members/IMemberChat.h"
#include "client/room/members/IMemberGroups.h"
#include "client/room/members/IMemberAutomationNotices.h"
#include "client/room/members/IMemberNotices.h"
#include "client/room/members/IMemberPlace.h"
#include "client/room/members/IMemberWindows.h"
#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxPlace.h"

// The services are still called from the destructor, so they have to outlive every member.
CMember::CMember(const MemberNeighbours& neighbours) : m_neighbours(neighbours) {}

CMember::~CMember()
{
    // An answer that never comes must not stall the one-at-a-time picture fetch.
    if (infoPending() && m_neighbours.place.PictureFetchFlag() == 0 && m_neighbours.place.ImagesAutoLoad())
        m_neighbours.place.RequestNextPicture();
    if (uintptr_t window = userData()) {
        // Cleared before the window is destroyed, so that a call back into the member meanwhile
        // finds no main window rather than one being torn down.
        setUserData(0);
        m_neighbours.windows.Destroy(window);
    }
    // The duplicate has a handle of its own and goes separately; without one this does nothing.
    DestroyWindow();
    if (m_redrawStage)
        m_neighbours.notices.PeopleRedrawStage();
}

bool CMember::LocalUserSitsInAuditoriumRow() const
{
    // The cast gives null when there is no local member, and the answer is then false. It is also
    // false for the local user's own object.
    auto* self = dynamic_cast<const CMember*>(localMember());
    return self && self != this && m_neighbours.place.IsAuditoriumPlace() && self->IsInAuditoriumRow();
}

// ---- where the member is ----

ZxGroup* CMember::RoomContainer() const
{
    ZxPlace* where = place();
    return where ? where->list0() : nullptr;
}

ZxGroup* CMember::ParentGroup() const
{
    return parentIsGroup() ? parent() : nullptr;
}

bool CMember::IsInRoom() const
{
    // Goes by isWithin rather than by comparing parent() with the room. The direct comparison is
    // what arrived() uses to tell a group from the room itself.
    ZxGroup* room = RoomContainer();
    return room && parent() && isWithin(room);
}

bool CMember::IsTourOrGameGuest() const
{
    // Guest and owner make the same group test and differ only in ownsParent(), so both can be
    // false but not both true.
    ZxGroup* group = ParentGroup();
    return group && m_neighbours.groups.IsTourOrGame(*group) && !ownsParent();
}

bool CMember::IsTourOrGameOwner() const
{
    ZxGroup* group = ParentGroup();
    return group && ownsParent() && m_neighbours.groups.IsTourOrGame(*group);
}

bool CMember::IsInAuditoriumRow() const
{
    // Reads the parent's type directly and does not depend on parentIsGroup(), which is why
    // CreateMainWindow asks both.
    return parent() && parent()->type() == kZxRowGroup;
}

uintptr_t CMember::GetWindow() const
{
    ZxGroup* group = ParentGroup();
    // The handle in m_duplicate can outlast its window, hence the IsAlive test; a dead duplicate
    // falls back to the main window.
    if (group && m_neighbours.groups.IsGameWindowShown(*group) && m_duplicate &&
        m_neighbours.windows.IsAlive(m_duplicate))
        return m_duplicate;
    return userData();
}

void CMember::PlaceAndShow()
{
    if (uintptr_t window = userData())
        m_neighbours.windows.PlaceAtLocator(window, 1);
}

// ---- entering, leaving, moving ----

void CMember::CreateMainWindow()
{
    // Null for a member standing directly in the room; a member of a group or a row gets that
    // group as the window's owner.
    ZxGroup* windowOwner = IsInAuditoriumRow() || parentIsGroup() ? parent() : nullptr;
    uintptr_t window = m_neighbours.windows.CreateMain(*this, windowOwner);
    // With no window the application pointer stays unset, and the handlers skip their window work.
    if (!window)
        return;
    // Stored before the window is shown, so that GetWindow can already answer with it during
    // ShowInRoom.
    setUserData(window);
    m_neighbours.windows.ShowInRoom(window, 1);
}

void CMember::arrived()
{
    // The entry notice goes out before the member has a list entry or a window. In the picture
    // step further down, requestInfo stands last in the condition, so it is sent only when
    // everything else holds, and the flag drops to 0 only if it really was sent.
    if (IsInRoom())
        m_neighbours.automation.NotifyEnterRoom(*this, 1);
    m_neighbours.notices.PeopleAdd(*this);
    CreateMainWindow();
    // Only an arrival straight into the local user's own group counts as joining; the room
    // container is ruled out because it can be the local user's place as well.
    if (parent() && parent() != RoomContainer() && parent() == m_neighbours.place.GetMyPlace())
        m_neighbours.automation.NotifyJoinGroup(*this, *parent());
    // A picture the server holds and this client has not fetched yet.
    if (m_neighbours.place.PictureFetchFlag() == 1 && info()->picturePresent() && !info()->pictureData() &&
        m_neighbours.place.ImagesAutoLoad() && requestInfo(1) == kZxSent)
        m_neighbours.place.SetPictureFetchFlag(0);
    // Has to follow CreateMainWindow, which supplies the window to mark.
    if (!flags().canWhisper() && userData())
        m_neighbours.windows.SetMuted(userData(), true);
}

void CMember::leaving(const std::string& /*reason*/)
{
    // Known only while the member is in the tree; the stage is redrawn once the member is gone.
    m_redrawStage = LocalUserSitsInAuditoriumRow();
    // Only hidden here; the destructor destroys it.
    if (uintptr_t window = userData())
        m_neighbours.windows.ShowInRoom(window, 0);
    bool inRow = IsInAuditoriumRow();
    // The seat left behind is the locator's number: number 3 frees seat 3, while any other kind of
    // locator passes -1.
    if (inRow)
        m_neighbours.windows.AddEmptySeat(*parent(), locator().kind() == ZxLocator::Number ? locator().number() : -1);
    m_neighbours.notices.PeopleRemove(*this);
    ZxGroup* group = ParentGroup();
    // Leaving from the local user's group is reported as leaving the group only; the return keeps
    // the room notice from following it.
    if (group && group == m_neighbours.place.GetMyPlace()) {
        m_neighbours.automation.NotifyLeaveGroup(*this, *group);
        return;
    }
    // A member of a row that is not the local user's own group causes neither notice.
    if (!inRow)
        m_neighbours.automation.NotifyLeaveRoom(*this);
}

void CMember::moved(ZxGroup* oldParent, const ZxLocator& oldLocator, uint32_t /*tag*/)
{
    m_neighbours.notices.PeopleRefresh(*this);
    if (!IsInRoom() && !IsInAuditoriumRow()) {
        if (uintptr_t window = userData())
            m_neighbours.windows.HideAndReady(window);
    } else {
        ZxElement* mine = m_neighbours.place.GetMyPlace();
        // Only the local user's own row gets its empty seat back. A change of seat within that row
        // frees the old one too, since the old parent is then the row itself.
        if (oldParent && oldParent->type() == kZxRowGroup && oldParent == mine)
            m_neighbours.windows.AddEmptySeat(*oldParent,
                                              oldLocator.kind() == ZxLocator::Number ? oldLocator.number() : -1);
        if (uintptr_t window = userData())
            m_neighbours.windows.ShowInRoom(window, 1);
    }
    ZxElement* mine = m_neighbours.place.GetMyPlace();
    ZxPlace* where = place();
    // Group notices matter only while the local user is in a real group, not in either of the
    // place's two containers, and only if the parent changed. With the local user in group A, a
    // move from A to the room is a leave, from the room to A a join, and from B to C neither.
    if (!mine || !where || mine == where->list0() || mine == where->list1() || oldParent == parent())
        return;
    if (oldParent == mine)
        m_neighbours.automation.NotifyLeaveGroup(*this, *oldParent);
    else if (parent() == mine)
        m_neighbours.automation.NotifyJoinGroup(*this, *parent());
}

// ---- details and changes ----

void CMember::detailsArrived(const TmblBuffer* /*newData*/, const TmblBuffer* /*oldData*/, uint16_t /*kind*/)
{
    // The place's buffer factory makes every picture a CPictureAttr.
    auto* picture = dynamic_cast<CPictureAttr*>(const_cast<TmblBuffer*>(info()->pictureData()));
    // The picture is null when the details hold none. For the local user the bytes stay and
    // decoding happens once; for others they are released after decoding.
    if (picture && localMember() == this) {
        // The own face's bytes are sent again whenever the local user signs on.
        if (!picture->GetPicture())
            picture->Decode();
    } else if (picture) {
        picture->DecodeAndReleaseBytes();
    }
    // Takes the window in view, so a duplicate on a game board is repainted instead of the main
    // avatar.
    if (uintptr_t window = GetWindow()) {
        m_neighbours.windows.Repaint(window);
        if (picture)
            m_neighbours.automation.NotifyFace(*this);
        m_neighbours.notices.RefreshIdentityWindow(*this);
    }
    // Runs even when no picture came, otherwise one empty answer would end the chain.
    if (m_neighbours.place.PictureFetchFlag() == 0 && m_neighbours.place.ImagesAutoLoad())
        m_neighbours.place.RequestNextPicture();
}

void CMember::attributeChanged(const ZxAttribute& /*attribute*/)
{
    if (uintptr_t window = userData())
        m_neighbours.windows.Repaint(window);
}

void CMember::attributeRemoved(const ZxAttribute& /*attribute*/)
{
    if (uintptr_t window = userData())
        m_neighbours.windows.Repaint(window);
}

void CMember::joinedTo(ZxElement* /*target*/)
{
    if (uintptr_t window = GetWindow())
        m_neighbours.windows.SetIndicator(window, true);
}

void CMember::left()
{
    if (uintptr_t window = GetWindow())
        m_neighbours.windows.SetIndicator(window, false);
}

void CMember::pictureChanged(const TmblBuffer* /*oldData*/)
{
    // The answer comes back through detailsArrived, which decodes the new picture and repaints
    // again.
    if (m_neighbours.place.ImagesAutoLoad())
        requestInfo(1);
    if (uintptr_t window = GetWindow())
        m_neighbours.windows.Repaint(window);
}

void CMember::identityChanged()
{
    if (uintptr_t window = userData())
        m_neighbours.windows.Repaint(window);
    m_neighbours.notices.PeopleRedraw();
    m_neighbours.automation.NotifyIdentity(*this);
}

void CMember::flagsChanged(const ZxMemberFlags& /*oldFlags*/)
{
    if (uintptr_t window = userData(); window && !flags().canWhisper())
        m_neighbours.windows.SetMuted(window, true);
}

void CMember::valueChanged(uint16_t code)
{
    if (code == 4)
        m_neighbours.chat.PostBox("Super User Error",
                                  "You are not authorized to perform this operation in this community.");
    else
        m_neighbours.chat.PostBox("Internal error", "");
}

// ---- groups ----

void CMember::groupCreated(uint16_t /*value*/)
{
    ZxGroup* group = ParentGroup();
    // The order counts: the group's window is created even if this member has no main window, and
    // only the steps after it are skipped.
    if (!group || !m_neighbours.groups.CreateWindow(*group) || !userData())
        return;
    PlaceAndShow();
    // Asks for the group's own picture, apart from the members' fetch chain, whose flag is left
    // alone.
    if (group->info()->picturePresent() && !group->info()->pictureData() && m_neighbours.place.ImagesAutoLoad())
        group->requestInfo(1);
    m_neighbours.automation.NotifyStartGroup(*this, *group);
    m_neighbours.notices.PeopleGroupFounded(*this);
}

void CMember::paired(ZxMember* partner, const ZxLocator& /*oldLocator*/, uint16_t /*value*/)
{
    ZxGroup* group = ParentGroup();
    // The group's window has to exist before the two avatars are placed in it.
    if (!group || !partner || !m_neighbours.groups.CreateWindow(*group) || !userData())
        return;
    PlaceAndShow();
    if (auto* other = dynamic_cast<CMember*>(partner))
        other->PlaceAndShow();
    // The pair is a group founded in the room: its row takes the place of the two members' rows,
    // which leave the room's list with the refreshes below.
    m_neighbours.notices.PeopleGroupFounded(*this);
    m_neighbours.notices.PeopleRefresh(*this);
    m_neighbours.notices.PeopleRefresh(*partner);
    // A pair of two other people ends here, with windows and list updated but no conversation
    // page.
    ZxMember* self = localMember();
    if (partner == self) {
        // Someone else paired with the local user. If that person is ignored, or AntiPair() is
        // set, the local user asks to be moved out again and neither page nor notice follows.
        if (m_neighbours.place.IsIgnored(id(), name()) || m_neighbours.place.AntiPair()) {
            if (auto* mine = dynamic_cast<CMember*>(self))
                mine->RequestReposition();
            return;
        }
        m_neighbours.chat.OpenConversationPage(*group, m_neighbours.place.GetMemberName(*this));
        m_neighbours.automation.NotifyStart1on1(*this, *group);
    } else if (this == self) {
        // In both branches the page is named after the other person, so here it is the partner.
        // The ignore tests are not made when the local user is the pair's first member.
        m_neighbours.chat.OpenConversationPage(*group, m_neighbours.place.GetMemberName(*partner));
        m_neighbours.automation.NotifyStart1on1(*this, *group);
    }
}
