#pragma once
// The buddy-list service's coder bound to the buddy manager and the service link: the hello
// brings the service up, presence reports go to the manager, requests go out through the link.
// It receives the link's data of the buddy-list service (327) and 289's code 9 (a new sign-on
// password, for the settings), and hears the server end the session.

#include "buddylist/core/CBLProt.h"
#include "buddylist/service/ServiceLinkReceivers.h"

class CBuddyManager;
class CServiceLink;
class CServiceRoutes;

class CBLProtClient : public CBLProt, public IServiceReceiver, public IServiceLinkSignOff, protected IBLProtReceiver
{
public:
    static constexpr uint16_t kBuddyListService = 327;
    static constexpr uint16_t kProofService = 289;
    static constexpr uint16_t kNewPasswordCode = 9;
    // Transmit without a link.
    static constexpr int kNoLink = 802;

    // The coder reports to the client itself.
    CBLProtClient() : CBLProt(this), m_proof(*this) {}

    // Both are kept; the client becomes the manager's coder, and the receiver of its services and
    // of the sign-off on the link.
    void Attach(CBuddyManager* manager, CServiceLink* link);
    // The client receives 327 and 289 from these routes.
    void RouteServices(CServiceRoutes& routes);

    // ---- IServiceReceiver: the buddy-list service ----
    void OnServiceData(uint32_t handle, uint16_t code, const std::string& text, const uint8_t* data,
                       uint32_t length, uint32_t extra) override;
    void OnServiceLost(uint32_t handle) override;
    // The reason comes from the server, without a service type: the buddy-list service is down.
    void DispatchServiceError(const std::string& server, uint16_t reason) override;

protected:
    // ---- IBLProtReceiver: the coder's reports and requests ----
    void OnHello() override;
    void OnPresence(bool online, const std::string& memberName, uint32_t number) override;
    void OnUpdateReports(bool begins) override;
    int Transmit(uint32_t handle, uint8_t code, const uint8_t* bytes, uint32_t length) override;
    void OnError(const std::string&) override {}

private:
    // 289: the proof service, of which only a new password is the client's.
    class ProofService final : public IServiceReceiver
    {
    public:
        explicit ProofService(CBLProtClient& client) : m_client(client) {}
        void OnServiceData(uint32_t handle, uint16_t code, const std::string& text, const uint8_t* data,
                           uint32_t length, uint32_t extra) override;

    private:
        CBLProtClient& m_client;
    };

    void TakeNewPassword(const std::string& password);

    CBuddyManager* m_manager = nullptr;
    CServiceLink* m_link = nullptr;
    ProofService m_proof;
};
