#pragma once
// The instant-message manager on kesto's service link: its sends go out through the link, and
// the member messages, invitations, delivery failures and lookup answers the link hands up come
// to the manager.

#include "buddylist/im/IIMLink.h"
#include "buddylist/im/MemberInfo.h"
#include "buddylist/service/ServiceLinkReceivers.h"

#include <functional>
#include <string>

class CIMManager;
class CServiceLink;

class IMServiceLinkRoute : public IIMLink, public IServiceLinkMessages
{
public:
    // Attaches itself to the link as its message receiver; community gives the settings' server.
    IMServiceLinkRoute(CServiceLink& link, CIMManager& manager, std::function<std::string()> community);
    ~IMServiceLinkRoute() override;
    IMServiceLinkRoute(const IMServiceLinkRoute&) = delete;
    IMServiceLinkRoute& operator=(const IMServiceLinkRoute&) = delete;

    // IIMLink
    uint32_t SendToMember(uint32_t member, uint16_t kind, const std::string& text, const uint8_t* data,
                          uint32_t length) override;
    uint32_t GetMyMember() override;
    uint32_t GetMyPlace() override;
    std::string GetMemberName(uint32_t member) override;
    std::string GetMemberPlaceName(uint32_t member) override;
    uint32_t SendWithText(uint32_t limit, const std::string& name, uint32_t flag1, uint32_t flag2,
                          uint32_t tag) override;
    bool FindService(uint32_t type, uint32_t& handle) override;
    uint32_t SendToService(uint32_t handle, uint16_t code, const std::string& text, const uint8_t* data,
                           uint32_t length) override;

    // IServiceLinkMessages
    void OnMessage(uint32_t senderId, const std::string& senderName, uint32_t senderType, uint32_t targetId,
                   uint16_t kind, const std::string& text, const uint8_t* data, uint32_t length) override;
    void OnNotDelivered(uint32_t request, uint32_t result) override;
    void OnOldVersionReply(uint32_t senderId, const std::string& senderName) override;
    void OnInvitation(uint32_t zero, uint32_t senderId, const std::string& senderName, const std::string& key,
                      const std::string& text) override;
    void OnInvitationAnswer(uint32_t senderId, const std::string& senderName, const std::string& key,
                            const std::string& text, TmblNdrStream& stream) override;
    // A Send Message window's lookup answer goes to its window; the answers of the member
    // information's searches (tags 0 and 1) go to the receiver set here.
    void ShowMemberInfo(const zxapi::LocateEntry& entry) override;
    using MemberInfoReceiver = std::function<void(MemberInfoMode mode, const MemberInfo& info)>;
    void SetMemberInfoReceiver(MemberInfoReceiver receiver) { m_memberInfo = std::move(receiver); }
    std::string GetCommunity() override { return m_community ? m_community() : std::string(); }

private:
    CServiceLink& m_link;
    CIMManager& m_manager;
    std::function<std::string()> m_community;
    MemberInfoReceiver m_memberInfo;
};
