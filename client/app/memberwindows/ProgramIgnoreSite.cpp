/*
 * Finds members of the current place by id for the ignore feature and passes repaint, reposition
 * and redraw requests on to the application. Lookups go through one helper, so an id that is 0,
 * unknown or not a member's leads to an empty answer or to no action.
 */
#include "client/app/memberwindows/ProgramIgnoreSite.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IPeopleUi.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/place/CPlace.h"
#include "client/room/groups/CRoomGroup.h"
#include "lib/zx/place/ZxMember.h"

namespace {

// Id 0 is never looked up. The cast turns a missing element and an element that is not a member
// alike into null, so callers need a single test.
ZxMember* MemberOf(CRarozedApp& app, uint32_t memberId)
{
    CPlace* place = app.GetPlace();
    ZxElement* element = place && memberId ? place->findById(memberId) : nullptr;
    return dynamic_cast<ZxMember*>(element);
}

} // namespace

// An empty optional means the member was not found, while a default MemberPlace means it was found
// but stands in no group. Callers must keep the two apart.
std::optional<IIgnoreSite::MemberPlace> ProgramIgnoreSite::FindMember(uint32_t memberId)
{
    ZxMember* member = MemberOf(m_app, memberId);
    if (!member)
        return std::nullopt;
    MemberPlace where;
    // The place's room containers are groups of their own kind: a member there stands in no group.
    const auto* group = dynamic_cast<const CRoomGroup*>(member->parent());
    // The place is not null here, because MemberOf has just found the member through it.
    const CPlace* place = m_app.GetPlace();
    if (!group || group == place->list0() || group == place->list1())
        return where;
    where.group = group->IsTourOrGame() ? GroupKind::TourOrGame
                  : group->IsOneOnOne() ? GroupKind::OneOnOne
                                        : GroupKind::Other;
    where.ownsGroup = group->owner() == member;
    return where;
}

void ProgramIgnoreSite::RepaintAvatar(uint32_t memberId)
{
    if (ZxMember* member = MemberOf(m_app, memberId))
        m_app.Elements().RefreshWindow(member);
}

void ProgramIgnoreSite::RepaintGroupOf(uint32_t memberId)
{
    // The parent is repainted whatever kind of container it is; a member without a parent causes
    // no repaint.
    ZxMember* member = MemberOf(m_app, memberId);
    if (member && member->parent())
        m_app.Elements().RefreshWindow(member->parent());
}

void ProgramIgnoreSite::RequestReposition()
{
    if (ZxMember* me = m_app.GetMyself())
        m_app.Elements().RequestReposition(me);
}

void ProgramIgnoreSite::RedrawPeople()
{
    m_app.People().RedrawPeople();
}
