/*
 * Carries out automation messages and owns the service handle, game host and waiting queue behind
 * them. Poked messages and a game control's requests both enter through Dispatch, which either
 * queues a message until the client is ready or hands it to the handler for its topic. The result
 * of Dispatch decides ownership: after 1 the queue holds the message, after 0 the caller still
 * does. The handlers read the application, place and local user afresh for each message and
 * quietly ignore a request that does not fit the current state.
 */
#include "client/browser/automation/CAutomation.h"

#include "client/browser/automation/AutomationCodes.h"
#include "client/browser/automation/AutomationGameHost.h"
#include "client/browser/automation/CAutomationHandle.h"
#include "client/browser/automation/IAutomationGameHost.h"
#include "client/browser/automation/IAutomationSite.h"
#include "client/browser/messages/ZxChatMsgs.h"
#include "client/browser/messages/ZxGroupMsgs.h"
#include "client/browser/messages/ZxInfoMsgs.h"
#include "client/browser/messages/ZxMovementMsgs.h"
#include "client/browser/messages/ZxPlaceMsgs.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IPeopleUi.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLineKinds.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/Trace.h"

#include <utility>

namespace {

// The codes that wait in the queue while the local user's avatar is not in the place.
bool WaitsForReady(int32_t code)
{
    switch (code) {
    case kZxDdeEnterRoom:
    case kZxDdeLeaveRoom:
    case kZxDdeMove:
    case kZxDdeSay:
    case kZxDdeSend:
    case kZxDdeAlert:
    case kZxDdeStartGroup:
    case kZxDdeBreakGroup:
    case kZxDdeJoinGroup:
    case kZxDdeLeaveGroup:
        return true;
    // Other codes run at once. A connect request, for example, must not wait for an avatar that
    // appears only after connecting.
    default:
        return false;
    }
}

TmblBuffer BufferOf(const TmblString& bytes)
{
    // The buffer gets its own copy of the bytes, so it does not depend on the message, which is
    // deleted after it has been carried out.
    return TmblBuffer(bytes.length(), bytes.text(), /*copy=*/true);
}

} // namespace

CAutomation::CAutomation(IAutomationSite& site, std::unique_ptr<IAutomationGameHost> gameHost,
                         win::HINSTANCE module)
    : m_handle(std::make_unique<CAutomationHandle>(*this)), m_gameHost(std::move(gameHost)), m_site(site)
{
    StartService(module);
}

// The site pointer is moved into m_ownedSite before m_site is bound to it; this relies on the
// order in which the members are declared.
CAutomation::CAutomation(std::unique_ptr<IAutomationSite> site, win::HINSTANCE module)
    : m_handle(std::make_unique<CAutomationHandle>(*this)), m_ownedSite(std::move(site)), m_site(*m_ownedSite)
{
    // Made before the service starts, so that a message arriving at once already finds a game
    // host.
    m_gameHost = std::make_unique<AutomationGameHost>(*this);
    StartService(module);
}

void CAutomation::StartService(win::HINSTANCE module)
{
    m_handle->create(1, module);
    // m_serviceRunning records that both the start and the marker need undoing in the destructor.
    // If the start fails, a game control's messages can still be dispatched.
    if (m_handle->start()) {
        m_serviceRunning = true;
        m_handle->registerMarker();
    }
}

CAutomation::~CAutomation()
{
    // The game host goes first, because its control sends requests back to this owner, which must
    // still have its other members. The marker is withdrawn before the service stops, the reverse
    // of the start.
    m_gameHost.reset();
    if (m_serviceRunning) {
        m_handle->unregisterMarker();
        m_handle->stop();
    }
    m_handle.reset();
    ClearQueue();
}

CRarozedApp& CAutomation::App() const
{
    // Needs a current application object; callers use the reference without a further check.
    return *CRarozedApp::Current();
}

