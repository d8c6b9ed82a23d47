#pragma once
// The chat client's side of the automation service "Rarozed": it owns the service handle and the
// game host, carries out what other programs poke (at once, or queued until the local user's
// avatar stands in the place), answers what they request, and advises them of the place's
// events. Game controls speak the same messages, so a game and an outside program move the local
// user, speak and leave groups through one path.
//
//     CAutomation automation(site, std::move(gameHost), AfxGetInstanceHandle());
//     neighbours.automation = &automation;        // the place's events reach it
//     ...                                         // 0x507 on the main window: DrainQueue()
//
// The program makes its owner with MakeAutomation (MakeAutomation.h): the site over the
// application, and the real game host, whose control's requests come back here (IGameHostOwner).
//
// Everything runs on the user-interface thread; the service's call-backs arrive there.

#include "client/core/games/IGameHostOwner.h"
#include "client/core/neighbours/IAutomationOwner.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class CAutomationHandle;
class CPlaceDdeClient;
class CRarozedApp;
class IAutomationGameHost;
class IAutomationSite;
class ZxDdeMessage;
class ZxElement;
class ZxGroup;
class ZxMember;

class CAutomation : public IAutomationOwner, public IGameHostOwner
{
public:
    // Starts the service for the module; registers the marker "RarozedRun" only when it started.
    CAutomation(IAutomationSite& site, std::unique_ptr<IAutomationGameHost> gameHost, win::HINSTANCE module);
    // The same owning its site, with the real game host (CGameHost) made with this owner.
    CAutomation(std::unique_ptr<IAutomationSite> site, win::HINSTANCE module);
    // Ends the game host, withdraws the marker, stops the service, drops the waiting messages.
    ~CAutomation() override;
    CAutomation(const CAutomation&) = delete;
    CAutomation& operator=(const CAutomation&) = delete;

    // The conversation with an external browser that GetBrowserWindowInfo asks (null: none).
    void SetPlaceDdeClient(CPlaceDdeClient* client) { m_placeDdeClient = client; }
    // Whether the service is running (advises go nowhere otherwise).
    bool ServiceRunning() const { return m_serviceRunning; }

    // ---- incoming ----
    // 1 when the message was queued (the queue owns it now), 0 when done (the caller keeps it).
    uint32_t Dispatch(ZxDdeMessage* message);
    // Fills the reply of a requested item; 1 when filled, 0 when the item is not answered.
    uint32_t Request(ZxDdeMessage* message, uint32_t elementId);
    // Main-window message 0x507: runs the waiting messages first in, first out; one that still
    // finds the client not ready goes back to the tail and the rest waits.
    void DrainQueue() override;
    // A game control's message: carried out, then deleted unless it was queued.
    void RunGameMessage(ZxDdeMessage* message);

    // ---- queue ----
    // Bounded, so an automation client cannot make the queue grow without end while the client
    // is not ready.
    static constexpr size_t kMaxQueuedMessages = 32;
    // Takes the message; the oldest gives way when the queue is full.
    void Enqueue(ZxDdeMessage* message);
    // The head, or null when the queue is empty; the caller owns it.
    ZxDdeMessage* Dequeue();
    void ClearQueue();
    size_t QueueLength() const { return m_queue.size(); }

    // ---- outgoing (IAutomationOwner and the room view's events) ----
    void NotifyConnected() override;
    void NotifyNavigated() override;
    void NotifyDisconnecting(unsigned stringId) override;
    void NotifySay(uint32_t senderId, const std::string& senderName, const std::string& text, const TmblBuffer& data,
                   uint32_t targetKind) override;
    void NotifySend(uint32_t senderId, const std::string& senderName, const std::string& text,
                    const TmblBuffer& data, uint32_t targetKind, uint32_t sendCode) override;
    void NotifyPlaceList(const TmblList& list) override;
    void NotifyPresenceFace(ZxMember* member) override;
    void OnServiceRequest(uint32_t serviceId, uint32_t senderId, const std::string& senderName, uint16_t kind,
                          const std::string& text, const TmblBuffer& data) override;
    void SendFromService(uint32_t serviceId, uint32_t recordId, uint16_t kind, const std::string& text,
                         const TmblBuffer& data, const ZxServiceRecord& service) override;
    bool GetBrowserWindowInfo(std::string& location, std::string& title) override;
    // The hosted game's holder; null when the game host is a stand-in without one.
    CGameHost* GetGameHost() override;

