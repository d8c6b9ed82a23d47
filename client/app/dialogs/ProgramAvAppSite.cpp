#include "client/app/dialogs/ProgramAvAppSite.h"

#include "client/app/chatwindow/IProgramChatWindow.h"
#include "client/community/dialogs/CAvAppClient.h"
#include "client/community/dialogs/CStartAvAppDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/settings/CAppSettings.h"

ProgramAvAppSite::ProgramAvAppSite(CRarozedApp& app, IProgramChatWindow& chat) : m_app(app), m_chat(chat) {}

ProgramAvAppSite::~ProgramAvAppSite() = default;

void ProgramAvAppSite::MakeClient()
{
    m_client = std::make_unique<CAvAppClient>(*this, m_app);
}

void ProgramAvAppSite::EndClient()
{
    m_client.reset();
}

std::optional<std::string> ProgramAvAppSite::RunStartAvApp()
{
    CStartAvAppDlg dialog(m_app.GetSettings(), m_chat.ChatWindow());
    if (dialog.DoModal() != win::IDOK)
        return std::nullopt;
    return dialog.Name();
}

void ProgramAvAppSite::StartAvApp(const std::string& programName)
{
    if (m_client)
        m_client->Start(programName);
}

std::string ProgramAvAppSite::OwnNickname()
{
    // The name the member signs on with: the current server's nickname. The settings' own
    // nickname holds only a name the command line or a link gave, empty on an ordinary start.
    return m_app.GetSettings().GetServerNickName(m_app.GetServerHost());
}

std::string ProgramAvAppSite::NormalFacePicture()
{
    return m_app.GetSettings().PictureNormal;
}
