/*
 * Reports what happens to members as session events, mostly through the shared report functions,
 * and adds the position keeping of the own member. When a member enters a new group, the join is
 * reported first and the group announced afterwards. Announcing may ask to move the own member out
 * again, using the position kept here.
 */
#include "buddylist/service/ZxApiMember.h"

#include "buddylist/service/ZxApiElementEvents.h"
#include "buddylist/service/ZxApiGroup.h"
#include "buddylist/service/ZxApiSession.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMemberInfo.h"

namespace {
// Its owner reports the move into it as the partner does.
constexpr uint32_t kOneOnOneGroupType = 514;

// A group made with members in it is announced once they stand in it.
void AnnounceContainer(ZxMember& member)
{
    // The cast gives null for a missing container as well as for one of another class, and then
    // nothing is announced.
    if (auto* group = dynamic_cast<ZxApiGroup*>(member.parent()))
        group->announce();
}
} // namespace

void ZxApiMember::arrived()
{
    zxapi::ReportArrival(m_session, *this);
}

void ZxApiMember::leaving(const std::string&)
{
    zxapi::ReportDeparture(m_session, *this);
}

void ZxApiMember::moved(ZxGroup* oldParent, const ZxLocator&, uint32_t)
{
    zxapi::ReportMove(m_session, *this, oldParent);
}

void ZxApiMember::said(ZxMember* speaker, uint16_t kind, const std::string& text, const TmblBuffer& data)
{
    zxapi::ReportMessage(m_session, *this, speaker, kind, text, data);
}

void ZxApiMember::attributeChanged(const ZxAttribute& attribute)
{
    zxapi::ReportAttribute(m_session, *this, attribute, true);
}

void ZxApiMember::attributeRemoved(const ZxAttribute& attribute)
{
    zxapi::ReportAttribute(m_session, *this, attribute, false);
}

void ZxApiMember::becameOwner()
{
    m_session.OwnerSet(id(), parent() ? parent()->id() : 0);
}

void ZxApiMember::ownershipEnded()
{
    m_session.OwnerCleared(id(), parent() ? parent()->id() : 0);
}

void ZxApiMember::identityChanged()
{
    // Without an info record there is nothing to report, so the event is skipped, not sent with
    // empty texts.
    const ZxMemberInfo* info = memberInfo();
    if (!info)
        return;
    m_session.MemberIdentity(id(), info->realName().c_str(), info->location().c_str(), info->email().c_str());
}

void ZxApiMember::typeChanged(uint32_t)
{
    m_session.MemberKind(id(), type());
}

void ZxApiMember::groupCreated(uint16_t)
{
    zxapi::ReportGroupJoined(m_session, *this);
    AnnounceContainer(*this);
}

void ZxApiMember::paired(ZxMember*, const ZxLocator&, uint16_t)
{
    zxapi::ReportGroupJoined(m_session, *this);
    const ZxGroup* group = parent();
    // By now the owner stands in the group too, so its move is reported as coming from the group's
    // container. With the group in the room, the owner gets ElementLeft and then MemberInGroup,
    // after the same pair for this member.
    if (group && group->type() == kOneOnOneGroupType && group->owner())
        zxapi::ReportMove(m_session, *group->owner(), group->parent());
    AnnounceContainer(*this);
}

void ZxApiMember::joinedTo(ZxElement* target)
{
    m_session.MemberLinked(id(), target ? target->id() : 0);
}

void ZxApiMember::left()
{
    m_session.MemberUnlinked(id());
}

void ZxApiMyself::alerted(ZxMember* sender)
{
    const ZxLocator& at = locator();
    m_session.OwnPointer(sender ? sender->id() : 0, at.firstCoordinate(), at.secondCoordinate());
}

void ZxApiMyself::joinedTo(ZxElement* target)
{
    ZxApiMember::joinedTo(target);
    if (target)
        m_session.OwnLink(target->id(), target->name().c_str());
}

void ZxApiMyself::moved(ZxGroup* oldParent, const ZxLocator& oldLocator, uint32_t tag)
{
    // Done before the report, so a callback triggered by the move already finds the new kept
    // position.
    keepLocator();
    ZxApiMember::moved(oldParent, oldLocator, tag);
}

void ZxApiMyself::keepLocator()
{
    // The condition is the whole of parentIsGroup() && parent(). Inside a group the group's
    // position is kept in place of the own one, so a later move out puts the member where the
    // group stands.
    m_kept = parentIsGroup() && parent() ? parent()->locator() : locator();
}
