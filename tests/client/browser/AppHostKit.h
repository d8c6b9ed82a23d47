#pragma once
// The browser host over the real application object and place (the client core's test kit),
// with a recording stand-in for the room view's stage test.

#include "client/browser/links/IStageTest.h"
#include "client/browser/view/AppBrowserHost.h"
#include "client/browser/view/CBrowser.h"
#include "client/core/place/MemberRoles.h"
#include "tests/client/core/CoreTestKit.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace browsertest {

class RecordingHostServices : public IStageTest
{
public:
    std::vector<std::string> calls;
    // Unset: the room view's own test on the place (an auditorium, the local member within the
    // main container).
    std::optional<bool> onStage;

    BrowserHostServices Services() { return {this}; }

    bool IsOnStage(CPlace& place) override
    {
        calls.push_back("IsOnStage");
        if (onStage)
            return *onStage;
        ZxMember* me = place.myself();
        return IsAuditoriumPlace(&place) && me && me->isWithin(place.list0());
    }
};

// The edition's built-in servers as start-up reads them from the test kit's edition.
inline CommunityServers KitServers()
{
    CommunityServers servers;
    servers.defaultServer = "chat.example.net";
    return servers;
}

// A browser view whose host is the application of a client-core test.
struct AppHost
{
    AppHost(CRarozedApp& app, RecordingHostServices& services)
        : host(app, services.Services(), KitServers(), "www.example.net"), view(host)
    {
    }
    AppBrowserHost host;
    CBrowser view;
};

} // namespace browsertest