bool CAutomation::Ready()
{
    int state = m_site.GetStatusState();
    return state == 1 || state == 2;
}

// ---- queue ----

void CAutomation::Enqueue(ZxDdeMessage* message)
{
    // At 32 waiting messages the oldest is deleted before the new one is added, so the length
    // never passes the limit.
    if (m_queue.size() >= kMaxQueuedMessages) {
        win::trace::Write("CAutomation: the queue is full; its oldest message is dropped");
        m_queue.pop_front();
    }
    m_queue.emplace_back(message);
}

ZxDdeMessage* CAutomation::Dequeue()
{
    if (m_queue.empty())
        return nullptr;
    // Ownership is released first; popping the entry then destroys an empty pointer and not the
    // message.
    ZxDdeMessage* head = m_queue.front().release();
    m_queue.pop_front();
    return head;
}

void CAutomation::ClearQueue()
{
    m_queue.clear();
}

void CAutomation::DrainQueue()
{
    while (ZxDdeMessage* message = Dequeue()) {
        // A message that cannot run yet has been queued again, so the loop must end here or it
        // would take the same messages round forever. With A and B waiting, a failed A leaves B,
        // A. Taking A out made room, so putting it back drops nothing from a full queue.
        if (Dispatch(message))
            return; // back at the tail: the client is not ready yet
        delete message;
    }
}

void CAutomation::RunGameMessage(ZxDdeMessage* message)
{
    // Deleting after a result of 1 would leave the queue with a dangling pointer.
    if (!Dispatch(message))
        delete message;
}

void CAutomation::CarryOutLeaveGroup()
{
    RunGameMessage(new ZxLeaveGroupMsg());
}

void CAutomation::CarryOutSend(const std::string& text, const std::string& data, uint32_t targetId,
                               uint32_t sendCode)
{
    // kTargetById leads to the default branch of RunLine, where targetId may name a member or a
    // container holding the local user.
    RunGameMessage(new ZxSendMsg(text.c_str(), data.data(), static_cast<uint32_t>(data.size()), kTargetById,
                                 sendCode, targetId));
}

CGameHost* CAutomation::GetGameHost()
{
    return m_gameHost ? m_gameHost->GameHost() : nullptr;
}

// ---- carrying out ----

uint32_t CAutomation::Dispatch(ZxDdeMessage* message)
{
    const int32_t code = message->typeCode();
    // Readiness is tested on every pass, so a message coming from DrainQueue can be queued a
    // second time.
    if (WaitsForReady(code) && !Ready()) {
        Enqueue(message);
        return 1;
    }
    // Each case label uses one code to stand for its whole topic: kZxDdeMove reaches RunMovement
    // through the label of kZxDdeEnterRoom. The handler then switches on the exact code.
    switch (ZxDdeTopicIndexOf(code)) {
    case ZxDdeTopicIndexOf(kZxDdeConnectCommunity):
        RunPlaceMessage(message);
        break;
    case ZxDdeTopicIndexOf(kZxDdeEnterRoom):
        RunMovement(message);
        break;
    case ZxDdeTopicIndexOf(kZxDdeSay):
        RunLine(message);
        break;
    case ZxDdeTopicIndexOf(kZxDdeStartGroup):
        RunGroupMessage(message);
        break;
    default:
        if (code == kZxDdeMyInfo)
            RunMyInfo(message);
        break;
    }
    // Also returned when a handler ignored the message or the code is unknown, so the caller still
    // disposes of it.
    return 0;
}

