/*
 * Serves the directory program from the application and the browser views' host. Names and
 * addresses are read from m_app at each call and not cached here, so a change of place or nickname
 * shows in the next answer.
 */
#include "client/app/browsersites/ProgramDirectorySite.h"

#include "client/app/browsersites/ProgramBrowserFrames.h"
#include "client/browser/frames/ServicePages.h"
#include "client/browser/view/AppBrowserHost.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"

void ProgramDirectorySite::SendToDirectory(uint32_t code, const std::string& text)
{
    m_app.SendToDirectory(kDirectoryClass, code, text);
}

// The directory page the server gave at sign-on.
std::string ProgramDirectorySite::GetDirectoryHome()
{
    return m_app.GetSignOnTexts().directoryUrl;
}

// The member's profile page, which command 32897 opens too.
std::string ProgramDirectorySite::GetMemberDirectoryAddress()
{
    return m_app.GetSignOnTexts().profileUrl;
}

std::string ProgramDirectorySite::GetNickname()
{
    return m_app.GetSettings().nickname;
}

std::string ProgramDirectorySite::GetPlaceName()
{
    const CPlace* place = m_app.GetPlace();
    // Without a place the name is empty, so callers need no test of their own.
    return place ? place->name() : std::string();
}

void ProgramDirectorySite::NoteVisitedAddress(const std::string& address)
{
    // The decision whether to keep the address is made in NoteVisitedUrl, with m_servicePages as
    // the store it works on.
    NoteVisitedUrl(address, m_servicePages);
}

void ProgramDirectorySite::RunUrlCommand(const PlaceCommand& command, int directoryFlag)
{
    m_app.RunUrlCommand(command, directoryFlag);
}

void ProgramDirectorySite::NotifyDirectory()
{
    // The frames are optional, unlike the application and the host, which are references and need
    // no test.
    if (m_browserFrames)
        m_browserFrames->NotifyDirectory();
}

PlaceAddressContext ProgramDirectorySite::GetPlaceAddressContext()
{
    return m_host.GetPlaceAddressContext();
}

IActionPlace& ProgramDirectorySite::ActionPlace()
{
    // Returns the host's own object by reference, so it is usable only as long as the host keeps
    // it.
    return m_host.ActionPlace();
}
