#pragma once
// A buddy-list member without windows: it signs on as kesto does (network 2, flags 0x102), enters
// the buddy place, tells the buddy-list service that it is visible with kesto's own coder, and
// reports what the service sends it; it answers every plain instant message with one that quotes
// it; it takes part in the conferences it is invited to (BuddyConferences). It needs the calling
// thread's message loop; it starts the
// communication library itself, as kesto's service link does.

#include "buddylist/presence/CBLProtClient.h"
#include "buddylist/service/CServiceLink.h"
#include "testing/member/BuddyConferences.h"
#include "testing/member/MemberOptions.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zxmember {

class BuddyMember
{
public:
    using Report = std::function<void(const std::string& line)>;
    // Called once when the server ends the session, with its reason.
    using Ended = std::function<void(uint32_t reason)>;

    BuddyMember(MemberOptions options, std::string password, Report report, Ended ended);
    ~BuddyMember();
    BuddyMember(const BuddyMember&) = delete;
    BuddyMember& operator=(const BuddyMember&) = delete;

    // Signs on and enters the buddy place; false (reported) when the server refuses.
    bool start();

    // The name it signs on with: the nickname, "@buddy" added when it has no "@".
    static std::string memberName(const std::string& nickname);

private:
    class Coder : public CBLProtClient
    {
    public:
        explicit Coder(BuddyMember& member) : m_member(member) {}
        void DispatchServiceData(uint32_t handle, uint16_t number, uint16_t code, const std::string& text,
                                 const uint8_t* data, uint32_t length, uint32_t extra) override;
        void DispatchServiceError(const std::string& server, uint16_t reason) override;

    protected:
        void OnHello() override;
        void OnPresence(bool online, const std::string& memberName, uint32_t number) override;

    private:
        BuddyMember& m_member;
    };

    // Plain instant messages (kind 5 without a block) are answered; the rest is left alone.
    class Messages : public IServiceLinkMessages
    {
    public:
        explicit Messages(BuddyMember& member) : m_member(member) {}
        void OnMessage(uint32_t senderId, const std::string& senderName, uint32_t senderType, uint32_t targetId,
                       uint16_t kind, const std::string& text, const uint8_t* data, uint32_t length) override;
        void OnNotDelivered(uint32_t, uint32_t) override {}
        void OnOldVersionReply(uint32_t, const std::string&) override {}
        // An invitation inside an instant message: answered, then its conference joined.
        void OnInvitation(uint32_t zero, uint32_t senderId, const std::string& senderName, const std::string& key,
                          const std::string& text) override;
        void OnInvitationAnswer(uint32_t, const std::string&, const std::string&, const std::string&,
                                TmblNdrStream&) override
        {
        }
        void ShowMemberInfo(const zxapi::LocateEntry&) override {}
        std::string GetCommunity() override { return std::string(); }

    private:
        BuddyMember& m_member;
    };

    MemberOptions m_options;
    std::string m_password;
    Report m_report;
    Ended m_ended;
    CServiceLink m_link;
    Coder m_coder{*this};
    BuddyConferences m_conferences;
    Messages m_messages{*this};
    bool m_endReported = false;
};

} // namespace zxmember
