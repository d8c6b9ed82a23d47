// What the game host looks up through the automation owner, on the current place.

#include "client/browser/automation/CAutomation.h"
#include "client/browser/automation/IAutomationGameHost.h"
#include "client/browser/automation/IAutomationSite.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"

// The container itself never counts as a hit: asking for its own id gives null. A null container
// gives null too, so callers may pass the place without testing it first.
ZxElement* CAutomation::FindElement(ZxElement* container, uint32_t id) const
{
    // The place answers from its index, in the order a depth-first walk would find.
    ZxElement* found = container ? container->findById(id) : nullptr;
    return found != container ? found : nullptr;
}

// Looks only at the group's direct children and returns the first whose locator number equals the
// seat. That child need not be a member, so a caller that needs one has to test isMember on the
// result.
ZxElement* CAutomation::FindSeatMember(ZxElement* group, uint16_t seat) const
{
    if (!group || !group->isContainer() || !group->asGroup())
        return nullptr;
    for (TmblListIter it = group->asGroup()->children().first(); !it.atEnd(); it.next()) {
        auto* child = static_cast<ZxElement*>(it.item());
        if (child->locator().number() == seat)
            return child;
    }
    return nullptr;
}

// Answers through the game host, one EnumMembers call per child, before it returns. An unknown id,
// an element that is no group or a missing host ends it without a call.
void CAutomation::EnumGroupMembers(uint32_t groupId, uint16_t)
{
    ZxElement* element = FindElement(App().GetPlace(), groupId);
    if (!element || !element->isContainer() || !element->asGroup() || !m_gameHost)
        return;
    uint32_t current = 1;
    // The counter starts at 1 and advances with the iterator, so the third child is reported with
    // current 3.
    for (TmblListIter it = element->asGroup()->children().first(); !it.atEnd(); it.next(), ++current) {
        auto* child = static_cast<ZxElement*>(it.item());
        m_gameHost->EnumMembers(current, 1, child->id(), child->name(), static_cast<uint16_t>(child->type()),
                                child->locator().number(), 0);
    }
}

// The four texts are written only on success; on false they keep what the caller had in them. A
// member without a member info still succeeds, with its nickname and three empty texts.
bool CAutomation::GetMemberPresence(uint32_t id, std::string& nickname, std::string& fullName,
                                    std::string& location, std::string& email)
{
    CPlace* place = App().GetPlace();
    ZxElement* element = place ? FindElement(place, id) : nullptr;
    if (!element || !element->isMember())
        return false;
    auto* member = static_cast<ZxMember*>(element);
    nickname = member->name();
    const ZxMemberInfo* info = member->memberInfo();
    fullName = info ? info->realName() : std::string();
    location = info ? info->location() : std::string();
    email = info ? info->email() : std::string();
    return true;
}

namespace {

// The member at the seat of the local user's game table; null when the local user sits at none.
ZxMember* SeatMemberAtMyTable(const CAutomation& owner, ZxMember* me, uint16_t seat)
{
    // Being in some group is not enough: unless the parent is a game table, no avatar call gets
    // past this point.
    if (!me || !me->parentIsGroup() || !IsGameTable(me->parent()))
        return nullptr;
    ZxElement* found = owner.FindSeatMember(me->parent(), seat);
    return found && found->isMember() ? static_cast<ZxMember*>(found) : nullptr;
}

} // namespace

int32_t CAutomation::DupAvatar(win::HWND parent, int32_t seat)
{
    ZxMember* member = SeatMemberAtMyTable(*this, App().GetMyself(), static_cast<uint16_t>(seat));
    return member && m_site.CreateAvatarWindow(member, parent) ? 1 : 0;
}

int32_t CAutomation::SetAvatarPos(int32_t seat, int16_t left, int16_t top, int16_t width, int16_t height)
{
    ZxMember* member = SeatMemberAtMyTable(*this, App().GetMyself(), static_cast<uint16_t>(seat));
    return member && m_site.MoveAvatarWindow(member, left, top, width, height) ? 1 : 0;
}

void CAutomation::AttachGameWindow(win::HWND window)
{
    ZxMember* me = App().GetMyself();
    // Unlike the avatar calls, this passes on whatever group holds the local user, and leaves it
    // to the site to ignore groups that are not game tables.
    if (me && me->parentIsGroup())
        m_site.AttachGameWindow(me->parent(), window);
}
