#pragma once
// What the place session hands to the automation owner (CAutomation), its DDE client of an
// external browser (CPlaceDdeClient) and the game host (CGameHost). The automation owner
// implements it; until it does, tests use a recording stand-in.

#include <cstdint>
#include <string>

class CGameHost;
class TmblBuffer;
class TmblList;
class ZxMember;
class ZxServiceRecord;

class IAutomationOwner
{
public:
    virtual ~IAutomationOwner() = default;

    virtual void NotifyConnected() = 0;
    virtual void NotifyNavigated() = 0;
    virtual void NotifyDisconnecting(unsigned stringId) = 0;
    virtual void NotifySay(uint32_t senderId, const std::string& senderName, const std::string& text,
                           const TmblBuffer& data, uint32_t targetKind) = 0;
    virtual void NotifySend(uint32_t senderId, const std::string& senderName, const std::string& text,
                            const TmblBuffer& data, uint32_t targetKind, uint32_t sendCode) = 0;
    virtual void NotifyPlaceList(const TmblList& list) = 0;
    virtual void NotifyPresenceFace(ZxMember* member) = 0;
    // A service's request from another member, handed on as it came.
    virtual void OnServiceRequest(uint32_t serviceId, uint32_t senderId, const std::string& senderName,
                                  uint16_t kind, const std::string& text, const TmblBuffer& data) = 0;
    // Every service reply goes on to the game control: the owner hands it to its game host
    // (CGameHost::SendFromService, the same arguments).
    virtual void SendFromService(uint32_t serviceId, uint32_t recordId, uint16_t kind,
                                 const std::string& text, const TmblBuffer& data,
                                 const ZxServiceRecord& service) = 0;
    // CPlaceDdeClient::GetBrowserWindowInfo: the external browser's location and title.
    virtual bool GetBrowserWindowInfo(std::string& location, std::string& title) = 0;
    // The chat window's 0x507: the requests that waited for the local user's avatar run now.
    virtual void DrainQueue() = 0;

    // ---- the game host it owns ----
    // What the application's game addresses start a table with; null when there is none.
    virtual CGameHost* GetGameHost() = 0;
};
