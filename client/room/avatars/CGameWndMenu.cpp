// A game table's context menu and its commands: the game's details, joining at a seat (the one
// under the pointer or one of the sub-menu) or without one, leaving, ending or entering the room
// with the table; the double click joins.

#include "client/core/commands/CommandIds.h"
#include "client/core/games/CGameDetails.h"
#include "client/core/services/IModalState.h"
#include "client/room/avatars/AvatarMenuIds.h"
#include "client/room/avatars/CGameWnd.h"
#include "client/room/avatars/IAvatarActionSite.h"
#include "client/room/avatars/IAvatarCommandSite.h"
#include "client/room/avatars/LocalStanding.h"
#include "client/room/avatars/MenuItemEdits.h"
#include "client/room/members/CMember.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/occupants/PictureRequest.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/framework/CMenu.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr win::UINT kJoinGameText = 456;
constexpr win::UINT kSitHereText = 459;
constexpr win::UINT kSlotText = 460;

// What the local user may do with the table.
struct TableStanding
{
    LocalStanding me;
    bool atTable = false;
    bool owner = false;
    // The join item: joining, leaving, ending, or entering the room with the table.
    std::string joinText;
    // The owner outside the room may enter it even while it cannot act.
    bool enterRoom = false;
    bool joinAllowed = false;
};

// Works out the local user's relation to the table once for PrepareMenu and once more for
// OnCommand. The join text starts as the resource text for joining and is replaced only when the
// user is at this table: a plain player gets "&Leave Game", the owner "&End Game" inside the room
// and "&Enter Room" outside it.
TableStanding StandingAt(const ZxGroup& table, IOccupantSite& occupants)
{
    TableStanding t;
    t.me = LocalStandingOf(table, occupants);
    t.atTable = t.me.group == &table;
    t.owner = t.atTable && t.me.leads;
    t.joinText = ResourceText(kJoinGameText);
    if (t.atTable && !t.owner) {
        t.joinText = "&Leave Game";
    } else if (t.owner && t.me.inRoom) {
        t.joinText = "&End Game";
    } else if (t.owner) {
        t.joinText = "&Enter Room";
        t.enterRoom = true;
    }
    const bool ownsAnother = t.me.leads && !t.atTable;
    const bool playsElsewhere = t.me.InGame() && !t.atTable;
    // Both refusals apply only to someone who is not at this table: leading another group, or
    // playing at another table. Leaving, ending and entering are therefore never refused here.
    t.joinAllowed = !ownsAnother && !(t.joinText == ResourceText(kJoinGameText) && playsElsewhere);
    return t;
}

// Seats count from 1 and slots from 0, so seat 3 reads slots[2]. The seat must lie between 1 and
// the number of slots; seat 0 would index before the first slot, which is why PrepareMenu handles
// 0 before calling this.
std::string SeatName(const SeatSlots& slots, uint16_t seat)
{
    const std::string& name = slots[seat - 1]->GetName();
    if (!name.empty())
        return name;
    // The text's "%d" takes the number; the text is never used as a format of its own.
    std::string text = ResourceText(kSlotText);
    const size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(seat));
    return text;
}

void RemoveAllItems(win::CMenu& menu)
{
    // The items behind a deleted one move up, so position 0 stays valid until the menu is empty.
    while (menu.GetMenuItemCount() > 0)
        menu.DeleteMenu(0, win::MF_BYPOSITION);
}

} // namespace

// Adapts the menu in one of three ways: a table without a class id gets an empty menu, a joinable
// table with seat slots and a registered game gets the seat items, and any other gets a single
// join item at the top.
void CGameWnd::PrepareMenu(win::CMenu* menu, int screenX, int screenY)
{
    ZxGroup& table = Group();
    const std::optional<std::string_view> classId = TextAttribute(kClassIdAttribute);
    if (!classId) {
        RemoveAllItems(*menu);
        return;
    }
    const TableStanding t = StandingAt(table, occupants);
    if (t.owner && t.me.inRoom)
        SetItemText(*menu, kCmdGameDetails, "Set Game Details...");
    GreyItem(*menu, kCmdRetrievePicture, !PictureAwaitsFetch(element));

    const bool registered = sites.actions.IsGameRegistered(std::string(*classId));
    const SeatSlots* slots = Slots();
    const bool mayJoin = t.joinAllowed && t.me.canAct;
    if (t.joinText == ResourceText(kJoinGameText) && slots && !slots->empty() && registered) {
        win::POINT at{screenX, screenY};
        ScreenToClient(&at);
        // Kept in the member because the command arrives after the menu closes, when the pointer
        // has moved on; OnCommand reads it for kCmdJoinGameAtSeat.
        lastSeat = SeatAtPoint(at);
        if (lastSeat == 0) {
            SetItemText(*menu, kCmdJoinGameAtSeat, "Sit Here");
            GreyItem(*menu, kCmdJoinGameAtSeat, true);
        } else {
            SetItemText(*menu, kCmdJoinGameAtSeat,
                        ResourceText(kSitHereText) + "(" + SeatName(*slots, lastSeat) + ")");
            GreyItem(*menu, kCmdJoinGameAtSeat, !mayJoin || table.seatUsed(lastSeat));
        }
        win::CMenu* seats = menu->GetSubMenu(avatarmenu::kSeatMenuPosition);
        const uint16_t count = static_cast<uint16_t>(std::min<size_t>(slots->size(), kMaxSeatSlots));
        bool anyEnabled = false;
        // Without a sub-menu neither seat loop runs, so anyEnabled stays false and the entry at
        // the sub-menu's position is greyed below.
        for (uint16_t seat = 1; seat <= count && seats; ++seat) {
            // Seat 1 takes kCmdFirstSeat and seat 3 takes kCmdFirstSeat + 2; OnCommand turns the
            // id back into the seat number, so the two must change together.
            const win::UINT id = kCmdFirstSeat + seat - 1;
            const std::string& name = (*slots)[seat - 1]->GetName();
            if (!name.empty())
                SetItemText(*seats, id, name);
            const bool enabled = mayJoin && !table.seatUsed(seat);
            GreyItem(*seats, id, !enabled);
            anyEnabled = anyEnabled || enabled;
        }
        // Removes the items for seats the table lacks: with 4 slots, removal starts at
        // kCmdFirstSeat + 4, the fifth seat's item.
        for (win::UINT id = kCmdFirstSeat + count; id <= kCmdLastSeat && seats; ++id)
            RemoveItem(*seats, id);
        if (!anyEnabled)
            menu->EnableMenuItem(avatarmenu::kSeatMenuPosition, win::MF_BYPOSITION | win::MF_GRAYED);
        return;
    }
    // Deleted by position before the join item is inserted at 0, since the insertion moves every
    // later item down by one and the position would then name another item.
    menu->DeleteMenu(avatarmenu::kSeatMenuPosition, win::MF_BYPOSITION);
    RemoveItem(*menu, kCmdJoinGameAtSeat);
    menu->InsertMenu(0, win::MF_BYPOSITION | win::MF_STRING, kCmdJoinGame, t.joinText.c_str());
    // Entering the room stands in for canAct only; the game must still be registered and
    // joinAllowed must hold.
    GreyItem(*menu, kCmdJoinGame, !(t.joinAllowed && (t.me.canAct || t.enterRoom) && registered));
}

