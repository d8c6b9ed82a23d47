/*
 * Answers the browser views' questions from the application object and its current place, and
 * passes their requests on to the application. The address context and the page list are put
 * together from the application's present state at each call, so a caller has to ask again after
 * the settings, the sign-on texts or the place change. The servers and the edition's domain are
 * fixed at construction.
 */
#include "client/browser/view/AppBrowserHost.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/settings/AppFilePath.h"

#include <algorithm>

// The stage pointer is dereferenced in the initializer list, so it must be set before the host is
// made.
AppBrowserHost::AppBrowserHost(CRarozedApp& app, const BrowserHostServices& services,
                               CommunityServers servers, std::string editionDomain)
    : m_app(app), m_services(services), m_servers(std::move(servers)),
      m_editionDomain(std::move(editionDomain)), m_login(app), m_action(app, *services.stage)
{
}

void AppBrowserHost::SendBuddyListConnect(const std::string& community, const std::string& name,
                                          const std::string& password)
{
    m_app.SendBuddyListConnect(community, name, password);
}

void AppBrowserHost::RunUrlCommand(CPlaceAddress& address, int flag)
{
    m_app.RunUrlCommand(address.ToCommand(), flag);
}

void AppBrowserHost::SendConnect()
{
    m_app.SendConnect();
}

void AppBrowserHost::SendMessageUrl(const std::string& text)
{
    m_app.SendMessageUrl(text);
}

void AppBrowserHost::ShowInfoBox(unsigned prefixId, unsigned formatId, unsigned formatId2)
{
    m_app.ShowInfoBox(prefixId, formatId, formatId2);
}

bool AppBrowserHost::IsAwayFromPage()
{
    const CPlace* place = m_app.GetPlace();
    // Without a place the answer is false, the same as for a place entered through its page.
    return place && place->m_awayFromPage != 0;
}

std::string AppBrowserHost::GetWelcomePagePath()
{
    return m_app.m_welcomePage;
}

// The list file is the settings' one once they are loaded (its "\" separators mapped for
// opening), else the program folder's.
PlaceAddressContext AppBrowserHost::GetPlaceAddressContext()
{
    std::string listFile = m_app.GetSettings().ListFile;
    if (listFile.empty())
        listFile = GetServerListPath();
    // This runs on the fallback path as well: "data\list.txt" becomes "data/list.txt".
    std::replace(listFile.begin(), listFile.end(), '\\', '/');
    // The context carries a pointer to this host, so it must not be used after the host is gone.
    return {m_servers, listFile, this};
}

TrustedPages AppBrowserHost::GetTrustedPages()
{
    TrustedPages trusted;
    trusted.homeFolder = GetAppFilePath();
    trusted.communityHost = m_app.GetServerHost();
    const SignOnTexts& signOn = m_app.m_signOn;
    // Sign-on pages that are empty are skipped, so the list gets no blank entry.
    for (const std::string* page :
         {&signOn.directoryUrl, &signOn.secondDirectoryPage, &signOn.thirdDirectoryPage})
        if (!page->empty())
            trusted.servicePages.push_back(*page);
    trusted.editionDomain = m_editionDomain;
    // Without a place, or outside an auditorium, auditoriumPage keeps its initial value.
    if (const CPlace* place = m_app.GetPlace(); place && IsAuditoriumPlace(place))
        place->GetPageUrl(trusted.auditoriumPage);
    return trusted;
}
