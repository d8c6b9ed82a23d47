#pragma once
// The buddy member as a conference peer, on kesto's own coder of the conference service: it joins
// the conferences it is invited to (unless told to decline those that come through the service),
// says one line in each it joins, and reports what goes on in them.

#include "buddylist/conference/CConfRoomProt.h"
#include "buddylist/presence/IServiceClients.h"

#include <functional>
#include <set>
#include <string>

class CServiceLink;

namespace zxmember {

class BuddyConferences : public CConfRoomProt, public IConferenceReceiver
{
public:
    using Report = std::function<void(const std::string& line)>;

    BuddyConferences(CServiceLink& link, std::string nickname, bool declineInvitations, Report report);
    ~BuddyConferences() = default;

    // An invitation that came inside an instant message: joined whatever the option says, as the
    // member has answered it already.
    void JoinInvited(const std::string& key);

    // IConferenceReceiver
    void Receive(uint32_t handle, uint8_t code, const uint8_t* bytes, uint32_t length, uint32_t extra) override;
    void SetAvailable(bool available) override { m_available = available; }

    // The part of a conference name after its line feed.
    static std::string TitleOf(const std::string& name);

protected:
    int SendRequest(uint16_t code, const uint8_t* data, uint32_t length, uint32_t requestId) override;
    void OnInvited(const CConfRef& conference, const std::string& key, const std::string& text,
                   const CMemberEntry& inviter) override;
    void OnJoined(const CConfRef& conference, uint32_t requestId) override;
    void OnJoinDenied(const CConfRef& conference, uint8_t reason, uint32_t requestId) override;
    void OnEntered(uint32_t conferenceId, const CMemberEntry& member) override;
    void OnLeft(uint32_t conferenceId, uint32_t memberId) override;
    void OnSent(uint32_t conferenceId, uint32_t senderId, const std::string& text, const TmblBuffer& data) override;
    void OnSendDenied(uint32_t conferenceId, uint8_t reason) override;

private:
    CServiceLink& m_link;
    std::string m_nickname;
    bool m_decline;
    Report m_report;
    bool m_available = false;
    // Conferences it has said its line in.
    std::set<uint32_t> m_greeted;
};

} // namespace zxmember
