/*
 * Keeps a group's window, picture and notices in step with the place's member tree. The tree calls
 * arrived, moved, detailsArrived, leaving and dissolving, and these pass the change on to the
 * neighbours for windows, notices, automation and chat. The window's handle lives in the group's
 * user data from MakeWindow until the destructor. Pictures are fetched one at a time across groups
 * through the place's fetch flag: 1 lets a group send a request, 0 means the chain is running and
 * the next one follows an answer.
 */
#include "client/room/groups/CRoomGroup.h"

#include "client/core/place/MemberRoles.h"
#include "client/room/files/CPictureAttr.h"
#include "client/room/groups/IGroupChat.h"
#include "client/room/groups/IGroupAutomationNotices.h"
#include "client/room/groups/IGroupNotices.h"
#include "client/room/groups/IGroupPlace.h"
#include "client/room/groups/IGroupWindows.h"
#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxPlace.h"

namespace {

template <typename F> void ForEachChild(const ZxGroup& group, F f)
{
    for (TmblListIter it = group.children().first(); !it.atEnd(); it.next())
        f(*static_cast<ZxElement*>(it.item()));
}

} // namespace

CRoomGroup::CRoomGroup(const GroupNeighbours& neighbours) : m_neighbours(neighbours) {}

CRoomGroup::~CRoomGroup()
{
    IGroupPlace& place = m_neighbours.place;
    // The outstanding request dies with the group, so the one-at-a-time chain goes on here.
    if (infoPending() && place.PictureFetchFlag() == 0 && place.ImagesAutoLoad())
        place.RequestNextPicture();
    m_neighbours.chat.CloseMemberPage(*this);
    if (HasWindow()) {
        m_neighbours.windows.DetachMenuWindows(*this);
        m_neighbours.windows.ReparentOwnWindow(*this);
        m_neighbours.windows.Destroy(*this);
        // Cleared once the window is destroyed, so the group no longer carries a dead handle.
        setUserData(0);
    }
    ReleaseGameWindow();
}

void CRoomGroup::arrived()
{
    m_neighbours.notices.PeopleAdd(*this);
    m_neighbours.automation.NotifyEnterRoom(*this, 0);
    if (HoldsLocalMember()) {
        // The local user's own group came back into view: its window exists already.
        if (ZxPlace* root = place())
            moved(root->list0(), locator(), 1);
        // m_reshow works once: it is cleared below whether or not the window was shown.
        if (m_reshow && HasWindow() && place() && parent() == place()->list0())
            m_neighbours.windows.ShowInRoom(*this, 1);
        m_reshow = 0;
        return;
    }
    // Without a window no picture is requested and the children are not told of the arrival.
    if (!CreateWindow())
        return;
    RequestPictureIfMissing();
    ForEachChild(*this, [](ZxElement& child) { child.arrived(); });
}

void CRoomGroup::RequestPictureIfMissing()
{
    IGroupPlace& place = m_neighbours.place;
    // requestInfo stands last so that nothing is sent unless the other conditions hold, and the
    // flag drops to 0 only when the request really went out.
    if (place.PictureFetchFlag() == 1 && !info()->pictureData() && place.ImagesAutoLoad() &&
        requestInfo(1) == kZxSent)
        place.SetPictureFetchFlag(0);
}

void CRoomGroup::leaving(const std::string& reason)
{
    m_neighbours.notices.PeopleRemove(*this);
    m_neighbours.automation.NotifyLeaveRoom(*this);
    HideWindow(m_neighbours.place.ShowMyRow());
    ForEachChild(*this, [&](ZxElement& child) { child.leaving(reason); });
}

// A row is hidden only when the caller asks for it: leaving passes the place's ShowMyRow setting,
// dissolving passes true. Other groups are hidden either way.
void CRoomGroup::HideWindow(bool row)
{
    if (!HasWindow())
        return;
    if (!IsRow())
        m_neighbours.windows.ShowInRoom(*this, 0);
    else if (row)
        m_neighbours.windows.ShowRow(*this, 0);
}