    void NotifyEnterRoom(ZxElement* element);
    void NotifyLeaveRoom(ZxElement* element);
    void NotifyMove(uint32_t x, uint32_t y);
    void NotifyMoveError(unsigned stringId);
    // The same with the reason's text, as the local member's refusal box words it (it may name
    // the group's kind, so no string id holds it).
    void NotifyMoveError(const std::string& reason);
    void NotifyAlert(uint32_t memberId, const std::string& name);
    void NotifyStart1on1(ZxMember* member, ZxGroup* group);
    void NotifyBreak1on1(ZxGroup* group);
    void NotifyStartGroup(ZxMember* member, ZxGroup* group);
    void NotifyBreakGroup(ZxGroup* group);
    void NotifyJoinGroup(ZxMember* member, ZxGroup* group);
    void NotifyLeaveGroup(ZxMember* member, ZxGroup* group);
    void NotifyGroupError(unsigned stringId);
    void NotifyGroupError(const std::string& reason);
    void NotifyPresenceIdentity(ZxMember* member);

    // ---- the game control's requests (IGameHostOwner), carried out as poked messages ----
    void CarryOutLeaveGroup() override;
    void CarryOutSend(const std::string& text, const std::string& data, uint32_t targetId,
                      uint32_t sendCode) override;

    // ---- look-ups for the game host, on the current place ----
    // Depth-first in list order, descending into every child that is not a member.
    ZxElement* FindElement(ZxElement* container, uint32_t id) const;
    ZxElement* FindSeatMember(ZxElement* group, uint16_t seat) const;
    void EnumGroupMembers(uint32_t groupId, uint16_t maxLevel) override;
    bool GetMemberPresence(uint32_t id, std::string& nickname, std::string& fullName, std::string& location,
                           std::string& email) override;
    int32_t DupAvatar(win::HWND parent, int32_t seat) override;
    int32_t SetAvatarPos(int32_t seat, int16_t left, int16_t top, int16_t width, int16_t height) override;
    void AttachGameWindow(win::HWND window) override;

private:
    CRarozedApp& App() const;
    // The local user's avatar stands in the place.
    bool Ready();
    // The advise of one message; nothing while the service is not running.
    void Advise(ZxDdeMessage& message);
    // The reason as advised: string 348 when it is empty.
    static std::string ReasonText(const std::string& reason);
    static std::string ReasonText(unsigned stringId);
    // After a connect or a disconnect: the local user's window goes, the game ends.
    void EndSessionGame();

    // Dispatch's actions by topic.
    void RunPlaceMessage(ZxDdeMessage* message);
    void RunMovement(ZxDdeMessage* message);
    void RunLine(ZxDdeMessage* message);
    void RunGroupMessage(ZxDdeMessage* message);
    void RunMyInfo(ZxDdeMessage* message);

    // Request's answers.
    uint32_t AnswerMyPosition(ZxDdeMessage* message);
    uint32_t AnswerMyInfo(ZxDdeMessage* message);
    uint32_t AnswerPresence(ZxDdeMessage* message, uint32_t id);
    uint32_t AnswerGroupInfo(ZxDdeMessage* message, uint32_t id);
    uint32_t AnswerIdInfo(ZxDdeMessage* message, uint32_t id);

    // Starts the service; the constructors' common end.
    void StartService(win::HINSTANCE module);

    std::deque<std::unique_ptr<ZxDdeMessage>> m_queue;
    std::unique_ptr<CAutomationHandle> m_handle;
    std::unique_ptr<IAutomationGameHost> m_gameHost;
    // The site when this owner owns it (the program's); declared before the reference to it.
    std::unique_ptr<IAutomationSite> m_ownedSite;
    IAutomationSite& m_site;
    CPlaceDdeClient* m_placeDdeClient = nullptr;
    bool m_serviceRunning = false;
};
