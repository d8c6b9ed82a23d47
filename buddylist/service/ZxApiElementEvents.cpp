/*
 * Translates changes in the place tree into session events, choosing the event by the kind of
 * container involved. Members and groups call in after the tree has changed, so parent() is
 * already the new container and the old one has to be passed in. The functions keep no state and
 * read ids, names and positions from the elements at the time of the call.
 */
#include "buddylist/service/ZxApiElementEvents.h"

#include "buddylist/service/ZxApiSession.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxMember.h"

namespace zxapi {

namespace {

constexpr uint32_t kRoomType = 0x400;

bool IsGroup(const ZxGroup* container)
{
    return container && container->isGroup();
}

// The room test comes first, so a container of the room type yields the room event even if it also
// counts as a group. A null container, or one that is neither, reports nothing.
void Arrive(ZxApiSession& session, const ZxElement& element, const ZxGroup* container)
{
    const ZxLocator& at = element.locator();
    if (container && container->type() == kRoomType)
        session.ElementAddedAt(element.id(), element.name().c_str(), element.type(), at.firstCoordinate(),
                               at.secondCoordinate());
    else if (IsGroup(container))
        session.MemberInGroup(element.id(), element.name().c_str(), at.firstCoordinate(),
                              at.secondCoordinate(), container->id(), container->name().c_str());
}

void Depart(ZxApiSession& session, const ZxElement& element, const ZxGroup* container)
{
    if (container && container->type() == kRoomType)
        session.ElementLeft(element.id(), element.name().c_str(), element.type());
    else if (IsGroup(container))
        session.MemberLeftGroup(element.id(), element.name().c_str(), container->id(),
                                container->name().c_str());
}

} // namespace

void ReportArrival(ZxApiSession& session, const ZxElement& element)
{
    const ZxGroup* container = element.parent();
    // Unlike Arrive, the fallback below also covers an element with no container at all, which is
    // still reported as added.
    if (IsGroup(container)) {
        Arrive(session, element, container);
        return;
    }
    const ZxLocator& at = element.locator();
    session.ElementAddedAt(element.id(), element.name().c_str(), element.type(), at.firstCoordinate(),
                           at.secondCoordinate());
}

void ReportDeparture(ZxApiSession& session, const ZxElement& element)
{
    const ZxGroup* container = element.parent();
    if (IsGroup(container))
        session.MemberLeftGroup(element.id(), element.name().c_str(), container->id(),
                                container->name().c_str());
    else
        session.ElementLeft(element.id(), element.name().c_str(), element.type());
}

void ReportMove(ZxApiSession& session, const ZxElement& element, const ZxGroup* oldParent)
{
    const ZxGroup* container = element.parent();
    // Containers are compared by address, so two null containers also count as the same one.
    if (oldParent == container) {
        const ZxLocator& at = element.locator();
        session.ElementMoved(element.id(), element.type(), at.firstCoordinate(), at.secondCoordinate());
        return;
    }
    // Departure goes out before arrival, so the listener never has the element in two places.
    // Going from the room into a group gives ElementLeft, then MemberInGroup.
    Depart(session, element, oldParent);
    Arrive(session, element, container);
}

void ReportGroupJoined(ZxApiSession& session, const ZxMember& member)
{
    // Without a container there is no group to describe, and neither the join nor the move is
    // reported.
    const ZxGroup* group = member.parent();
    if (!group)
        return;
    const ZxGroupInfo* info = group->groupInfo();
    const ZxLocator& at = group->locator();
    session.GroupJoined(group->id(), group->name().c_str(), group->type(), info ? info->seatCount() : 0,
                        at.firstCoordinate(), at.secondCoordinate());
    // The group's own container stands in for the member's old one. For a group in the room the
    // full sequence is GroupJoined, ElementLeft, MemberInGroup.
    ReportMove(session, member, group->parent());
}

void ReportMessage(ZxApiSession& session, const ZxElement& target, const ZxMember* speaker, uint16_t kind,
                   const std::string& text, const TmblBuffer& data)
{
    // A null speaker is replaced by id 0, an empty name and type 0, so the callback gets a valid
    // string in either case.
    session.Message(speaker ? speaker->id() : 0, speaker ? speaker->name().c_str() : "",
                    speaker ? speaker->type() : 0, target.id(), kind, text.c_str(), data.data(),
                    data.length());
}

void ReportAttribute(ZxApiSession& session, const ZxElement& element, const ZxAttribute& attribute, bool set)
{
    if (set)
        session.AttributeSet(element.id(), attribute.key, attribute.text.c_str());
    else
        session.AttributeRemoved(element.id(), attribute.key, attribute.text.c_str());
}

} // namespace zxapi
