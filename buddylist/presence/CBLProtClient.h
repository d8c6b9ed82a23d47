#pragma once
// The buddy-list service's coder bound to the buddy manager and the service link: the hello
// brings the service up, presence reports go to the manager, requests go out through the link.
// It is also the link's service receiver, through which all service data of the program passes:
// 327 to the coder, 334 to the conference client, 335 to the list-store client and 289's code 9
// (a new sign-on password) to the settings.

#include "buddylist/core/CBLProt.h"
#include "buddylist/service/ServiceLinkReceivers.h"

class CBuddyManager;
class CServiceLink;
class IConferenceReceiver;
class IListStoreReceiver;

class CBLProtClient : public CBLProt, public IServiceLinkServices, protected IBLProtReceiver
{
public:
    static constexpr uint16_t kBuddyListService = 327;
    static constexpr uint16_t kConferenceService = 334;
    static constexpr uint16_t kListStoreService = 335;
    static constexpr uint16_t kProofService = 289;
    static constexpr uint16_t kNewPasswordCode = 9;
    // Transmit without a link.
    static constexpr int kNoLink = 802;

    // The coder reports to the client itself.
    CBLProtClient() : CBLProt(this) {}

    // Both are kept; the client becomes the link's service receiver and the manager's coder.
    void Attach(CBuddyManager* manager, CServiceLink* link);
    void SetListStore(IListStoreReceiver* listStore) { m_listStore = listStore; }
    void SetConferences(IConferenceReceiver* conferences) { m_conferences = conferences; }

    void DispatchServiceData(uint32_t handle, uint16_t number, uint16_t code, const std::string& text,
                             const uint8_t* data, uint32_t length, uint32_t extra) override;
    // The reason comes from the server, without a service type: the buddy-list service is down.
    void DispatchServiceError(const std::string& server, uint16_t reason) override;
    void DispatchServiceReady(uint32_t handle, uint16_t number) override;
    void DispatchServiceLost(uint32_t handle, uint16_t number) override;

protected:
    // ---- IBLProtReceiver: the coder's reports and requests ----
    void OnHello() override;
    void OnPresence(bool online, const std::string& memberName, uint32_t number) override;
    void OnUpdateReports(bool begins) override;
    int Transmit(uint32_t handle, uint8_t code, const uint8_t* bytes, uint32_t length) override;
    void OnError(const std::string&) override {}

private:
    void TakeNewPassword(const std::string& password);

    CBuddyManager* m_manager = nullptr;
    CServiceLink* m_link = nullptr;
    IListStoreReceiver* m_listStore = nullptr;
    IConferenceReceiver* m_conferences = nullptr;
};
