#pragma once
// A buddy-list member without windows: it signs on as kesto does (network 2, flags 0x102), enters
// the buddy place, tells the buddy-list service that it is visible with kesto's own coder, and
// reports what the service sends it; it answers every plain instant message with one that quotes
// it; it takes part in the conferences it is invited to (BuddyConferences). It needs the calling
// thread's message loop; it starts the
// communication library itself, as kesto's service link does.

#include "buddylist/presence/CBLProtClient.h"
#include "buddylist/presence/CListStoreClient.h"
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
        void DispatchServiceError(const std::string& server, uint16_t reason) override;

    protected:
        void OnHello() override;
        void OnPresence(bool online, const std::string& memberName, uint32_t number) override;

    private:
        BuddyMember& m_member;
    };

    // A service's data reported, then handed to the service's own receiver where it has one.
    class ReportedService final : public IServiceReceiver
    {
    public:
        ReportedService(BuddyMember& member, uint16_t number, IServiceReceiver* inner)
            : m_member(member), m_number(number), m_inner(inner)
        {
        }
        void OnServiceData(uint32_t handle, uint16_t code, const std::string& text, const uint8_t* data,
                           uint32_t length, uint32_t extra) override;
        void OnServiceReady(uint32_t handle) override;
        void OnServiceLost(uint32_t handle) override;
        void Route(CServiceRoutes& routes) { routes.Set(m_number, this); }

    private:
        BuddyMember& m_member;
        uint16_t m_number;
        IServiceReceiver* m_inner;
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
    ReportedService m_routes[4] = {
        {*this, CBLProtClient::kBuddyListService, &m_coder},
        {*this, CBLProtClient::kProofService, nullptr},
        {*this, uint16_t(CConfRoomProt::kServiceType), static_cast<IConferenceReceiver*>(&m_conferences)},
        {*this, uint16_t(CListStoreClient::kListStoreService), nullptr},
    };
    bool m_endReported = false;
};

} // namespace zxmember
