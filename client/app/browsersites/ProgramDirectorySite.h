#pragma once
// The directory program's partner in the program: answers go to the window of class
// "ZXDirectory" through the application; place addresses and URL commands run through the
// application and the browser views' host. The directory addresses are the sign-on's; a visited
// page is kept as the last service page unless it is one of the server's. A followed place link
// is told to the directory program through the browser frames.

#include "client/app/browsersites/ProgramServicePages.h"
#include "client/browser/links/IDirectorySite.h"

class AppBrowserHost;
class CRarozedApp;
class ProgramBrowserFrames;

class ProgramDirectorySite : public IDirectorySite
{
public:
    static constexpr const char* kDirectoryClass = "ZXDirectory";

    // Each outlives this object; without browser frames (null) a followed place link tells the
    // directory program nothing.
    ProgramDirectorySite(CRarozedApp& app, AppBrowserHost& host, ProgramBrowserFrames* frames)
        : m_app(app), m_host(host), m_servicePages(app), m_browserFrames(frames)
    {
    }

    void SendToDirectory(uint32_t code, const std::string& text) override;
    std::string GetDirectoryHome() override;
    std::string GetMemberDirectoryAddress() override;
    std::string GetNickname() override;
    std::string GetPlaceName() override;
    void NoteVisitedAddress(const std::string& address) override;
    void RunUrlCommand(const PlaceCommand& command, int directoryFlag) override;
    void NotifyDirectory() override;
    PlaceAddressContext GetPlaceAddressContext() override;
    IActionPlace& ActionPlace() override;

private:
    CRarozedApp& m_app;
    AppBrowserHost& m_host;
    ProgramServicePages m_servicePages;
    ProgramBrowserFrames* m_browserFrames;
};
