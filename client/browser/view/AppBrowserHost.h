#pragma once
// The browser views' host in the program: the application object and its place (a place link is
// carried out by the application itself), with the room view's stage test reached through its
// small interface.
// The built-in community servers and the edition's web domain are given once at start-up
// (LoadCommunityServers, GetDefaultAnimationUrl).

#include "client/browser/links/AppLoginTarget.h"
#include "client/browser/links/PlaceActionTarget.h"
#include "client/browser/view/IBrowserHost.h"

class CRarozedApp;
class IStageTest;

// What the host forwards to; none may be null.
struct BrowserHostServices
{
    IStageTest* stage = nullptr;
};

class AppBrowserHost : public IBrowserHost
{
public:
    AppBrowserHost(CRarozedApp& app, const BrowserHostServices& services, CommunityServers servers,
                   std::string editionDomain);

    void SendBuddyListConnect(const std::string& community, const std::string& name,
                              const std::string& password) override;
    void RunUrlCommand(CPlaceAddress& address, int flag) override;
    ILoginTarget& LoginTarget() override { return m_login; }
    void SendConnect() override;
    void SendMessageUrl(const std::string& text) override;
    void ShowInfoBox(unsigned prefixId, unsigned formatId, unsigned formatId2) override;
    bool IsAwayFromPage() override;
    std::string GetWelcomePagePath() override;
    PlaceAddressContext GetPlaceAddressContext() override;
    IActionPlace& ActionPlace() override { return m_action; }
    TrustedPages GetTrustedPages() override;

private:
    CRarozedApp& m_app;
    BrowserHostServices m_services;
    CommunityServers m_servers;
    std::string m_editionDomain;
    AppLoginTarget m_login;
    PlaceActionTarget m_action;
};
