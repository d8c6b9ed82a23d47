/*
 * Adjusts a popup of the chat window's menu bar each time it opens, according to the answers of
 * the menu state. Adapt is the entry: it names the member commands, removes and renames fixed
 * items, then offers the role items and rebuilds the avatar items. The same menu handles come back
 * on later openings, so the helpers check whether an item is present before they change it, and
 * the avatar items are removed before they are appended again. Items are found by command, while
 * the popups themselves are mostly told apart by their index.
 */
#include "client/room/chatwnd/ChatMenuAdapter.h"

#include "client/core/commands/CommandIds.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/settings/IAppState.h"
#include "client/room/avatars/OwnCommandTexts.h"
#include "client/room/chatwnd/IChatMenuState.h"
#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

// The base member type that may broadcast beside the stage staff.
constexpr uint32_t kBroadcasterType = 0x110;

// GetMenuState answers -1 for a command the menu does not hold.
bool Holds(win::HMENU popup, win::UINT id)
{
    return win::GetMenuState(popup, id, win::MF_BYCOMMAND) != win::UINT(-1);
}

// Renames an item the popup holds; the item comes out enabled unless greyed is asked for.
void Rename(win::HMENU popup, win::UINT id, const char* text, bool greyed = false)
{
    if (Holds(popup, id))
        win::ModifyMenu(popup, id, win::MF_BYCOMMAND | win::MF_STRING | (greyed ? win::MF_GRAYED : 0u), id,
                        text);
}

void Remove(win::HMENU popup, win::UINT id)
{
    if (Holds(popup, id))
        win::DeleteMenu(popup, id, win::MF_BYCOMMAND);
}

// Appends the item when wanted and absent, removes it when unwanted and present, so that opening
// the popup again never doubles it.
void Offer(win::HMENU popup, win::UINT id, const char* text, bool wanted)
{
    if (!wanted)
        Remove(popup, id);
    else if (!Holds(popup, id))
        win::AppendMenu(popup, win::MF_STRING, id, text);
}

void RemoveSeparators(win::HMENU popup)
{
    // Runs from the last item to the first, because a deletion moves the later items down one
    // position.
    for (int i = win::GetMenuItemCount(popup) - 1; i >= 0; --i) {
        const win::UINT state = win::GetMenuState(popup, win::UINT(i), win::MF_BYPOSITION);
        // For an item with a submenu the state's high byte is the submenu's item count, so a
        // submenu of 8 items would look like a separator; the popup flag rules that out. The -1 of
        // a failed query has every bit set and is excluded first.
        if (state != win::UINT(-1) && (state & win::MF_SEPARATOR) && !(state & win::MF_POPUP))
            win::DeleteMenu(popup, win::UINT(i), win::MF_BYPOSITION);
    }
}

} // namespace

void ChatMenuAdapter::Adapt(win::HMENU popup, win::UINT index, bool systemMenu)
{
    if (!popup || systemMenu)
        return;
    if (m_app.IsRunning())
        NameMemberCommands(popup);
    if (index == kFilePopup) {
        Remove(popup, kCmdBackToKwo);
        Remove(popup, kCmdReturnToKwo);
        if (m_state.IsEmbeddedBrowser())
            Remove(popup, kCmdQuit);
    }
    Rename(popup, kCmdLayoutKwoClassic, "T&ext Only");
    OfferRoleItems(popup, index);
    // The favourites popup is recognised by its first item, not by its index, which differs
    // between place types.
    if (win::GetMenuItemID(popup, 0) == kCmdAddToFavorites) {
        m_state.DestroyPlacesWindow();
        m_state.FillFavouritesMenu(popup);
    }
    if (index == kAvatarsPopup)
        RebuildAvatarItems(popup);
}

void ChatMenuAdapter::NameMemberCommands(win::HMENU popup)
{
    const bool auditorium = m_state.IsAuditoriumPlace();
    const bool inRoom = m_state.IsInRoom();
    Rename(popup, kCmdEnterChatRoom, EnterRoomText(auditorium, inRoom));

    const std::optional<GroupKind> group = m_state.GetParentGroupKind();
    // Without a group this is false, and the state is not asked who leads it.
    const bool leads = group && m_state.LeadsParentGroup();
    Rename(popup, kCmdStartGame, StartGameText(group == GroupKind::GameTable, leads));

    // The order matters: a tour's leader must be matched before the general branch, which would
    // offer "Leave Tour". A one-on-one group falls through to the last branch and stays enabled
    // there, since greying needs no group, an auditorium and a member in the room together.
    if (group == GroupKind::Row)
        Rename(popup, kCmdGuideTour, "&Leave Row");
    else if (group == GroupKind::GameTable)
        Rename(popup, kCmdGuideTour, "&Guide a Tour", /*greyed=*/true);
    else if (group == GroupKind::Tour && leads)
        Rename(popup, kCmdGuideTour, "&End Tour");
    else if (group && group != GroupKind::OneOnOne)
        Rename(popup, kCmdGuideTour, "&Leave Tour");
    else
        Rename(popup, kCmdGuideTour, "&Guide a Tour", /*greyed=*/!group && auditorium && inRoom);
}