void CRoomGroup::moved(ZxGroup* oldParent, const ZxLocator& /*oldLocator*/, uint32_t /*tag*/)
{
    IGroupWindows& windows = m_neighbours.windows;
    m_neighbours.notices.PeopleRefresh(*this);
    ZxPlace* root = place();
    // Now among the people outside the room. Only the local user's own group has its window put
    // away and its leaving announced; the rest of this method is for groups in the room.
    if (root && isWithin(root->list1())) {
        if (HoldsLocalMember()) {
            if (HasWindow()) {
                windows.PlaceAtLocator(*this, 0);
                windows.HideAndReady(*this);
            }
            m_neighbours.automation.NotifyLeaveRoom(*this);
        }
        return;
    }
    if (HasWindow())
        windows.MoveToLocator(*this);
    // Coming back from outside undoes that branch: the window is placed with 1 instead of 0 and
    // the entry is announced.
    if (root && oldParent == root->list1()) {
        if (HasWindow())
            windows.PlaceAtLocator(*this, 1);
        m_neighbours.automation.NotifyEnterRoom(*this, 1);
    }
    if (HasWindow())
        windows.DropMemberBalloons(*this);
    m_neighbours.notices.SetStatusState(1);
    // The leader carries the tour: its position is the one the local user comes back to.
    ZxMember* local = localMember();
    // Only a Pair locator is saved, as two coordinates are needed.
    if (local && local->parent() == this && local->ownsParent() && locator().kind() == ZxLocator::Pair)
        m_neighbours.place.SaveMyselfPosition(locator().firstCoordinate(), locator().secondCoordinate());
}

void CRoomGroup::detailsArrived(const TmblBuffer* /*newData*/, const TmblBuffer* /*oldData*/,
                                uint16_t /*kind*/)
{
    // Decoded before the repaint, so that the window can show the new picture.
    DecodedPicture();
    if (HasWindow())
        m_neighbours.windows.Repaint(*this);
    IGroupPlace& place = m_neighbours.place;
    if (place.PictureFetchFlag() == 0 && place.ImagesAutoLoad())
        place.RequestNextPicture();
}

// Gives null when no picture has arrived or the buffer is of another type. The const is cast away
// because decoding changes the buffer that info() hands out as read-only.
CPictureAttr* CRoomGroup::DecodedPicture()
{
    // The place's buffer factory makes every picture a CPictureAttr, and so does the local user's
    // own request.
    auto* picture = dynamic_cast<CPictureAttr*>(const_cast<TmblBuffer*>(info()->pictureData()));
    if (picture)
        picture->DecodeAndReleaseBytes();
    return picture;
}

void CRoomGroup::dissolving()
{
    if (IsTourOrGame())
        m_neighbours.automation.NotifyBreakGroup(*this);
    m_neighbours.notices.PeopleStateChanged(*this);
    HideWindow(true);
    m_neighbours.notices.SetStatusState(1);
    // What follows concerns only the local user, who loses the group they were in.
    if (!HoldsLocalMember())
        return;
    m_neighbours.place.RequestReposition();
    ZxPlace* root = place();
    ZxMember* local = localMember();
    // In an auditorium the local user of a tour or game is sent to list1, the people outside the
    // room, instead of staying on the stage.
    if (IsTourOrGame() && root && local && IsAuditoriumPlace(root))
        local->requestEnter(root->list1()->id(), kMoveTag);
}

int CRoomGroup::CreateWindow()
{
    // The place's two containers are the room itself and the people outside it: no window.
    if (isList0() || isList1())
        return 0;
    // A group of no kind of its own is sized as a one-on-one conversation: two avatars side by side.
    win::SIZE avatar = m_neighbours.place.CurrentAvatarSize();
    // An avatar of 100 by 120 gives a window of 202 by 122.
    return MakeWindow(GroupWindowKind::Group, {2 * avatar.cx + 2, avatar.cy + 2}, 2);
}

int CRoomGroup::MakeWindow(GroupWindowKind kind, win::SIZE size, int memberPictures)
{
    uintptr_t window = m_neighbours.windows.Create(*this, kind, size, memberPictures);
    if (!window)
        return 0;
    // Stored before ShowInRoom, which is given the group and not the handle. When Create fails,
    // the user data stays as it was and the caller gets 0.
    setUserData(window);
    m_neighbours.windows.ShowInRoom(*this, 1);
    return 1;
}

// Lets the game's window go without destroying it. Clearing the handle makes a second call
// harmless, as when the destructor follows an earlier release.
void CRoomGroup::ReleaseGameWindow()
{
    if (!m_gameWindow)
        return;
    m_neighbours.windows.RemoveFromWindowList(m_gameWindow);
    m_neighbours.windows.AdoptForeignWindow(m_gameWindow, 0);
    m_gameWindow = nullptr;
}

bool CRoomGroup::HoldsLocalMember() const
{
    const ZxMember* local = localMember();
    return local && contains(local);
}

bool CRoomGroup::IsAuditoriumStage() const
{
    return isList0() && IsAuditoriumPlace(place());
}
