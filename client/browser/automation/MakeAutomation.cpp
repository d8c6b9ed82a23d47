/*
 * Builds the automation owner: the overload for the application wraps it in an AppAutomationSite,
 * and the overload for a site adds the module instance.
 */
#include "client/browser/automation/MakeAutomation.h"

#include "client/browser/automation/AppAutomationSite.h"
#include "platform/framework/CWinApp.h"

std::unique_ptr<CAutomation> MakeAutomation(CRarozedApp& app)
{
    return MakeAutomation(std::make_unique<AppAutomationSite>(app));
}

std::unique_ptr<CAutomation> MakeAutomation(std::unique_ptr<IAutomationSite> site)
{
    return std::make_unique<CAutomation>(std::move(site), win::AfxGetInstanceHandle());
}