void ChatMenuAdapter::OfferRoleItems(win::HMENU popup, win::UINT index)
{
    const bool auditorium = m_state.IsAuditoriumPlace();
    const uint32_t type = m_state.GetBaseMemberType();
    // Stage staff pass both tests and get all the items; a broadcaster gets Broadcast alone, and a
    // host gets the event items without it.
    const bool broadcaster = type == kBroadcasterType || type == kStageStaffMemberType;
    const bool eventStaff = type == kHostMemberType || type == kStageStaffMemberType;
    // The Tools popup stands at 5 in an auditorium and at 6 elsewhere, so the index has to be
    // chosen by place type before comparing.
    if (index == (auditorium ? kAuditoriumToolsPopup : kToolsPopup)) {
        Offer(popup, kCmdBroadcast, "&Broadcast", broadcaster);
        Offer(popup, kCmdEventManagement, "&Event Management", eventStaff);
    }
    if (auditorium && index == kAuditoriumPopup) {
        Offer(popup, kCmdEventInviteeSelection, "&Event Invitee Selection", eventStaff);
        Offer(popup, kCmdSlideShow, "&Slide Show", eventStaff);
        Offer(popup, kCmdUnInviteGuests, "&UnInvite all Guests", eventStaff);
    }
}

void ChatMenuAdapter::RebuildAvatarItems(win::HMENU popup)
{
    // Everything appended below is cleared first, separators included, so a second opening does
    // not double it and a member who has left the room loses the items.
    RemoveSeparators(popup);
    for (win::UINT id : {kCmdFlipHorizontally, kCmdFlipVertically, kCmdFaceNormal, kCmdFaceHappy,
                         kCmdAvatarsMenuAngry, kCmdAvatarsMenuSad})
        Remove(popup, id);
    // A member in a row counts as present here, although its parent is the row and not the room
    // container.
    if (!m_state.IsInRoom() && m_state.GetParentGroupKind() != GroupKind::Row)
        return;
    win::AppendMenu(popup, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(popup, win::MF_STRING, kCmdFlipHorizontally, "Flip Horizontally");
    win::AppendMenu(popup, win::MF_STRING, kCmdFlipVertically, "Flip Vertically");

    // A member who set only the normal face has no other moods to choose from.
    const bool normalEmpty = m_state.GetMoodPicture(1).empty();
    const bool happy = !m_state.GetMoodPicture(2).empty();
    const bool angry = !m_state.GetMoodPicture(3).empty();
    const bool sad = !m_state.GetMoodPicture(4).empty();
    if (!(normalEmpty || happy || angry || sad) || m_state.UsesAvatarService())
        return;
    win::AppendMenu(popup, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(popup, win::MF_STRING, kCmdFaceNormal, "Normal");
    // An empty normal picture brings in all the moods. With a normal and a happy picture set, only
    // Normal and Happy appear.
    if (happy || normalEmpty)
        win::AppendMenu(popup, win::MF_STRING, kCmdFaceHappy, "Happy");
    if (angry || normalEmpty)
        win::AppendMenu(popup, win::MF_STRING, kCmdAvatarsMenuAngry, "Angry");
    if (sad || normalEmpty)
        win::AppendMenu(popup, win::MF_STRING, kCmdAvatarsMenuSad, "Sad");

    constexpr win::UINT kMoodItems[] = {kCmdFaceNormal, kCmdFaceHappy, kCmdAvatarsMenuAngry,
                                        kCmdAvatarsMenuSad};
    // Moods count from 1 and the array from 0, so mood 3 checks Angry at index 2; a mood outside 1
    // to 4 checks nothing.
    const int mood = m_state.GetCurrentMood();
    if (mood >= 1 && mood <= 4)
        win::CheckMenuItem(popup, kMoodItems[mood - 1], win::MF_BYCOMMAND | win::MF_CHECKED);
}
