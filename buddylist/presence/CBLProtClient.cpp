/*
 * Carries the buddy-list protocol between the service link and the buddy manager. Requests leave
 * through Transmit; incoming data enters at OnServiceData, goes through Parse and comes back as
 * the OnHello, OnPresence and OnUpdateReports calls that inform the manager. Until Attach has
 * stored a manager and a link, reports are dropped and Transmit returns kNoLink.
 */
#include "buddylist/presence/CBLProtClient.h"

#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/CSettings.h"
#include "buddylist/service/CServiceLink.h"
#include "lib/zx/place/ZxMemberKey.h"

void CBLProtClient::Attach(CBuddyManager* manager, CServiceLink* link)
{
    // Both pointers are stored before the routes are set, so data arriving by a route finds them.
    m_manager = manager;
    m_link = link;
    if (manager)
        manager->AttachProtocol(this);
    if (link) {
        RouteServices(link->Routes());
        link->SetSignOffReceiver(this);
    }
}

void CBLProtClient::RouteServices(CServiceRoutes& routes)
{
    routes.Set(kBuddyListService, this);
    routes.Set(kProofService, &m_proof);
}

void CBLProtClient::OnHello()
{
    if (m_manager)
        m_manager->SetServiceUp(true);
}

void CBLProtClient::OnPresence(bool online, const std::string& memberName, uint32_t number)
{
    if (m_manager)
        m_manager->OnPresence(online, ZxMemberKey::normalised(memberName), number);
}

void CBLProtClient::OnUpdateReports(bool begins)
{
    if (m_manager)
        m_manager->OnUpdateReports(begins);
}

int CBLProtClient::Transmit(uint32_t handle, uint8_t code, const uint8_t* bytes, uint32_t length)
{
    if (!m_link)
        return kNoLink;
    return static_cast<int>(m_link->SendToService(handle, code, std::string(), bytes, length, 0));
}

void CBLProtClient::OnServiceData(uint32_t handle, uint16_t code, const std::string&, const uint8_t* data,
                                  uint32_t length, uint32_t)
{
    // The coder takes an 8-bit code, so only the low byte counts: 0x0105 is parsed as 5.
    Parse(handle, static_cast<uint8_t>(code & 0xFF), data, length);
}

void CBLProtClient::OnServiceLost(uint32_t)
{
    if (m_manager)
        m_manager->SetServiceUp(false);
}

void CBLProtClient::ProofService::OnServiceData(uint32_t, uint16_t code, const std::string& text, const uint8_t*,
                                                uint32_t, uint32_t)
{
    if (code == kNewPasswordCode)
        m_client.TakeNewPassword(text);
}

// Never traced. The secret store holds it only while the member keeps the password.
void CBLProtClient::TakeNewPassword(const std::string& password)
{
    CSettings* settings = m_manager ? m_manager->GetSettings() : nullptr;
    if (!settings)
        return;
    settings->SetPassword(password);
    // While the sign-on is to be shown, the new password is set but not saved from here.
    if (!settings->GetShowSignOn())
        settings->SaveSignOn();
}

void CBLProtClient::DispatchServiceError(const std::string&, uint16_t reason)
{
    if (!m_manager)
        return;
    // The service is marked down first, so the manager handles the reason with that state already
    // in place.
    m_manager->SetServiceUp(false);
    m_manager->OnServiceError(reason);
}
