#pragma once
// The conference client on kesto's service link: the link's side of IConfLink, and the service
// routes' data of the conference service and its coming and going handed to the client.

#include "buddylist/conference/IConfLink.h"
#include "buddylist/presence/IServiceClients.h"

class CConfClient;
class CServiceLink;

class ConfServiceRoute : public IConfLink, public IConferenceReceiver
{
public:
    ConfServiceRoute(CServiceLink& link, CConfClient& client) : m_link(link), m_client(client) {}

    // IConfLink
    uint32_t GetMyMember() override;
    std::string GetMemberName(uint32_t member) override;
    std::string GetMemberPlaceName(uint32_t member) override;
    bool RequestServiceHandle(uint32_t type, uint32_t& handle) override;
    uint32_t SendToService(uint32_t handle, uint16_t code, const uint8_t* data, uint32_t length,
                           uint32_t requestId) override;

    // IConferenceReceiver
    void Receive(uint32_t handle, uint8_t code, const uint8_t* bytes, uint32_t length, uint32_t extra) override;
    void SetAvailable(bool available) override;

private:
    CServiceLink& m_link;
    CConfClient& m_client;
};
