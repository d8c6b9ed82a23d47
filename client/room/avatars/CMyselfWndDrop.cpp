// Dropping the own avatar: onto the free view to move there, onto an empty seat of the own
// auditorium row, onto a tour or a game table to join it, onto another member to start a
// one-on-one conversation. A tour or game leader's drop moves the whole group.

#include "client/core/place/MemberRoles.h"
#include "client/room/avatars/CGameWnd.h"
#include "client/room/avatars/CMyselfWnd.h"
#include "client/room/avatars/IAvatarActionSite.h"
#include "client/room/members/CMember.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/occupants/IOccupantSite.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/user/wm/WinUserWm.h"

#include <optional>
#include <string_view>

namespace {

// The seat request's tag: the local user asked.
constexpr uint16_t kSeatRequestTag = 1;

CMemberWnd* AvatarWindowAt(win::HWND window)
{
    return dynamic_cast<CMemberWnd*>(win::CWnd::FromHandlePermanent(window));
}

// The local user owns its group.
bool OwnsGroup(const ZxElement& self)
{
    return self.parentIsGroup() && self.ownsParent();
}

// The local user leads a tour: it owns its group, which is neither a game table nor a
// one-on-one conversation.
bool LeadsTour(const ZxElement& self)
{
    const ZxGroup* group = self.parent();
    return OwnsGroup(self) && !IsGameTable(group) && group->type() != kPairGroupType;
}

bool InRow(const ZxElement& self)
{
    return self.parent() && self.parent()->type() == kRowGroupType;
}

win::POINT ClientPointOf(win::CWnd& wnd, win::POINT screen)
{
    wnd.ScreenToClient(&screen);
    return screen;
}

} // namespace

bool CMyselfWnd::IsDropPoint(int screenX, int screenY, int& kind)
{
    const win::POINT screen{screenX, screenY};
    const win::HWND under = win::WindowFromPoint(screen);
    if (under && under == m_hWnd) {
        if (InRow(element))
            return false;
        kind = 0;
        return true;
    }
    if (InRow(element) && IsAuditoriumPlace(element.place())) {
        if (!under || !sites.actions.IsEmptySeatWindow(*element.parent(), under))
            return false;
        kind = 0;
        return true;
    }
    win::POINT viewPoint{};
    win::HWND ignored = nullptr;
    if (!ViewPointOf(screenX, screenY, viewPoint, ignored) || !IsInView(viewPoint, under))
        return false;
    CMemberWnd* target = AvatarWindowAt(under);
    if (!target) {
        kind = 0;
        return true;
    }

    // Over another avatar.
    if (LeadsTour(element))
        return false;
    ZxElement& other = target->GetElement();
    if (other.parentIsGroup())
        return false;
    if (other.isMember() && (OwnsGroup(element) || sites.avatars.IsIgnored(static_cast<ZxMember&>(other))))
        return false;
    auto* game = dynamic_cast<CGameWnd*>(target);
    if (!game) {
        kind = other.isMember() ? 1 : target->IsTourWnd() ? 2 : 0;
        return true;
    }
    const std::optional<std::string_view> classId = game->TextAttribute(CGameWnd::kClassIdAttribute);
    const std::optional<std::string_view> changeSeats = game->TextAttribute(CGameWnd::kChangeSeatsAttribute);
    const std::optional<std::string_view> anySeat = game->TextAttribute(CGameWnd::kJoinWithoutSeatAttribute);
    if (!classId || !changeSeats || !anySeat)
        return false;
    const bool ownTable = win::GetParent(m_hWnd) == game->m_hWnd;
    if (game->HasSeatSlots()) {
        const uint16_t seat = game->SeatAtPoint(ClientPointOf(*game, screen));
        const bool free = seat != 0 && !static_cast<ZxGroup&>(other).seatUsed(seat);
        if (ownTable ? (*changeSeats != "Y" || !free) : (*anySeat != "Y" && !free))
            return false;
    }
    if (!ownTable && IsGameTable(element.parent()))
        return false;
    if (!sites.actions.IsGameRegistered(std::string(*classId)))
        return false;
    kind = 3;
    return true;
}

bool CMyselfWnd::PerformDrop(int screenX, int screenY)
{
    auto* self = dynamic_cast<CMember*>(&element);
    if (!self)
        return false;
    if (self->IsTourOrGameOwner()) {
        CMemberWnd* group = WindowOf(element.parent());
        return group && group->PerformDrop(screenX, screenY);
    }
    const win::POINT screen{screenX, screenY};
    if (IsAuditoriumPlace(element.place())) {
        if (!occupants.IsOwnAvatarPlaced())
            return false;
        if (InRow(element)) {
            ZxGroup& row = *element.parent();
            win::CWnd* rowWnd = sites.avatars.GetRowWindow(row);
            const win::HWND under = win::WindowFromPoint(screen);
            if (!rowWnd || !under || (under != rowWnd->m_hWnd && !win::IsChild(rowWnd->m_hWnd, under)))
                return false;
            // Without a seat under the point nothing is asked, so the status picture is not
            // left waiting for an answer that never comes.
            const uint16_t seat = sites.actions.SeatFromPoint(row, screen);
            if (seat != 0 && seat != element.locator().number()) {
                sites.avatars.SetStatusPictureState(0);
                element.requestSeat(row.id(), seat, kSeatRequestTag);
            }
            return true;
        }
    }

    win::POINT viewPoint{};
    win::HWND under = nullptr;
    if (!ViewPointOf(screenX, screenY, viewPoint, under) || !under || !IsInView(viewPoint, under))
        return false;
    CMemberWnd* target = AvatarWindowAt(under);
    if (auto* game = dynamic_cast<CGameWnd*>(target)) {
        auto& table = static_cast<ZxGroup&>(game->GetElement());
        const std::optional<std::string_view> anySeat =
            game->TextAttribute(CGameWnd::kJoinWithoutSeatAttribute);
        if (!anySeat)
            return false;
        const uint16_t seat = *anySeat == "Y" ? 0 : game->SeatAtPoint(ClientPointOf(*game, screen));
        self->RequestJoinGame(table, seat);
        return true;
    }
    if (target && target->IsTourWnd()) {
        self->RequestJoinGroup(static_cast<ZxGroup&>(target->GetElement()));
        return true;
    }
    if (target && target->IsPresenceWnd()) {
        if (target == this)
            return false;
        auto& other = static_cast<ZxMember&>(target->GetElement());
        if (!sites.avatars.IsIgnored(other))
            if (auto* member = dynamic_cast<CMember*>(&other))
                member->RequestOneOnOne();
        return true;
    }
    // A view without width or height has no room coordinates: the drop is refused.
    const std::optional<ZxLocator> locator = PointToLocator(viewPoint);
    if (!locator)
        return false;
    self->RequestMove(*locator);
    return true;
}