void CAutomation::RunPlaceMessage(ZxDdeMessage* message)
{
    CRarozedApp& app = App();
    // May be null, which is normal for a connect request; the other two actions test it.
    CPlace* place = app.GetPlace();
    switch (message->typeCode()) {
    case kZxDdeConnectCommunity: {
        auto& connect = static_cast<ZxConnectCommunityMsg&>(*message);
        m_site.ActivateMainWindow();
        // The site switches as an automation request; it answers the host it stored (a loopback
        // name has become the default server by now).
        std::string host = m_site.ConnectToServer(connect.m_community.c_str());
        app.SetServerTitle(host);
        app.SetServerHost(host);
        break;
    }
    case kZxDdeNavigate:
        if (place)
            place->OpenUrl(static_cast<ZxNavigateMsg&>(*message).m_address.c_str(), 0, /*follow=*/1);
        break;
    case kZxDdeQueryPlaces:
        if (place && place->signedOn())
            place->requestType24(0);
        break;
    default:
        break;
    }
}

void CAutomation::RunMovement(ZxDdeMessage* message)
{
    CRarozedApp& app = App();
    ZxMember* me = app.GetMyself();
    if (!me)
        return;
    const bool inRoom = InRoom(*me);
    switch (message->typeCode()) {
    case kZxDdeEnterRoom:
        // The command toggles, so without this test a request to enter would take a user who is
        // already inside out of the room.
        if (!inRoom)
            app.OnEnterChatRoom();
        break;
    case kZxDdeLeaveRoom:
        // The same command leaves the room.
        if (inRoom)
            app.OnEnterChatRoom();
        break;
    case kZxDdeMove: {
        if (!inRoom)
            break;
        auto& move = static_cast<ZxMoveMsg&>(*message);
        // The locator takes 16-bit coordinates; only the low 16 bits of each value count.
        ZxLocator point = ZxLocator::ofPair(static_cast<uint16_t>(move.m_x), static_cast<uint16_t>(move.m_y));
        // A member of a group who fails the owner test below does not move at all, neither alone
        // nor with the group.
        if (me->parentIsGroup()) {
            // Only a tour or a table moves as a whole, and only when its owner says so.
            if (IsTourOrGameOwner(me))
                m_site.MoveGroup(me->parent(), point);
        } else {
            app.Elements().RequestMove(me, point);
        }
        break;
    }
    default:
        break;
    }
}

void CAutomation::RunLine(ZxDdeMessage* message)
{
    CRarozedApp& app = App();
    CPlace* place = app.GetPlace();
    ZxMember* me = app.GetMyself();
    if (!place || !me)
        return;
    // Handled and finished here, because everything below treats the message as a line with text,
    // data and a target.
    if (message->typeCode() == kZxDdeAlert) {
        if (!InRoom(*me))
            return;
        ZxElement* target = FindElement(place, static_cast<ZxAlertMsg&>(*message).m_memberId);
        if (target && target->isMember())
            static_cast<ZxMember*>(target)->alert();
        return;
    }
    auto& line = static_cast<VoZedaMsg&>(*message);
    const bool send = message->typeCode() == kZxDdeSend;
    // A poked Send chooses its own line kind, cut to 16 bits; a Say is a chat line whatever it
    // carries.
    const uint16_t kind =
        send ? static_cast<uint16_t>(static_cast<ZxSendMsg&>(line).m_sendCode) : kZxChatLineKind;
    const std::string text = line.m_text.c_str();
    const TmblBuffer data = BufferOf(line.m_data);
    ZxElement* target = nullptr;
    switch (line.m_targetKind) {
    case kTargetPlace:
        target = place;
        break;
    case kTargetRoom:
        target = place->list0();
        break;
    case kTargetGroup: {
        if (!me->parentIsGroup())
            return;
        // Target id 0 means the user's own group. Another id must name a container that holds the
        // user, so nobody speaks into a group from outside.
        target = line.m_targetId ? FindElement(place, line.m_targetId) : me->parent();
        if (!target || !target->isContainer() || !target->contains(me))
            return;
        break;
    }
    case kTargetMember:
        target = FindElement(place, line.m_targetId);
        // A Send needs the member to be found and falls through to the common say below. A Say
        // goes out privately and returns: through the site with the member's name when found,
        // otherwise as a whisper to the bare id.
        if (send) {
            if (!target || !target->isMember())
                return;
        } else if (target && target->isMember()) {
            m_site.SendPrivate(line.m_targetId, target->name(), text, data);
            return;
        } else {
            place->whisper(line.m_targetId, text, data);
            return;
        }
        break;
    default:
        // Only a Send may address an element by id alone; a Say with an unknown target kind is
        // ignored.
        if (!send)
            return;
        target = FindElement(place, line.m_targetId);
        // Any member will do as target, but a container must hold the local user.
        if (!target || (!target->isMember() && !target->contains(me)))
            return;
        break;
    }
    target->say(kind, text, data);
}

