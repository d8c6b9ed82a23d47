/*
 * Carries out links handed over by the client core, trying each as a place link before an action
 * link. Unlike the browser's filter chain, it asks for no link origin.
 */
#include "client/browser/view/PlaceLinkParsers.h"

#include "client/browser/links/CPlaceAddress.h"
#include "client/browser/view/IBrowserHost.h"

void PlaceLinkParsers::HandleLink(const std::string& address)
{
    PlaceAddressContext context = m_host.GetPlaceAddressContext();
    CPlaceAddress place(context);
    if (place.ParsePlaceUrl(address)) {
        m_host.RunUrlCommand(place, 0);
        return;
    }
    RunActionLink(address, m_host.ActionPlace(), context.servers.kwoSuffix, /*trusted=*/true, m_pending);
}

bool PlaceLinkParsers::IsPlaceLink(const std::string& address)
{
    std::string page, parameters;
    int ownScheme = 0;
    // Only splits the address, so asking moves nobody and runs no command.
    return CPlaceAddress::SplitPlaceLink(address, page, parameters, ownScheme);
}

PlaceCommand PlaceLinkParsers::ParseCommandLine(const std::string& commandLine)
{
    CPlaceAddress place(m_host.GetPlaceAddressContext());
    // The result is not looked at; the command is built from whatever the place then holds.
    place.ParseCommandLine(commandLine);
    return place.ToCommand();
}
