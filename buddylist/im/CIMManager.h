#pragma once
// The one place of kesto that knows every open message window and turns member messages into
// lines on the screen: the registries of message windows, Send Message windows and first
// messages waiting for their answer; sending; the automatic answers while away or hidden; the
// away reply of the other side; the invitation handshake; the e-mail request, the member lookup
// and the advertisement place.

#include "buddylist/im/AutoReplyThrottle.h"
#include "buddylist/im/AwayReplyLimit.h"
#include "buddylist/im/CascadePlacement.h"
#include "buddylist/im/IMessageWindow.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class IIMLink;
class IIMSurroundings;

class CIMManager
{
public:
    // A failed send: these low 16 bits.
    static constexpr uint32_t kSendFailed = 0xFFFF;
    static constexpr uint32_t kEmailService = 330;
    static constexpr uint16_t kEmailRequest = 2;

    struct MessageWindowEntry
    {
        std::unique_ptr<IMessageWindow> window;
        uint32_t member = 0;
        std::string name;
    };
    struct SendWindowEntry
    {
        std::unique_ptr<ISendWindow> window;
        uint32_t member = 0;
        uint16_t request = 0;
        std::string name;
    };
    struct PendingRecord
    {
        uint32_t member = 0;
        std::string text;
    };
    // A message answered automatically while away or hidden, kept to be shown once active.
    struct HeldMessage
    {
        uint32_t sender = 0;
        std::string senderName;
        uint32_t recipient = 0;
        std::string text;
    };
    // The most messages kept: beyond it the oldest give way, so that a flood cannot grow kesto
    // without bound while its member is away.
    static constexpr size_t kHeldAtMost = 1000;

    CIMManager() = default;
    ~CIMManager();
    CIMManager(const CIMManager&) = delete;
    CIMManager& operator=(const CIMManager&) = delete;

    void Init(IIMLink& link, IIMSurroundings& surroundings, IIMWindowFactory& windows);
    bool IsInitialised() const { return m_link != nullptr; }

    void SetSignedOn(bool signedOn);
    void SetTopMost(bool topMost);
    void SetAdBaseUrl(const std::string& url) { m_adBaseUrl = url; }
    void OnUserActive();
    std::string GetMyDisplayName();
    // The local member, 0 before Init.
    uint32_t GetMyMember();

    // Sending.
    uint32_t Send(uint32_t member, uint16_t kind, const std::string& text, const uint8_t* data = nullptr,
                  uint32_t length = 0);
    uint32_t SendAndRemember(uint32_t member, uint16_t kind, const std::string& text, const uint8_t* data,
                             uint32_t length, bool remember);
    // Whether member gets an automatic answer (reply) now: once an absence, and again only after
    // five minutes of it. The conference client asks too, so that IMs and invitations share it.
    bool TakeAutoReply(uint32_t member, const std::string& reply);
    uint32_t SendFromWindow(uint32_t member, uint16_t kind, const std::string& text, const uint8_t* data = nullptr,
                            uint32_t length = 0);
    uint32_t SendUrgent(uint32_t member, const std::string& message);
    void SendEmail(const std::string& message, uint32_t member, const std::string& address);
    bool SendIM(uint32_t member, const std::string& displayName, const std::string& memberName);
    bool OpenChatRoomWindow();

    // What the service link hands up.
    void OnMessage(uint32_t sender, const std::string& senderName, uint32_t senderType, uint32_t recipient,
                   uint16_t kind, const std::string& text, const uint8_t* data, uint32_t length);
    void OnNotDelivered(uint32_t member, uint32_t reason);
    void OnOldVersionReply(uint32_t member, const std::string& memberName);
    void OnInvitation(uint32_t member, const std::string& memberName, const std::string& key,
                      const std::string& text);
    // rest: the block after the key.
    void OnInvitationAnswer(uint32_t member, const std::string& memberName, const std::string& key,
                            const std::string& text, const uint8_t* rest, uint32_t restLength);
    // The member is active again: the messages kept while away or hidden are shown, in the
    // order they came.
    void ShowHeldMessages();
    size_t HeldMessageCount() const { return m_held.size(); }

    // A member-search answer: true when it was a Send Message window's lookup (member 0: none
    // matched), which then needs no other answer.
    bool OnLookupAnswer(uint16_t tag, uint32_t member, const std::string& memberName);

    // The member lookup of a Send Message window; its request number goes with the search.
    uint32_t LookupMember(const std::string& name, ISendWindow& window);

    // Conferences.
    void OnConferenceContact(uint32_t member, const std::string& name, const std::string& key,
                             const std::string& text, bool fromInvitation);
    void FlushConferenceStart(IMessageWindow& window);

    void OpenAdPage(bool force);

    // Registries.
    IMessageWindow* OpenMessageWindow(uint32_t member, const std::string& name, bool conversation, bool buddy);
    ISendWindow* OpenSendWindow(uint32_t member, const std::string& displayName, const std::string& memberName);
    int FindMessageWindow(uint32_t member) const;
    int FindMessageWindowByWnd(const IMessageWindow* window) const;
    int FindSendWindow(uint32_t member) const;
    int FindSendWindowByWnd(const ISendWindow* window) const;
    int FindPending(uint32_t member) const;
    size_t GetMessageWindowCount() const { return m_messageWindows.size(); }
    size_t GetSendWindowCount() const { return m_sendWindows.size(); }
    const PendingRecord* GetPending(int index) const;
    const SendWindowEntry* GetSendWindowEntry(int index) const;
    const MessageWindowEntry* GetMessageWindowEntry(int index) const;
    // keep: the window is closing itself and is not deleted here.
    void RemoveMessageWindow(int index, bool keep);
    void RemoveSendWindow(int index, bool keep);
    int CloseMessageWindow(IMessageWindow* window, bool keep);
    int CloseSendWindow(ISendWindow* window, bool keep);
    void CloseMessageWindowOf(uint32_t member);
    void CloseAll();
    void AdjustWindowCount(bool up);
    uint32_t WindowCount() const { return m_windowCount; }

    // The cascades' origins and steps from the screen's metrics.
    static Cascade MessageWindowCascade();
    static Cascade SendWindowCascade();

private:
    void ShowMessage(uint32_t sender, const std::string& senderName, uint32_t recipient, const std::string& text);
    void OnAwayReply(const std::string& reply, const std::string& answered, const std::string& awayEmail,
                     uint32_t member, const std::string& memberName);
    void AnswerAutomatically(uint32_t sender, const std::string& reply, const std::string& incoming);
    void Hold(uint32_t sender, const std::string& senderName, uint32_t recipient, const std::string& text);
    bool IsBlocked(const std::string& name);
    void DropPending(uint32_t member);
    uint16_t NewRequestNumber() const;

    IIMLink* m_link = nullptr;
    IIMSurroundings* m_env = nullptr;
    IIMWindowFactory* m_windows = nullptr;
    std::vector<MessageWindowEntry> m_messageWindows;
    std::vector<SendWindowEntry> m_sendWindows;
    std::vector<PendingRecord> m_pending;
    std::deque<HeldMessage> m_held;
    // The member they were sent to: another member signing on here does not see them.
    std::string m_heldFor;
    std::string m_initiator;
    std::vector<QueuedLine> m_queued;
    uint32_t m_windowCount = 0;
    std::string m_adBaseUrl;
    std::string m_lastOwnName;
    bool m_signedOn = false;
    bool m_topMost = false;
    AwayReplyLimit m_awayLimit;
    AutoReplyThrottle m_autoReplies;
};
