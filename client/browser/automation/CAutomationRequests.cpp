// The answers to the items other programs request.

#include "client/browser/automation/AutomationCodes.h"
#include "client/browser/automation/CAutomation.h"
#include "client/browser/automation/IAutomationSite.h"
#include "client/browser/messages/ZxInfoMsgs.h"
#include "client/browser/messages/ZxPlaceMsgs.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"

namespace {

// Passes the length explicitly, so the same helper serves for names and for encoded pictures,
// whose bytes may include zeros.
void SetText(TmblString& field, const std::string& text)
{
    field.assignBytes(text.data(), static_cast<uint32_t>(text.size()));
}

// Positions are the library's locator coordinates divided by 100 (unsigned).
uint32_t Scaled(uint16_t coordinate)
{
    // Integer division drops the remainder: 1250 gives 12, and the largest coordinate, 65535,
    // gives 655.
    return coordinate / 100u;
}

} // namespace

// Fills the message in place and returns 1, or returns 0 when there is no answer. The type code
// decides which message class the pointer is cast to, here and in the Answer methods, so the
// message must have been created for the code it reports.
uint32_t CAutomation::Request(ZxDdeMessage* message, uint32_t elementId)
{
    switch (message->typeCode()) {
    case kZxDdePlaceInfo: {
        CRarozedApp& app = App();
        CPlace* place = app.GetPlace();
        if (!place)
            return 0;
        auto& info = static_cast<ZxPlaceInfoMsg&>(*message);
        // The place can exist before sign-on; until then the community is sent as an empty text,
        // while the place name is filled either way.
        SetText(info.m_community, place->signedOn() ? app.GetServerHost() : std::string());
        SetText(info.m_placeName, place->name());
        return 1;
    }
    case kZxDdeMyPosition:
        return AnswerMyPosition(message);
    case kZxDdeMyInfo:
        return AnswerMyInfo(message);
    case kZxDdePresenceInfo:
        return AnswerPresence(message, elementId);
    case kZxDdeGroupInfo:
        return AnswerGroupInfo(message, elementId);
    case kZxDdeIdInfo:
        return AnswerIdInfo(message, elementId);
    default:
        return 0;
    }
}

// Answered from the local user alone, so it needs no element id. Without a local user there is no
// position, and the request fails.
uint32_t CAutomation::AnswerMyPosition(ZxDdeMessage* message)
{
    ZxMember* me = App().GetMyself();
    if (!me)
        return 0;
    auto& position = static_cast<ZxMyPositionMsg&>(*message);
    position.m_status = AutomationStatus(*me);
    position.m_container = AutomationParentCode(*me);
    position.m_x = Scaled(me->locator().firstCoordinate());
    position.m_y = Scaled(me->locator().secondCoordinate());
    position.m_seat = me->locator().number();
    return 1;
}

uint32_t CAutomation::AnswerMyInfo(ZxDdeMessage* message)
{
    CRarozedApp& app = App();
    ZxMember* me = app.GetMyself();
    if (!me)
        return 0;
    auto& info = static_cast<ZxMyInfoMsg&>(*message);
    std::string nickname, fullName, location, email;
    // The result is not tested: if the local user is not found in the place, the texts stay empty
    // and the answer still goes out. The name is therefore taken from the member directly, not
    // from nickname.
    GetMemberPresence(me->id(), nickname, fullName, location, email);
    SetText(info.m_name, me->name());
    SetText(info.m_fullName, fullName);
    SetText(info.m_location, location);
    SetText(info.m_email, email);
    info.m_memberId = me->id();
    std::string picture;
    // A picture is optional; if none can be encoded, the field is left as the message was created.
    if (m_site.EncodePicture(me, picture))
        SetText(info.m_picture, picture);
    return 1;
}

// Unlike the answer about the local user, this fails when the id is unknown or belongs to
// something other than a member, and no field is written then.
uint32_t CAutomation::AnswerPresence(ZxDdeMessage* message, uint32_t id)
{
    auto& info = static_cast<ZxPresenceInfoMsg&>(*message);
    std::string nickname, fullName, location, email;
    if (!GetMemberPresence(id, nickname, fullName, location, email))
        return 0;
    SetText(info.m_name, nickname);
    SetText(info.m_fullName, fullName);
    SetText(info.m_location, location);
    SetText(info.m_email, email);
    std::string picture;
    // The lookup repeats the one GetMemberPresence just made with the same place and id, which is
    // why its result is passed on without a null test.
    if (m_site.EncodePicture(FindElement(App().GetPlace(), id), picture))
        SetText(info.m_picture, picture);
    return 1;
}

uint32_t CAutomation::AnswerGroupInfo(ZxDdeMessage* message, uint32_t id)
{
    CPlace* place = App().GetPlace();
    if (!place)
        return 0;
    // Id 0 stands for the place's own list0, which has no id for a client to ask by.
    ZxElement* element = id ? FindElement(place, id) : place->list0();
    if (!element || !element->isContainer() || !element->asGroup())
        return 0;
    ZxGroup* group = element->asGroup();
    auto& info = static_cast<ZxGroupInfoMsg&>(*message);
    // For id 0 the element code is sent as 0 instead of being worked out from the group.
    info.m_elementCode = id ? AutomationElementCode(*group) : 0;
    SetText(info.m_name, group->name());
    info.m_seatCount = group->seatCount();
    std::string picture;
    if (m_site.EncodePicture(group, picture))
        SetText(info.m_picture, picture);
    ZxDdeRecordList<uint32_t> ids;
    // Direct children of every type are listed in list order, not members alone. An empty group
    // gives an empty list and still succeeds.
    for (TmblListIter it = group->children().first(); !it.atEnd(); it.next())
        ids.append(static_cast<ZxElement*>(it.item())->id());
    info.setMemberIds(ids);
    return 1;
}

// Works for any element below the place, member or not. The place's own id fails, because
// FindElement does not return its container. A local user is required even when the question is
// about another element, since the status depends on it.
uint32_t CAutomation::AnswerIdInfo(ZxDdeMessage* message, uint32_t id)
{
    CPlace* place = App().GetPlace();
    ZxMember* me = App().GetMyself();
    ZxElement* element = place ? FindElement(place, id) : nullptr;
    if (!element || !me)
        return 0;
    auto& info = static_cast<ZxIdInfoMsg&>(*message);
    // A status only for the local user, or the group that holds it and that it owns.
    const bool own = element == me || (element == me->parent() && me->parentIsGroup() && me->ownsParent());
    info.m_status = own ? AutomationStatus(*me) : 0;
    info.m_elementCode = AutomationElementCode(*element);
    SetText(info.m_name, element->name());
    info.m_container = AutomationParentCode(*element);
    info.m_x = element->locator().firstCoordinate();
    info.m_y = element->locator().secondCoordinate();
    info.m_seat = element->locator().number();
    return 1;
}
