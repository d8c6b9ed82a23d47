/*
 * Adds what only the local user's own member does: receiving messages and alerts, opening and
 * closing group pages, and being removed from a group or the room. Its main window is made in the
 * constructor, so arrival does not create one but runs the shared moved() handling. Founding a
 * group first runs the base class's steps and then opens the page. Removal from a group goes
 * through LeaveGroup, which undoes pages, game and indicator, before the user is told.
 */
#include "client/room/members/CMyself.h"

#include "client/core/services/IChatLines.h"
#include "client/room/members/IMemberChat.h"
#include "client/room/members/IMemberGroups.h"
#include "client/room/members/IMemberAutomationNotices.h"
#include "client/room/members/IMemberNotices.h"
#include "client/room/members/IMemberPlace.h"
#include "client/room/members/IMemberWindows.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLineKinds.h"
#include "lib/zx/place/ZxPlace.h"

CMyself::CMyself(const MemberNeighbours& neighbours) : CMember(neighbours)
{
    // The window is there before the member enters a place; the base destructor destroys it.
    if (uintptr_t window = neighbours.windows.CreateOwn(*this))
        setUserData(window);
}

CMyself::~CMyself() = default;

void CMyself::arrived()
{
    ZxGroup* room = RoomContainer();
    // The room is passed as the old parent, so a direct entry into the room counts as no change of
    // parent, and moved() refreshes and shows without any group notice.
    moved(room, locator(), 1);
    if (!flags().canWhisper() && MainWindow())
        Neighbours().windows.SetMuted(MainWindow(), true);
}

void CMyself::CreateWindow(win::HWND parent)
{
    DestroyWindow();
    // The handle is private to the base class, hence the setter; the earlier duplicate is ended
    // first, as in the base version.
    SetDuplicate(Neighbours().windows.CreateDuplicate(*this, parent, false));
}

void CMyself::joinedTo(ZxElement* /*target*/) {}

void CMyself::left() {}

void CMyself::SetSpeaker(int maySpeak, uint32_t hostId)
{
    m_maySpeak = maySpeak;
    m_hostId = hostId;
    if (maySpeak)
        Neighbours().chat.PostInfoBox("The host is inviting you to speak to the auditorium.");
}

bool CMyself::IsSavedPositionPending() const
{
    return MainWindow() && Neighbours().windows.IsSavedPositionPending(MainWindow());
}

void CMyself::SetSavedPositionPending(bool pending)
{
    if (MainWindow())
        Neighbours().windows.SetSavedPositionPending(MainWindow(), pending);
}

// ---- messages and alerts ----

void CMyself::said(ZxMember* sender, uint16_t kind, const std::string& text, const TmblBuffer& data)
{
    // Other kinds of line are dropped. Chat lines are shown and reported; data lines go to
    // automation alone.
    if (!sender || (kind != kZxDataLineKind && kind != kZxChatLineKind))
        return;
    const std::string name = Neighbours().place.GetMemberName(*sender);
    if (kind == kZxChatLineKind) {
        Neighbours().lines.ShowChatLine(id(), *sender, text);
        Neighbours().automation.NotifySay(sender->id(), name, text, data, 4);
    } else {
        Neighbours().automation.NotifySend(sender->id(), name, text, data, 4);
    }
}

void CMyself::alerted(ZxMember* sender)
{
    if (!sender)
        return;
    const std::string name = Neighbours().place.GetMemberName(*sender);
    // An ignored sender causes no beep, no status text and no notice.
    if (Neighbours().place.IsIgnored(sender->id(), name))
        return;
    Neighbours().chat.Beep();
    Neighbours().lines.SetStatusText(name + " alerted me", false);
    Neighbours().automation.NotifyAlert(sender->id(), name);
}

// ---- groups ----

