/*
 * Builds the automation owner over the application's site; the CAutomation owns that site, which
 * refers to app, so app must outlive it.
 */
#include "client/browser/MakeAutomation.h"

#include "client/browser/AppAutomationSite.h"
#include "platform/framework/CWinApp.h"

std::unique_ptr<CAutomation> MakeAutomation(CRarozedApp& app)
{
    return std::make_unique<CAutomation>(std::make_unique<AppAutomationSite>(app),
                                         win::AfxGetInstanceHandle());
}
