#include "client/room/chatwnd/ChatMenuAdapter.h"

#include "client/core/place/MemberRoles.h"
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
    for (int i = win::GetMenuItemCount(popup) - 1; i >= 0; --i) {
        const win::UINT state = win::GetMenuState(popup, win::UINT(i), win::MF_BYPOSITION);
        if (state != win::UINT(-1) && (state & win::MF_SEPARATOR) && !(state & win::MF_POPUP))
            win::DeleteMenu(popup, win::UINT(i), win::MF_BYPOSITION);
    }
}

} // namespace

void ChatMenuAdapter::Adapt(win::HMENU popup, win::UINT index, bool systemMenu)
{
    if (!popup || systemMenu)
        return;
    if (m_state.IsRunning())
        NameMemberCommands(popup);
    if (index == kFilePopup) {
        Remove(popup, kBackToDirectory);
        Remove(popup, kReturnToDirectory);
        if (m_state.IsEmbeddedBrowser())
            Remove(popup, kQuit);
    }
    Rename(popup, kTextOnlyLayout, "T&ext Only");
    OfferRoleItems(popup, index);
    if (win::GetMenuItemID(popup, 0) == kAddToFavourites) {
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
    Rename(popup, kEnterRoom, EnterRoomText(auditorium, inRoom));

    const std::optional<GroupKind> group = m_state.GetParentGroupKind();
    const bool leads = group && m_state.LeadsParentGroup();
    Rename(popup, kStartGame, StartGameText(group == GroupKind::GameTable, leads));

    if (group == GroupKind::Row)
        Rename(popup, kGuideTour, "&Leave Row");
    else if (group == GroupKind::GameTable)
        Rename(popup, kGuideTour, "&Guide a Tour", /*greyed=*/true);
    else if (group == GroupKind::Tour && leads)
        Rename(popup, kGuideTour, "&End Tour");
    else if (group && group != GroupKind::OneOnOne)
        Rename(popup, kGuideTour, "&Leave Tour");
    else
        Rename(popup, kGuideTour, "&Guide a Tour", /*greyed=*/!group && auditorium && inRoom);
}

void ChatMenuAdapter::OfferRoleItems(win::HMENU popup, win::UINT index)
{
    const bool auditorium = m_state.IsAuditoriumPlace();
    const uint32_t type = m_state.GetBaseMemberType();
    const bool broadcaster = type == kBroadcasterType || type == kStageStaffMemberType;
    const bool eventStaff = type == kHostMemberType || type == kStageStaffMemberType;
    if (index == (auditorium ? kAuditoriumToolsPopup : kToolsPopup)) {
        Offer(popup, kBroadcast, "&Broadcast", broadcaster);
        Offer(popup, kEventManagement, "&Event Management", eventStaff);
    }
    if (auditorium && index == kAuditoriumPopup) {
        Offer(popup, kInviteeSelection, "&Event Invitee Selection", eventStaff);
        Offer(popup, kSlideShow, "&Slide Show", eventStaff);
        Offer(popup, kUninviteGuests, "&UnInvite all Guests", eventStaff);
    }
}

void ChatMenuAdapter::RebuildAvatarItems(win::HMENU popup)
{
    RemoveSeparators(popup);
    for (win::UINT id : {kFlipHorizontally, kFlipVertically, kMoodNormal, kMoodHappy, kMoodAngry, kMoodSad})
        Remove(popup, id);
    if (!m_state.IsInRoom() && m_state.GetParentGroupKind() != GroupKind::Row)
        return;
    win::AppendMenu(popup, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(popup, win::MF_STRING, kFlipHorizontally, "Flip Horizontally");
    win::AppendMenu(popup, win::MF_STRING, kFlipVertically, "Flip Vertically");

    // A member who set only the normal face has no other moods to choose from.
    const bool normalEmpty = m_state.GetMoodPicture(1).empty();
    const bool happy = !m_state.GetMoodPicture(2).empty();
    const bool angry = !m_state.GetMoodPicture(3).empty();
    const bool sad = !m_state.GetMoodPicture(4).empty();
    if (!(normalEmpty || happy || angry || sad) || m_state.UsesAvatarService())
        return;
    win::AppendMenu(popup, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(popup, win::MF_STRING, kMoodNormal, "Normal");
    if (happy || normalEmpty)
        win::AppendMenu(popup, win::MF_STRING, kMoodHappy, "Happy");
    if (angry || normalEmpty)
        win::AppendMenu(popup, win::MF_STRING, kMoodAngry, "Angry");
    if (sad || normalEmpty)
        win::AppendMenu(popup, win::MF_STRING, kMoodSad, "Sad");

    constexpr win::UINT kMoodItems[] = {kMoodNormal, kMoodHappy, kMoodAngry, kMoodSad};
    const int mood = m_state.GetCurrentMood();
    if (mood >= 1 && mood <= 4)
        win::CheckMenuItem(popup, kMoodItems[mood - 1], win::MF_BYCOMMAND | win::MF_CHECKED);
}
