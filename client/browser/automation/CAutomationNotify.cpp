// The advises: one message of the event's class to every client linked to its item.

#include "client/browser/automation/AutomationCodes.h"
#include "client/browser/automation/CAutomation.h"
#include "client/browser/automation/CAutomationHandle.h"
#include "client/browser/automation/CPlaceDdeClient.h"
#include "client/browser/automation/IAutomationGameHost.h"
#include "client/browser/automation/IAutomationSite.h"
#include "client/browser/messages/ZxChatMsgs.h"
#include "client/browser/messages/ZxGroupMsgs.h"
#include "client/browser/messages/ZxInfoMsgs.h"
#include "client/browser/messages/ZxMovementMsgs.h"
#include "client/browser/messages/ZxPlaceMsgs.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"

namespace {

// A places list is advised with at most this many places.
constexpr uint32_t kMaxAdvisedPlaces = 500;
// "Unknown Internal Error": the reason of an event that names none.
constexpr unsigned kUnknownInternalError = 348;

const char* Text(const std::string& text)
{
    return text.c_str();
}

} // namespace

// Every notification ends up here, so callers build their message without asking whether the
// service runs; when it does not, the message is simply dropped. The messages are locals of the
// callers, so they must be used up before send returns.
void CAutomation::Advise(ZxDdeMessage& message)
{
    if (m_serviceRunning)
        m_handle->send(&message);
}

// Keeps an advised reason from being blank: an empty text is replaced by the general error string.
std::string CAutomation::ReasonText(const std::string& reason)
{
    return reason.empty() ? CRarozedApp::LoadString(kUnknownInternalError) : reason;
}

// Goes through the text overload, so a string id that loads as empty also ends in the general
// error string.
std::string CAutomation::ReasonText(unsigned stringId)
{
    return ReasonText(CRarozedApp::LoadString(stringId));
}

// Runs both on connecting and on disconnecting. The local user and the host are tested separately,
// because either can be absent without the other. The host is told to end the game before it is
// released.
void CAutomation::EndSessionGame()
{
    if (ZxMember* me = App().GetMyself())
        m_site.DestroyMemberWindow(me);
    if (m_gameHost) {
        m_gameHost->EndGame();
        m_gameHost->Release();
    }
}

void CAutomation::NotifyConnected()
{
    CRarozedApp& app = App();
    ZxMember* me = app.GetMyself();
    // Without a local user the message carries member id 0.
    ZxConnectCommunityMsg message(Text(app.GetServerHost()), Text(app.Browser().GetCurrentUrl()),
                                  me ? me->id() : 0);
    Advise(message);
    // The clients hear of the new connection first; only then is a game left from before it ended.
    EndSessionGame();
}

void CAutomation::NotifyNavigated()
{
    ZxNavigateMsg message(Text(App().Browser().GetCurrentUrl()));
    Advise(message);
}

void CAutomation::NotifyDisconnecting(unsigned stringId)
{
    ZxDisconnectCommunityMsg message(Text(ReasonText(stringId)));
    Advise(message);
    EndSessionGame();
}

void CAutomation::NotifyPlaceList(const TmblList& list)
{
    ZxDdeRecordList<ZxPlaceEntry> entries;
    // The limit counts entries appended, not records visited. With 600 records of which 150 are
    // skipped, all 450 others are sent.
    for (TmblListIter it = list.first(); !it.atEnd() && entries.count() < kMaxAdvisedPlaces; it.next()) {
        // The list may hold records of other types; the cast gives null for those and they are
        // passed over.
        const auto* record = dynamic_cast<const ZxPlaceData*>(it.item());
        if (!record)
            continue;
        ZxPlaceEntry entry;
        entry.name.assign(Text(record->name()));
        entry.place.assign(Text(record->placeName()));
        entry.audienceCount = record->audienceCount();
        entry.memberCount = record->memberCount();
        // An all-empty entry would end the list early.
        if (!entry.empty())
            entries.append(entry);
    }
    ZxQueryPlacesMsg message(entries);
    Advise(message);
}

// Goes to the linked clients only; the game host hears nothing of it, unlike a line that comes
// through NotifySend.
void CAutomation::NotifySay(uint32_t senderId, const std::string& senderName, const std::string& text,
                            const TmblBuffer& data, uint32_t targetKind)
{
    ZxSayMsg message(senderId, Text(senderName), Text(text), data.data(), data.length(), targetKind, 0);
    Advise(message);
}