void CMyself::groupCreated(uint16_t value)
{
    // The base creates the group's window and sends the start notice, so both come before the page
    // opens.
    CMember::groupCreated(value);
    ZxGroup* group = ParentGroup();
    if (!group)
        return;
    const bool game = Neighbours().groups.IsGame(*group);
    if (game)
        Neighbours().chat.OpenGamePage(*group);
    else
        Neighbours().chat.OpenTourPage(*group);
    Neighbours().windows.SetDraggable(*group);
    Neighbours().notices.SetStatusState(1);
    // Not a game but a tour or game leaves only the tour, so the tip is for tours.
    if (!game && Neighbours().groups.IsTourOrGame(*group))
        Neighbours().notices.ShowTip(2);
}

void CMyself::LeaveGroup(ZxGroup& group)
{
    auto& n = Neighbours();
    n.chat.CloseMemberPage(group);
    // Determined once, before the game is released, and used again at the end.
    const bool tourOrGame = n.groups.IsTourOrGame(group);
    if (tourOrGame) {
        n.automation.NotifyLeaveGroup(*this, group);
        if (n.groups.IsGame(group)) {
            n.groups.ReleaseGameWindow(group);
            n.place.ReleaseGame(group);
        }
    } else if (n.groups.IsOneOnOne(group)) {
        n.automation.NotifyBreak1on1(group);
    }
    // The selected page is asked for after this group's page was closed, so the answer is the page
    // selected by then. The indicator is cleared whichever type it is.
    if (MainWindow() && n.windows.HasIndicator(MainWindow())) {
        // Instant-message pages keep their own typing notice.
        if (n.chat.GetSelectedPageType() != 4)
            leaveGroup();
        n.windows.SetIndicator(MainWindow(), false);
    }
    if (!tourOrGame) {
        if (group.type() == kZxRowGroup && n.place.ShowMyRow())
            n.windows.ShowRow(group, 0);
    } else {
        n.place.DropGameView();
    }
}

namespace {

// The word the ejection box names the group by.
const char* groupWord(IMemberGroups& groups, const ZxGroup& group)
{
    // The game test has to come first: IsTourOrGame accepts games too and would call them tours.
    if (groups.IsGame(group))
        return "game";
    if (groups.IsTourOrGame(group))
        return "tour";
    return "group";
}

} // namespace

void CMyself::releasedFromGroup(ZxGroup* oldParent, const ZxLocator& /*oldLocator*/)
{
    auto& n = Neighbours();
    std::string word = "group";
    if (oldParent) {
        // The word is taken before LeaveGroup, which may release the game the group is judged by.
        word = groupWord(n.groups, *oldParent);
        LeaveGroup(*oldParent);
    }
    n.notices.PeopleRefresh(*this);
    // A new position is requested only if the user is still in the room after the removal.
    if (IsInRoom())
        RequestReposition();
    n.chat.PostInfoBox("You have been removed from the " + word + " due to inappropriate behavior, or at the " +
                       word + " leader's discretion.");
}

void CMyself::sentBack(ZxGroup* oldParent, const ZxLocator& oldLocator)
{
    auto& n = Neighbours();
    if (oldParent && oldParent->isGroup() && !oldParent->isPlace()) {
        n.notices.PeopleStateChanged(*oldParent);
        // A group left without an owner has its window hidden, if it has one.
        if (!oldParent->owner() && oldParent->userData())
            n.windows.ShowInRoom(oldParent->userData(), 0);
    }
    moved(oldParent, oldLocator, 1);
    // In an auditorium this is a normal end: the user is thanked and asks to enter the place's
    // second container. Elsewhere it is reported as a removal.
    if (n.place.IsAuditoriumPlace()) {
        n.chat.PostInfoBox("Thank you for joining us today.");
        if (ZxPlace* where = place())
            requestEnter(where->list1()->id(), 1);
    } else {
        n.chat.PostInfoBox("You have been removed from the room for actions that are inappropriate for this "
                           "Raruviz community. Upon reentering the room, please refrain from such actions.");
    }
}
