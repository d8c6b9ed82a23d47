/*
 * Adapts the conference client to the service link: requests from the client pass to the link, and
 * received data and availability changes go to the client. It holds only references, so link and
 * client must both outlive it.
 */
#include "buddylist/conference/ConfServiceRoute.h"

#include "buddylist/conference/CConfClient.h"
#include "buddylist/service/CServiceLink.h"

uint32_t ConfServiceRoute::GetMyMember()
{
    return m_link.GetMyMember();
}

std::string ConfServiceRoute::GetMemberName(uint32_t member)
{
    return m_link.GetMemberName(member);
}

std::string ConfServiceRoute::GetMemberPlaceName(uint32_t member)
{
    return m_link.GetMemberPlaceName(member);
}

bool ConfServiceRoute::RequestServiceHandle(uint32_t type, uint32_t& handle)
{
    uint32_t found = 0;
    uint32_t number = type;
    // A nonzero result and a zero handle both count as no service; the caller's handle is then
    // left unchanged, because it is written only after this test.
    if (m_link.RequestServiceHandle(&found, &number, nullptr) != 0 || found == 0)
        return false;
    handle = found;
    return true;
}

uint32_t ConfServiceRoute::SendToService(uint32_t handle, uint16_t code, const uint8_t* data, uint32_t length,
                                         uint32_t requestId)
{
    return m_link.SendToService(handle, code, "", data, length, requestId);
}

void ConfServiceRoute::Receive(uint32_t handle, uint8_t code, const uint8_t* bytes, uint32_t length, uint32_t extra)
{
    m_client.Dispatch(handle, code, length, bytes, extra);
}

void ConfServiceRoute::SetAvailable(bool available)
{
    m_client.SetServiceUp(available);
}