void CAutomation::NotifySend(uint32_t senderId, const std::string& senderName, const std::string& text,
                             const TmblBuffer& data, uint32_t targetKind, uint32_t sendCode)
{
    ZxSendMsg message(senderId, Text(senderName), Text(text), data.data(), data.length(), targetKind, sendCode, 0);
    Advise(message);
    // Stands apart from the advise, so the hosted game gets the message even while the service is
    // not running.
    if (m_gameHost)
        m_gameHost->Send(senderId, senderName, 0, targetKind, static_cast<uint16_t>(sendCode), text, data);
}

void CAutomation::NotifyPresenceFace(ZxMember* member)
{
    std::string picture;
    // No message goes out when the site cannot encode a picture, so clients never receive an empty
    // face from here.
    if (!member || !m_site.EncodePicture(member, picture))
        return;
    // The picture is binary and may contain zero bytes, hence the explicit size beside the
    // pointer.
    ZxSetPresenceFaceMsg message(member->id(), picture.data(), static_cast<uint32_t>(picture.size()));
    Advise(message);
}

// Service traffic concerns the hosted game alone: nothing is advised, and without a host the
// request is dropped.
void CAutomation::OnServiceRequest(uint32_t serviceId, uint32_t senderId, const std::string& senderName,
                                   uint16_t kind, const std::string& text, const TmblBuffer& data)
{
    if (m_gameHost)
        m_gameHost->ServiceRequested(serviceId, senderId, senderName, kind, text, data);
}

void CAutomation::SendFromService(uint32_t serviceId, uint32_t recordId, uint16_t kind, const std::string& text,
                                  const TmblBuffer& data, const ZxServiceRecord& service)
{
    if (m_gameHost)
        m_gameHost->SendFromService(serviceId, recordId, kind, text, data, service);
}

bool CAutomation::GetBrowserWindowInfo(std::string& location, std::string& title)
{
    // Without a client the answer is false and both texts stay as they were; the client also
    // writes them only when it succeeds.
    return m_placeDdeClient && m_placeDdeClient->GetBrowserWindowInfo(location, title);
}

// The element must not be null; it is read without a test.
void CAutomation::NotifyEnterRoom(ZxElement* element)
{
    ZxEnterRoomMsg message(element->id(), AutomationElementCode(*element), Text(element->name()));
    Advise(message);
}

void CAutomation::NotifyLeaveRoom(ZxElement* element)
{
    ZxLeaveRoomMsg message(element->id(), AutomationElementCode(*element), Text(element->name()));
    Advise(message);
}

void CAutomation::NotifyMove(uint32_t x, uint32_t y)
{
    // Whole hundreds only, the remainder is cut off: 1250 becomes 12 and 99 becomes 0. This is the
    // same scale as the answer to a my-position request.
    ZxMoveMsg message(x / 100, y / 100);
    Advise(message);
}

// Loads the text and leaves the rest to the overload below, which also supplies the fallback for
// an empty one.
void CAutomation::NotifyMoveError(unsigned stringId)
{
    NotifyMoveError(CRarozedApp::LoadString(stringId));
}

void CAutomation::NotifyMoveError(const std::string& reason)
{
    ZxMoveErrorMsg message(Text(ReasonText(reason)));
    Advise(message);
}

void CAutomation::NotifyAlert(uint32_t memberId, const std::string& name)
{
    ZxAlertMsg message(memberId, Text(name));
    Advise(message);
}

namespace {

// The member of a one-on-one pair that is not the local user.
ZxMember* Partner(ZxGroup* group)
{
    for (TmblListIter it = group->children().first(); !it.atEnd(); it.next()) {
        auto* child = static_cast<ZxElement*>(it.item());
        // The marked member is the local user. The first other member in list order is taken, and
        // null comes back when the local user is alone or the group is empty.
        if (child->isMember() && !child->isMarkedMember())
            return static_cast<ZxMember*>(child);
    }
    return nullptr;
}

} // namespace

void CAutomation::NotifyStart1on1(ZxMember* member, ZxGroup* group)
{
    // Other kinds of group are ignored here; NotifyStartGroup has the message for them.
    if (GroupKindOf(group->type()) != GroupKind::OneOnOne)
        return;
    ZxStart1on1Msg message(group->id(), member->id(), Text(member->name()));
    Advise(message);
}

