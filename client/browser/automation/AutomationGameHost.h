#pragma once
// The automation owner's game host in the program: the events the owner raises, handed to the
// real holder of the game control (CGameHost) with the values its dispatch methods take, read
// from the place as it stands.

#include "client/browser/automation/IAutomationGameHost.h"
#include "client/core/games/CGameHost.h"

class IGameHostOwner;

class AutomationGameHost : public IAutomationGameHost
{
public:
    // The control's requests go back to the owner.
    explicit AutomationGameHost(IGameHostOwner& owner) : m_host(owner) {}

    CGameHost* GameHost() override { return &m_host; }

    void Send(uint32_t senderId, const std::string& senderName, uint16_t type, uint32_t toId,
              uint16_t sendType, const std::string& text, const TmblBuffer& data) override;
    void StartGame() override;
    void EndGame() override { m_host.EndGame(); }
    void Release() override { m_host.Release(); }
    void JoinGroup(ZxMember* member, ZxGroup* group) override;
    void LeaveGroup(ZxMember* member, ZxGroup* group) override;
    void EnumMembers(uint32_t current, uint16_t level, uint32_t id, const std::string& name, uint16_t type,
                     uint32_t x, uint32_t y) override;
    // A game control has no method for another member's service request: nothing goes to it.
    void ServiceRequested(uint32_t, uint32_t, const std::string&, uint16_t, const std::string&,
                          const TmblBuffer&) override
    {
    }
    void SendFromService(uint32_t serviceId, uint32_t recordId, uint16_t kind, const std::string& text,
                         const TmblBuffer& data, const ZxServiceRecord& service) override;

private:
    CGameHost m_host;
};
