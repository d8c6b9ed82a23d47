#pragma once
// What the automation owner asks of the game host (CGameHost): the events it hands on to the
// hosted game control, and its end. The game host implements it; until it is joined to the
// owner, tests use a recording stand-in.

#include <cstdint>
#include <string>

class CGameHost;
class TmblBuffer;
class ZxGroup;
class ZxMember;
class ZxServiceRecord;

class IAutomationGameHost
{
public:
    virtual ~IAutomationGameHost() = default;

    // The real holder of the control (a stand-in has none).
    virtual CGameHost* GameHost() { return nullptr; }

    // The control's Send: a line of kind 0 or a message that carries data.
    virtual void Send(uint32_t senderId, const std::string& senderName, uint16_t type, uint32_t toId,
                      uint16_t sendType, const std::string& text, const TmblBuffer& data) = 0;
    // The local user opened or entered a table.
    virtual void StartGame() = 0;
    virtual void EndGame() = 0;
    virtual void Release() = 0;
    // Another member entered or left the group.
    virtual void JoinGroup(ZxMember* member, ZxGroup* group) = 0;
    virtual void LeaveGroup(ZxMember* member, ZxGroup* group) = 0;
    // One member of the group the control asked for.
    virtual void EnumMembers(uint32_t current, uint16_t level, uint32_t id, const std::string& name,
                             uint16_t type, uint32_t x, uint32_t y) = 0;
    // A service's request from another member, and a service's reply.
    virtual void ServiceRequested(uint32_t serviceId, uint32_t senderId, const std::string& senderName,
                                  uint16_t kind, const std::string& text, const TmblBuffer& data) = 0;
    virtual void SendFromService(uint32_t serviceId, uint32_t recordId, uint16_t kind, const std::string& text,
                                 const TmblBuffer& data, const ZxServiceRecord& service) = 0;
};
