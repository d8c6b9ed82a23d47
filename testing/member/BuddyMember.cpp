/*
 * Runs one buddy session over a single service link, with small receivers nested in the member.
 * Service data passes through a Reportedservice route to the coder or the conferences, while
 * instant messages reach Messages, which answers them or joins a conference. The constructor wires
 * all of this before start signs on, so the receivers are in place when the first data comes. All
 * parts write to the same report, and the end of the session is passed on through the coder.
 */
#include "testing/member/BuddyMember.h"

#include "buddylist/im/InstantMessageBlocks.h"
#include "server/wire/HexText.h"

#include <string_view>

namespace zxmember {

// Members are initialised in the order of their declaration, so m_conferences can take the link,
// the options and the report from the members; the parameters have been moved from by then.
BuddyMember::BuddyMember(MemberOptions options, std::string password, Report report, Ended ended)
    : m_options(std::move(options)), m_password(std::move(password)), m_report(std::move(report)),
      m_ended(std::move(ended)),
      m_conferences(m_link, m_options.nickname, m_options.declineConferences, m_report)
{
    // Session errors come as message boxes otherwise; a member without windows reports them.
    m_link.SetBoxShower([this](const std::string& text) { m_report("notice " + text); });
    m_coder.Attach(nullptr, &m_link);
    for (ReportedService& route : m_routes)
        route.Route(m_link.Routes());
    m_link.SetMessageReceiver(&m_messages);
}

BuddyMember::~BuddyMember()
{
    // Shut down here, while the coder, the routes and the message receiver still exist: they are
    // declared after the link and so are destroyed before it.
    m_link.Shutdown();
}

std::string BuddyMember::memberName(const std::string& nickname)
{
    // "ann" becomes "ann@buddy", while "ann@home" stays as it is.
    return nickname.find('@') == std::string::npos ? nickname + "@buddy" : nickname;
}

bool BuddyMember::start()
{
    // The library is started first, then the port is set, as SignOn takes only the address. A
    // failure is told by the return value; start itself does not call m_ended.
    if (!m_link.Init(0)) {
        m_report("cannot start the communication library");
        return false;
    }
    m_link.UsePort(m_options.port);
    const std::string name = memberName(m_options.nickname);
    m_report("connecting to " + m_options.address + ":" + std::to_string(m_options.port));
    const uint32_t result = m_link.SignOn(m_options.address, name, m_password, CServiceLink::kBuddyPlace);
    if (result != 0) {
        m_report("sign-on refused with " + std::to_string(result));
        return false;
    }
    m_report("signed on as " + name + " in " + CServiceLink::kBuddyPlace);
    return true;
}

void BuddyMember::Messages::OnMessage(uint32_t senderId, const std::string& senderName, uint32_t, uint32_t,
                                      uint16_t kind, const std::string& text, const uint8_t*, uint32_t length)
{
    constexpr uint16_t kInstantMessage = 5;
    // Its own lines come back from the server too; answering them would never end.
    if (kind != kInstantMessage || length != 0 || senderId == m_member.m_link.GetMyMember())
        return;
    m_member.m_report("message from " + senderName + " " + zxserver::hexText(text));
    const uint32_t result = m_member.m_link.SendToMember(senderId, kInstantMessage, "You said: " + text, nullptr, 0);
    m_member.m_report(result == 0 ? "answered " + senderName : "answer refused with " + std::to_string(result));
}

void BuddyMember::Messages::OnInvitation(uint32_t, uint32_t senderId, const std::string& senderName,
                                         const std::string& key, const std::string&)
{
    constexpr uint16_t kInstantMessage = 5;
    m_member.m_report("invited to " + BuddyConferences::TitleOf(key) + " by " + senderName);
    // The answer travels as a block with an empty text. Its result is not looked at, so the join
    // goes ahead even if the send is refused.
    const imblock::Bytes answer = imblock::InvitationAnswer(key, std::nullopt);
    m_member.m_link.SendToMember(senderId, kInstantMessage, "", answer.data(), static_cast<uint32_t>(answer.size()));
    m_member.m_conferences.JoinInvited(key);
}

void BuddyMember::ReportedService::OnServiceData(uint32_t handle, uint16_t code, const std::string& text,
                                                 const uint8_t* data, uint32_t length, uint32_t extra)
{
    // Reported before the inner receiver runs, so the raw bytes stand ahead of any lines it makes
    // of them. The length is given explicitly because the data may hold zero bytes.
    m_member.m_report("service " + std::to_string(m_number) + " code " + std::to_string(code) + " " +
                      zxserver::hexText(std::string_view(reinterpret_cast<const char*>(data), length)));
    if (m_inner)
        m_inner->OnServiceData(handle, code, text, data, length, extra);
}

void BuddyMember::ReportedService::OnServiceReady(uint32_t handle)
{
    // Routes without an inner receiver, such as the proof service, ignore this and the loss of the
    // handle.
    if (m_inner)
        m_inner->OnServiceReady(handle);
}

void BuddyMember::ReportedService::OnServiceLost(uint32_t handle)
{
    if (m_inner)
        m_inner->OnServiceLost(handle);
}

void BuddyMember::Coder::DispatchServiceError(const std::string&, uint16_t reason)
{
    if (m_member.m_endReported)
        return;
    // Set before the callbacks, so that a further error, even one raised from inside them, cannot
    // report the end twice.
    m_member.m_endReported = true;
    m_member.m_report("signed off with " + std::to_string(reason));
    m_member.m_ended(reason);
}

void BuddyMember::Coder::OnHello()
{
    // Visibility is announced from this hook and not from start, so a successful sign-on alone
    // does not yet send it.
    const int result = SendVisible(1);
    m_member.m_report(result == 0 ? "visible" : "visible refused with " + std::to_string(result));
}

void BuddyMember::Coder::OnPresence(bool online, const std::string& memberName, uint32_t)
{
    m_member.m_report((online ? "online " : "offline ") + memberName);
}

} // namespace zxmember
