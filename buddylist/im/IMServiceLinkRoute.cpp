/*
 * Passes calls both ways between the service link and the manager, holding references to both, so
 * each must outlive this object. Sends and queries go straight to the link; only FindService
 * reshapes its result. Calls coming up from the link go to the manager, and a lookup answer is
 * offered to the manager first and to the member information receiver second. The route is
 * attached from its constructor to its destructor.
 */
#include "buddylist/im/IMServiceLinkRoute.h"

#include "buddylist/im/CIMManager.h"
#include "buddylist/service/CServiceLink.h"
#include "lib/tmbl/TmblNdrStream.h"

IMServiceLinkRoute::IMServiceLinkRoute(CServiceLink& link, CIMManager& manager,
                                       std::function<std::string()> community)
    : m_link(link), m_manager(manager), m_community(std::move(community))
{
    m_link.SetMessageReceiver(this);
}

IMServiceLinkRoute::~IMServiceLinkRoute()
{
    // The link must still be alive here; detaching leaves it without a pointer to a destroyed
    // receiver.
    m_link.SetMessageReceiver(nullptr);
}

uint32_t IMServiceLinkRoute::SendToMember(uint32_t member, uint16_t kind, const std::string& text,
                                          const uint8_t* data, uint32_t length)
{
    return m_link.SendToMember(member, kind, text, data, length);
}

uint32_t IMServiceLinkRoute::GetMyMember()
{
    return m_link.GetMyMember();
}

uint32_t IMServiceLinkRoute::GetMyPlace()
{
    return m_link.GetMyPlace();
}

std::string IMServiceLinkRoute::GetMemberName(uint32_t member)
{
    return m_link.GetMemberName(member);
}

std::string IMServiceLinkRoute::GetMemberPlaceName(uint32_t member)
{
    return m_link.GetMemberPlaceName(member);
}

uint32_t IMServiceLinkRoute::SendWithText(uint32_t limit, const std::string& name, uint32_t flag1, uint32_t flag2,
                                          uint32_t tag)
{
    return m_link.SendWithText(limit, name, flag1, flag2, tag);
}

bool IMServiceLinkRoute::FindService(uint32_t type, uint32_t& handle)
{
    uint32_t number = type;
    // Cleared first, so that a call that leaves the handle untouched reads as not found: success
    // takes both a return of 0 and a nonzero handle.
    handle = 0;
    return m_link.RequestServiceHandle(&handle, &number, nullptr) == 0 && handle != 0;
}

uint32_t IMServiceLinkRoute::SendToService(uint32_t handle, uint16_t code, const std::string& text,
                                           const uint8_t* data, uint32_t length)
{
    return m_link.SendToService(handle, code, text, data, length, 0);
}

void IMServiceLinkRoute::OnMessage(uint32_t senderId, const std::string& senderName, uint32_t senderType,
                                   uint32_t targetId, uint16_t kind, const std::string& text, const uint8_t* data,
                                   uint32_t length)
{
    m_manager.OnMessage(senderId, senderName, senderType, targetId, kind, text, data, length);
}

void IMServiceLinkRoute::OnNotDelivered(uint32_t request, uint32_t result)
{
    m_manager.OnNotDelivered(request, result);
}

void IMServiceLinkRoute::OnOldVersionReply(uint32_t senderId, const std::string& senderName)
{
    m_manager.OnOldVersionReply(senderId, senderName);
}

void IMServiceLinkRoute::OnInvitation(uint32_t, uint32_t senderId, const std::string& senderName,
                                      const std::string& key, const std::string& text)
{
    // The link's first argument is not passed on.
    m_manager.OnInvitation(senderId, senderName, key, text);
}

void IMServiceLinkRoute::OnInvitationAnswer(uint32_t senderId, const std::string& senderName,
                                            const std::string& key, const std::string& text, TmblNdrStream& stream)
{
    // The manager gets the unread part of the stream as pointer and length, not the stream itself.
    m_manager.OnInvitationAnswer(senderId, senderName, key, text, stream.cursor(), stream.remaining());
}

void IMServiceLinkRoute::ShowMemberInfo(const zxapi::LocateEntry& entry)
{
    // The manager sees the tag cut to 16 bits, and a null name becomes an empty string.
    if (m_manager.OnLookupAnswer(static_cast<uint16_t>(entry.tag), entry.id, entry.name ? entry.name : ""))
        return;
    // Compares the full 32-bit tag, so the cast stays inside the enum: 0 shows the information, 1
    // goes to the room, and 0x10001, offered to the manager as 1, is dropped here. Without a
    // receiver the answer is dropped too.
    if (m_memberInfo && entry.tag <= uint32_t(MemberInfoMode::GoToRoom))
        m_memberInfo(MemberInfoMode(entry.tag), MemberInfoOf(entry));
}
