/*
 * Turns conference traffic into report lines and joins. Received bytes enter at Receive and go to
 * the Dispatch of the base class; the On overrides report what happened and, for an invitation or
 * a join, act on it. Requests go out the other way through SendRequest, which asks the shared link
 * for the service handle.
 */
#include "testing/member/BuddyConferences.h"

#include "buddylist/service/CServiceLink.h"
#include "lib/tmbl/TmblBuffer.h"

namespace zxmember {

namespace {

constexpr uint32_t kPlainJoin = 1;

} // namespace

BuddyConferences::BuddyConferences(CServiceLink& link, std::string nickname, bool declineInvitations, Report report)
    : m_link(link), m_nickname(std::move(nickname)), m_decline(declineInvitations), m_report(std::move(report))
{
}

std::string BuddyConferences::TitleOf(const std::string& name)
{
    // Only the first line feed counts: "a\nLunch" gives "Lunch", "a\nb\nc" gives "b\nc", and a
    // name without one comes back whole.
    const size_t feed = name.find('\n');
    return feed == std::string::npos ? name : name.substr(feed + 1);
}

void BuddyConferences::JoinInvited(const std::string& key)
{
    Join(CConfRef(0, key), kPlainJoin);
}

void BuddyConferences::Receive(uint32_t handle, uint8_t code, const uint8_t* bytes, uint32_t length, uint32_t extra)
{
    Dispatch(handle, code, length, bytes, extra);
}

int BuddyConferences::SendRequest(uint16_t code, const uint8_t* data, uint32_t length, uint32_t requestId)
{
    // The handle is asked for anew on each request and not kept here. A zero handle counts as
    // failure even when the call itself returns 0.
    uint32_t handle = 0;
    uint32_t number = kServiceType;
    if (m_link.RequestServiceHandle(&handle, &number, nullptr) != 0 || handle == 0) {
        m_report("no conference service");
        return 1;
    }
    return static_cast<int>(m_link.SendToService(handle, code, "", data, length, requestId));
}

void BuddyConferences::OnInvited(const CConfRef& conference, const std::string& key, const std::string&,
                                 const CMemberEntry& inviter)
{
    m_report("invited to " + TitleOf(key) + " by " + inviter.memberName);
    // Declining is purely local: nothing is sent from here, the conference is just not joined.
    if (m_decline) {
        m_report("declined " + TitleOf(key));
        return;
    }
    Join(CConfRef(conference.id, key), kPlainJoin);
}

void BuddyConferences::OnJoined(const CConfRef& conference, uint32_t)
{
    m_report("joined " + std::to_string(conference.id) + " " + TitleOf(conference.name));
    // The id is recorded before the line is sent and stays in the set, so a second join under the
    // same id is reported but brings no second greeting.
    if (!m_greeted.insert(conference.id).second)
        return;
    Send(conference.id, m_nickname + " is here", TmblBuffer());
}

void BuddyConferences::OnJoinDenied(const CConfRef& conference, uint8_t reason, uint32_t)
{
    m_report("join denied " + TitleOf(conference.name) + " " + std::to_string(reason));
}

void BuddyConferences::OnEntered(uint32_t conferenceId, const CMemberEntry& member)
{
    m_report("entered " + std::to_string(conferenceId) + " " + member.memberName);
}

void BuddyConferences::OnLeft(uint32_t conferenceId, uint32_t memberId)
{
    m_report("left " + std::to_string(conferenceId) + " " + std::to_string(memberId));
}

void BuddyConferences::OnSent(uint32_t conferenceId, uint32_t senderId, const std::string& text, const TmblBuffer&)
{
    m_report("line in " + std::to_string(conferenceId) + " from " + std::to_string(senderId) + ": " + text);
}

void BuddyConferences::OnSendDenied(uint32_t conferenceId, uint8_t reason)
{
    m_report("send denied " + std::to_string(conferenceId) + " " + std::to_string(reason));
}

} // namespace zxmember
