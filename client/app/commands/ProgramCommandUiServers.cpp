// The Community Servers command's dialog over the program's list file and settings.

#include "client/app/commands/ProgramCommandUiSite.h"

#include "client/app/servers/ProgramServersDlgSite.h"
#include "client/community/servers/CServersDlg.h"
#include "client/core/app/CRarozedApp.h"

std::optional<IAppCommandUi::ServerChoice>
ProgramCommandUiSite::RunCommunityServers(const std::string& currentHost)
{
    ProgramServersDlgSite site(m_app);
    CServersDlg dialog(m_app.GetSettings(), site, m_app, currentHost);
    if (dialog.DoModal() != win::IDOK)
        return std::nullopt;
    return ServerChoice{dialog.ChosenAddress(), dialog.ChosenName()};
}
