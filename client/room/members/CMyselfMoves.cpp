// The local member's own moves, and the requests that make a group around it.

#include "client/room/files/CPictureAttr.h"
#include "client/room/members/CMyself.h"
#include "client/room/members/IMemberChat.h"
#include "client/room/members/IMemberGroups.h"
#include "client/room/members/IMemberAutomationNotices.h"
#include "client/room/members/IMemberNotices.h"
#include "client/room/members/IMemberPlace.h"
#include "client/room/members/IMemberWindows.h"
#include "client/room/members/SpeakingRows.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxPlace.h"

#include <utility>

namespace {

// The room container's attribute that lists the rows allowed to speak, each id between blanks.
constexpr uint16_t kSpeakingRowsAttribute = 22;

int seatOf(const ZxLocator& locator)
{
    return locator.kind() == ZxLocator::Number ? locator.number() : -1;
}

} // namespace

bool CMyself::InRoomSubtree(const ZxGroup* container) const
{
    ZxGroup* room = RoomContainer();
    return container && room && (container == room || container->parent() == room);
}

void CMyself::moved(ZxGroup* oldParent, const ZxLocator& oldLocator, uint32_t /*tag*/)
{
    auto& n = Neighbours();
    ZxGroup* room = RoomContainer();
    ZxPlace* where = place();
    ZxGroup* list1 = where ? where->list1() : nullptr;
    ZxGroup* now = parent();
    const bool auditorium = n.place.IsAuditoriumPlace();
    if (auditorium)
        n.notices.RefreshSeatMap();

    if (now == oldParent) {
        if (IsInAuditoriumRow()) {
            n.windows.AddEmptySeat(*now, seatOf(oldLocator));
            PlaceAndShow();
        }
        if (oldParent && (oldParent == room || oldParent->parent() == room))
            PlaceAndShow();
        n.notices.SetStatusState(1);
        if (now && now == room)
            n.automation.NotifyMove(locator().firstCoordinate(), locator().secondCoordinate());
        if (now && now->isGroup() && n.groups.IsGame(*now))
            n.automation.NotifyJoinGroup(*this, *now);
        n.notices.PeopleRefresh(*this);
    } else if (!InRoomSubtree(oldParent)) {
        if (oldParent && oldParent != list1)
            LeaveGroup(*oldParent);
        if (!InRoomSubtree(now)) {
            n.notices.SetStatusState(1);
        } else {
            uintptr_t window = now != room && now->userData() ? now->userData() : MainWindow();
            if (window)
                n.windows.PlaceAtLocator(window, 1);
            n.automation.NotifyEnterRoom(*this, 1);
            if (auditorium && room)
                n.chat.OpenStagePage(*room);
        }
        MovedTail(oldParent);
    } else {
        if (oldParent->isGroup())
            LeaveGroup(*oldParent);
        if (now && now == list1) {
            // The move asked for is carried out: the status picture leaves its waiting state for
            // observing, which is what lets Enter Room bring the member back.
            if (MainWindow())
                n.windows.ShowInRoom(MainWindow(), 0);
            n.notices.SetStatusState(1);
            n.automation.NotifyLeaveRoom(*this);
        } else {
            PlaceAndShow();
            n.notices.SetStatusState(1);
        }
        if (auditorium && now && list1 && (now == list1 || now->parent() == list1))
            n.chat.CloseMemberPage(oldParent->isGroup() && oldParent->parent() ? *oldParent->parent() : *oldParent);
        MovedTail(oldParent);
    }

    if (now && now == room && locator().kind() == ZxLocator::Pair)
        n.place.SaveMyselfPosition(locator().firstCoordinate(), locator().secondCoordinate());
}

void CMyself::MovedTail(ZxGroup* oldParent)
{
    auto& n = Neighbours();
    if (ZxGroup* group = ParentGroup()) {
        if (n.groups.IsGame(*group)) {
            n.chat.OpenGamePage(*group);
            n.automation.NotifyJoinGroup(*this, *group);
        } else if (n.groups.IsTourOrGame(*group)) {
            n.chat.OpenTourPage(*group);
            n.notices.ShowTip(2);
            n.automation.NotifyJoinGroup(*this, *group);
        }
    }
    if (IsInAuditoriumRow()) {
        n.chat.OpenRowPage(*parent());
        n.groups.CreateWindow(*parent());
        PlaceAndShow();
    }
    n.notices.PeopleRefresh(*this);
    UpdateSpeakingRight(oldParent);
}

void CMyself::UpdateSpeakingRight(ZxGroup* oldParent)
{
    const bool wasInRow = oldParent && oldParent->type() == kZxRowGroup;
    const bool inRow = IsInAuditoriumRow();
    if (!(wasInRow || inRow) || (m_maySpeak && m_hostId))
        return;
    if (!inRow) {
        SetSpeaker(0, 0);
        return;
    }
    ZxGroup* room = RoomContainer();
    const ZxAttribute* rows = room ? room->info()->findAttribute(kSpeakingRowsAttribute) : nullptr;
    if (!rows)
        return;
    if (!SpeakingRowsName(rows->text, parent()->id()))
        SetSpeaker(0, 0);
    else if (!m_maySpeak)
        SetSpeaker(1, 0);
}

// ---- requests that make a group around the local member ----

ZxLocator CMyself::GroupPosition()
{
    if (locator().kind() == ZxLocator::Pair)
        return locator();
    return GetDefaultPosition();
}

uint32_t CMyself::StartGame()
{
    auto& n = Neighbours();
    if (!n.place.ChooseAndStartGame())
        return 0;
    ZxGroupInfo info;
    if (!n.place.StartGameFromDetails(info))
        return 0;
    n.notices.SetStatusState(0);
    const ZxLocator position = GroupPosition();
    return createGroup(info, kZxGameGroup, RoomContainer(), position, kOwnRequestTag);
}

uint32_t CMyself::GuideTour(int style, const std::string& name, const std::string& picturePath)
{
    auto& n = Neighbours();
    std::unique_ptr<CPictureAttr> picture;
    std::string path = picturePath.empty() ? n.place.TourPictureSetting(style) : picturePath;
    if (!path.empty()) {
        path = n.place.ResolvePath(path);
        picture = CPictureAttr::FromFile(path);
        if (!picture)
            n.chat.ShowBox("Unable to display the tour. File " + path + " corrupted or not found.");
    }
    return GuideTour(style, name, std::move(picture));
}

uint32_t CMyself::GuideTour(int style, const std::string& name, std::unique_ptr<CPictureAttr> picture)
{
    auto& n = Neighbours();
    ZxGroupInfo info;
    info.setName(name);
    info.setSeatCount(static_cast<uint16_t>(style));
    if (picture)
        info.setPicture(picture.release());
    n.notices.SetStatusState(0);
    info.setDissolveWhenOwnerLeaves(true);
    const ZxLocator position = GroupPosition();
    return createGroup(info, kZxTourGroup, RoomContainer(), position, kOwnRequestTag);
}