void CAutomation::RunGroupMessage(ZxDdeMessage* message)
{
    CRarozedApp& app = App();
    CPlace* place = app.GetPlace();
    ZxMember* me = app.GetMyself();
    if (!place || !me)
        return;
    switch (message->typeCode()) {
    case kZxDdeStartGroup: {
        auto& start = static_cast<ZxStartGroupMsg&>(*message);
        // The user must stand directly in the room list. This is stricter than InRoom, which also
        // accepts a user inside a group in the room.
        if (me->parent() != place->list0() || start.m_elementCode != kTourElementCode)
            return;
        // The picture is passed with its length, because its bytes may include zeros.
        m_site.StartTour(start.m_seatCount, start.m_groupName.c_str(),
                         std::string(start.m_picture.c_str(), start.m_picture.length()));
        break;
    }
    case kZxDdeBreakGroup:
        // Leaving the group it owns dissolves it.
        if (me->parentIsGroup() && me->ownsParent())
            app.Elements().RequestReposition(me);
        break;
    case kZxDdeJoinGroup: {
        // An owner has to break or leave the own group first; joining another would otherwise
        // dissolve it as a side effect.
        if (me->parentIsGroup() && me->ownsParent())
            return;
        ZxElement* found = FindElement(place, static_cast<ZxJoinGroupMsg&>(*message).m_groupId);
        // A container need not be a group, so asGroup is tested as well before it is used.
        if (!found || !found->isContainer() || !found->asGroup())
            return;
        ZxGroup* group = found->asGroup();
        // Tables are tested first because they take a game request; any other group gets a request
        // only if it takes joiners, and otherwise nothing happens.
        if (IsGameTable(group))
            m_site.RequestJoinGame(me, group, 0);
        else if (TakesJoiners(group))
            m_site.RequestJoinGroup(me, group);
        break;
    }
    case kZxDdeLeaveGroup:
        // Ownership is not tested: an owner's leave takes the same path as kZxDdeBreakGroup.
        if (me->parentIsGroup())
            app.Elements().RequestReposition(me);
        break;
    default:
        break;
    }
}

void CAutomation::RunMyInfo(ZxDdeMessage* message)
{
    CRarozedApp& app = App();
    ZxMember* me = app.GetMyself();
    // Without a local user nothing is changed, not even the stored settings.
    if (!me)
        return;
    auto& info = static_cast<ZxMyInfoMsg&>(*message);
    const std::string fullName = info.m_fullName.c_str();
    const std::string location = info.m_location.c_str();
    const std::string email = info.m_email.c_str();
    // Only these three fields reach the member object here; the new nickname goes into the
    // settings alone.
    me->setIdentity(&fullName, &location, &email);
    app.People().RedrawPeople();
    CAppSettings& settings = app.GetSettings();
    settings.nickname = info.m_name.c_str();
    settings.Name = fullName;
    settings.Address = location;
    settings.Email = email;
    // Saved after all four fields are set, so that they are stored together.
    settings.SaveAllSettings(1, 1);
    // An empty picture keeps the present face, and the window is refreshed only when the new one
    // was accepted.
    if (info.m_picture.length() && app.Elements().SetFacePicture(BufferOf(info.m_picture)))
        m_site.InvalidateMemberWindow(me);
}
