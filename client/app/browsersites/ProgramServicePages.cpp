/*
 * Holds no page itself: the service addresses are read from the application's sign-on texts on
 * every call, and the last visited one is stored back into the application.
 */
#include "client/app/browsersites/ProgramServicePages.h"

#include "client/core/app/CRarozedApp.h"

std::vector<std::string> ProgramServicePages::ServicePages()
{
    const SignOnTexts& signOn = m_app.GetSignOnTexts();
    return {signOn.directoryUrl, signOn.secondDirectoryPage, signOn.thirdDirectoryPage};
}

void ProgramServicePages::SetLastUrl(const std::string& address)
{
    m_app.m_currentDirectoryPage = address;
}