win::BOOL CGameWnd::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    if (destroyPending)
        return TRUE;
    ZxGroup& table = Group();
    const win::UINT id = win::LOWORD(wParam);
    // Worked out afresh, since the user's standing may have changed after the menu was prepared.
    const TableStanding t = StandingAt(table, occupants);
    if (id == kCmdGameDetails) {
        CGameDetails details;
        details.Name = sites.avatars.GetElementName(table);
        details.MaxParticipants = static_cast<int16_t>(table.seatCount());
        details.Info = std::string(TextAttribute(kInfoAttribute).value_or(""));
        details.Comment = std::string(TextAttribute(kCommentAttribute).value_or(""));
        const bool editable = t.owner;
        const win::HWND handle = m_hWnd;
        // Taken before the dialog: the table may go meanwhile and this window with it.
        IAvatarCommandSite& site = sites.commands;
        IModalState& modal = sites.modal;
        modal.SetModalState(1);
        const bool confirmed = site.RunGameDetails(details, editable);
        modal.SetModalState(0);
        // IsWindow comes first because it needs only the local handle, while destroyPending is
        // read from this object, which may have gone with its window during the dialog.
        if (confirmed && editable && win::IsWindow(handle) && !destroyPending) {
            ZxAttribute comment;
            comment.key = kCommentAttribute;
            comment.text = details.Comment;
            table.setAttribute(comment);
        }
        return TRUE;
    }
    // Stays 0 for kCmdJoinGame, a request without a chosen seat. The id kCmdFirstSeat + 2 gives
    // seat 3.
    uint16_t seat = 0;
    if (id == kCmdJoinGameAtSeat)
        seat = lastSeat;
    else if (id >= kCmdFirstSeat && id <= kCmdLastSeat)
        seat = static_cast<uint16_t>(id - (kCmdFirstSeat - 1));
    else if (id != kCmdJoinGame)
        return CTourWnd::OnCommand(wParam, lParam);
    CMember* myself = t.me.Member();
    // The standing, not the command id, picks the action, so a seat chosen by someone already at
    // the table goes unused.
    if (!t.atTable) {
        if (myself)
            myself->RequestJoinGame(table, seat);
    } else if (!t.owner) {
        if (myself)
            myself->RequestReposition();
    } else if (t.me.inRoom) {
        sites.commands.StartGame();
    } else {
        sites.commands.OnEnterChatRoom();
    }
    return TRUE;
}

// Asks to join at once, without the menu. Users who cannot act, lead a group or are already at
// this table are ignored.
void CGameWnd::OnLButtonDblClk(win::UINT, win::CPoint point)
{
    if (destroyPending)
        return;
    ZxGroup& table = Group();
    const LocalStanding me = LocalStandingOf(table, occupants);
    CMember* myself = me.Member();
    if (!me.canAct || me.group == &table || me.leads || !myself)
        return;
    const SeatSlots* slots = Slots();
    if (!slots || slots->empty()) {
        myself->RequestJoinGame(table, 0);
        return;
    }
    // The point is already in client coordinates, so it needs no conversion, unlike the screen
    // point in PrepareMenu.
    const uint16_t seat = SeatAtPoint(win::POINT{point.x, point.y});
    if (seat == 0 || me.InGame())
        return;
    // Even with "Y" the click must hit a slot; the request then just carries 0. A missing
    // attribute compares unequal to "Y", so the seat is sent.
    myself->RequestJoinGame(table, TextAttribute(kJoinWithoutSeatAttribute) == "Y" ? 0 : seat);
}
