#pragma once
// The conferences of the local member: which are open and which window shows each, who is to be
// invited, which invitations were seen. Turns the member's actions into requests of the
// conference service and the service's notifications into window updates, invitation dialogs and
// automatic replies. Makes no windows of its own beyond message boxes; CConfRoomClient adds the
// dialogs, the drop target and the cascade metrics.

#include "buddylist/conference/CConfRoomProt.h"
#include "buddylist/conference/IConfWindow.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CIMManager;
class IConfLink;
class IConfSurroundings;

class CConfClient : public CConfRoomProt, public IConfClient
{
public:
    // SendRequest's answer while the service is down.
    static constexpr int kServiceDown = 602;
    // A join that no conversation hands over to.
    static constexpr uint32_t kPlainJoin = 1;
    // The instant message that tells an invitee of a conference: its kind and its two data bytes.
    static constexpr uint16_t kProbeKind = 5;
    static constexpr uint8_t kProbe[2] = {0xFE, 0x20};

    CConfClient();
    ~CConfClient() override;

    void Init(IConfLink& link, IConfSurroundings& surroundings, IConfWindowFactory& windows);
    void SetIMManager(CIMManager* manager) { m_imManager = manager; }

    // The service link's calls.
    void SetServiceUp(bool up);
    // The frame's connection state.
    void OnServiceUp();
    void OnDisconnected();
    // Every signed-on state change: a new place closes every conference without leaving it.
    void CheckPlace();
    void SetTopMost(bool topMost);
    void CloseAll();
    // The instant-message manager's window for the conference a conversation turns into, or the
    // rectangle a conference window of this id lays out in.
    void PlaceWindow(uint32_t id, const win::RECT& rect);
    void Leave(uint32_t conferenceId) { CConfRoomProt::Leave(conferenceId); }
    int FindEntryByName(const std::string& name) const;
    int FindEntryById(uint32_t id) const;
    int FindInvitation(uint32_t conferenceId) const;
    uint32_t GetMyMemberId() const { return m_myMemberId; }
    // The invitation dialog; the instant-message manager's for an invitation inside a message
    // (conference id 0).
    virtual void ShowInvitation(const ConfInvitation& /*invitation*/) {}

    // IConfClient
    bool IsServiceUp() override { return m_serviceUp; }
    void SendText(const std::string& text, uint32_t conferenceId) override;
    void CloseWindow(IConfWindow* window, bool keepWindow) override;
    int FindEntryByWindow(const IConfWindow* window) override;
    const EntryInfo* GetEntry(int index) override;
    int GetEntryCount() override { return static_cast<int>(m_entries.size()); }
    void JoinByName(const std::string& name, uint32_t requestId) override;
    void JoinNew(const std::string& suffix, uint32_t requestId) override;
    void ForgetInvitation(uint32_t conferenceId) override;
    std::string GetConfTitle(const std::string& name) override;
    uint32_t GetConfIdByName(const std::string& name) override;
    int AddPendingInvitee(const PendingRecord& record, const std::string& name) override;
    void GetPendingInvitees(std::vector<PendingRecord>& out) override;
    void ClearPendingInvitees() override;
    void AddInvitee(uint32_t memberId) override { CConfRoomProt::AddInvitee(memberId); }
    void Invite(uint32_t conferenceId, const std::string& message) override;
    void SetInviteMessage(const std::string& message) override { m_inviteMessage = message; }
    void OpenInviteDialog(const std::string&, uint32_t, bool) override {}
    bool IsInviteDialogOpen() override { return false; }
    void InviteDialogClosed() override {}
    bool FindDropTarget(int, int) override { return false; }

protected:
    struct Entry
    {
        std::unique_ptr<IConfWindow> window;
        EntryInfo info;
    };

    int SendRequest(uint16_t code, const uint8_t* data, uint32_t length, uint32_t requestId) override;
    void OnInvited(const CConfRef& conference, const std::string& key, const std::string& text,
                   const CMemberEntry& inviter) override;
    void OnJoined(const CConfRef& conference, uint32_t requestId) override;
    void OnJoinDenied(const CConfRef& conference, uint8_t reason, uint32_t requestId) override;
    void OnEntered(uint32_t conferenceId, const CMemberEntry& member) override;
    void OnLeft(uint32_t conferenceId, uint32_t memberId) override;
    void OnSent(uint32_t conferenceId, uint32_t senderId, const std::string& text, const TmblBuffer& data) override;
    void OnSendDenied(uint32_t conferenceId, uint8_t reason) override;

    virtual IConfWindowFactory::CascadeMetrics GetCascadeMetrics() { return {}; }

    IConfWindowFactory* Windows() const { return m_windows; }
    IConfSurroundings* Surroundings() const { return m_env; }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    IConfWindow* OpenConfWindow(const CConfRef& conference, uint32_t requestId);
    void OnWindowCreated(uint32_t conferenceId, uint32_t requestId);
    void NotifyInvitees();
    void RemoveEntry(int index, bool keepWindow);
    win::POINT GetCascadePos();
    std::string ShownName(const std::string& memberName);
    // Runs job after the notification in hand has returned, unless the client is gone by then.
    void PostLater(std::function<void()> job);

    IConfLink* m_link = nullptr;
    IConfSurroundings* m_env = nullptr;
    IConfWindowFactory* m_windows = nullptr;
    CIMManager* m_imManager = nullptr;
    std::vector<Entry> m_entries;
    std::vector<PendingRecord> m_pendingInvitees;
    std::vector<uint32_t> m_seenInvitations;
    std::string m_placeName;
    win::RECT m_nextWindowRect{};
    uint32_t m_myMemberId = 0;
    bool m_serviceUp = false;
    bool m_topMost = false;
    std::string m_inviteMessage;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