void CAutomation::NotifyBreak1on1(ZxGroup* group)
{
    if (GroupKindOf(group->type()) != GroupKind::OneOnOne)
        return;
    ZxMember* partner = Partner(group);
    // The partner may already be gone when the pair breaks up; the message then carries id 0 and
    // an empty name.
    ZxBreak1on1Msg message(group->id(), partner ? partner->id() : 0, partner ? Text(partner->name()) : "");
    Advise(message);
}

void CAutomation::NotifyStartGroup(ZxMember* member, ZxGroup* group)
{
    ZxStartGroupMsg message(group->id(), AutomationElementCode(*group), Text(group->name()), group->seatCount(),
                            member->id(), Text(member->name()));
    Advise(message);
    // The clients hear of every started group, but the hosted game starts only when the local user
    // is the one who started it.
    if (member->isMarkedMember() && m_gameHost)
        m_gameHost->StartGame();
}

void CAutomation::NotifyBreakGroup(ZxGroup* group)
{
    // Groups that take no joiners break up without a message and without touching the game.
    if (!TakesJoiners(group))
        return;
    ZxMember* owner = group->owner();
    ZxBreakGroupMsg message(group->id(), owner ? owner->id() : 0, owner ? Text(owner->name()) : "");
    Advise(message);
    ZxMember* me = App().GetMyself();
    // Only the break-up of the group the local user sits in directly ends the game; for other
    // groups the advise is all that happens.
    if (me && me->parent() == group && m_gameHost)
        m_gameHost->EndGame();
}

void CAutomation::NotifyJoinGroup(ZxMember* member, ZxGroup* group)
{
    ZxMember* owner = group->owner();
    // A group without an owner is sent with owner id 0 and an empty owner name.
    ZxJoinGroupMsg message(group->id(), member->id(), Text(member->name()), owner ? owner->id() : 0,
                           owner ? Text(owner->name()) : "");
    Advise(message);
    if (!m_gameHost)
        return;
    // The local user's own entry starts the game, and the host is not given a JoinGroup for it.
    // JoinGroup reports the others.
    if (member->isMarkedMember())
        m_gameHost->StartGame();
    else
        m_gameHost->JoinGroup(member, group);
}

// What follows the advise depends on who leaves: the local user's departure clears the whole table
// and ends the game, another member's removes just that member.
void CAutomation::NotifyLeaveGroup(ZxMember* member, ZxGroup* group)
{
    ZxMember* owner = group->owner();
    ZxLeaveGroupMsg message(group->id(), member->id(), Text(member->name()), owner ? owner->id() : 0,
                            owner ? Text(owner->name()) : "");
    Advise(message);
    if (member->isMarkedMember()) {
        // Asked for by itself, so the window goes even if the member is no longer among the
        // group's children. If it still is, the loop below asks a second time.
        m_site.DestroyMemberWindow(member);
        for (TmblListIter it = group->children().first(); !it.atEnd(); it.next()) {
            auto* child = static_cast<ZxElement*>(it.item());
            // Children can be elements other than members, and the cast is valid only for members.
            if (child->isMember())
                m_site.DestroyMemberWindow(static_cast<ZxMember*>(child));
        }
        if (m_gameHost)
            m_gameHost->EndGame();
    } else {
        m_site.DestroyMemberWindow(member);
        if (m_gameHost)
            m_gameHost->LeaveGroup(member, group);
    }
}

void CAutomation::NotifyGroupError(unsigned stringId)
{
    NotifyGroupError(CRarozedApp::LoadString(stringId));
}

void CAutomation::NotifyGroupError(const std::string& reason)
{
    ZxGroupErrorMsg message(Text(ReasonText(reason)));
    Advise(message);
}

// A member without a member info is still advised, with its name and empty texts for the rest. The
// member itself must not be null.
void CAutomation::NotifyPresenceIdentity(ZxMember* member)
{
    ZxMemberInfo* info = member->memberInfo();
    ZxSetPresenceIdentityMsg message(member->id(), Text(member->name()), info ? Text(info->realName()) : "",
                                     info ? Text(info->location()) : "", info ? Text(info->email()) : "");
    Advise(message);
}
