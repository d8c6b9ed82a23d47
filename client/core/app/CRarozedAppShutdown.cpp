// Shutdown of the chat client, when the message loop has ended or start-up answered false. Every
// step ends only what start-up or the run made, so a shutdown after a partial start-up frees
// just that; the settings are saved only when the main window existed.

#include "client/core/app/CRarozedApp.h"

#include "client/core/app/IStartupWindows.h"
#include "client/core/neighbours/IAutomationMaker.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/neighbours/IMediaUi.h"
#include "client/core/place/CPlace.h"
#include "platform/base/Trace.h"
#include "platform/framework/AfxOle.h"
#include "platform/framework/CWnd.h"
#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"

int CRarozedApp::ExitInstance()
{
    m_running = 0;
    // An external browser's components must not hold the exit up.
    if (UsesExternalBrowser())
        win::AfxOleTerm(FALSE);
    // The hosted game ends before the automation service stops.
    if (m_automationMade) {
        m_neighbours.automationMaker->EndHostedGame();
        m_neighbours.automationMaker->DestroyAutomation();
        m_neighbours.automation = m_automationBefore;
        m_automationMade = false;
    }
    EndCompanion(StartupObject::AvAppClient);
    // Calls, file sessions and dialogs are only ever opened from the chat window.
    IStartupWindows* windows = m_neighbours.startup;
    const bool hadChatWindow = m_chatWindow != nullptr;
    if (hadChatWindow) {
        if (Media().VoiceCallRunning())
            windows->End(StartupObject::VoiceCall);
        if (Media().FileSessionRunning())
            windows->End(StartupObject::FileSession);
    }
    win::trace::Write("shutdown: the browser's registry value: not applicable here");
    if (m_place)
        m_place->DestroyDdeClient();
    if (hadChatWindow) {
        windows->End(StartupObject::PlacesManager);
        windows->End(StartupObject::LocateDialog);
        windows->End(StartupObject::InviteeSelection);
        Browser().CloseDirectoryWindow();
        windows->End(StartupObject::PrivateRoomDialog);
    }
    const win::HWND chat = m_chatWindow ? m_chatWindow->GetSafeHwnd() : nullptr;
    if (chat && win::IsWindow(chat)) {
        // The layout and position of this run are kept.
        m_settings.SaveAllSettings(1, 1);
        windows->TakeBackTornOffPages();
        windows->DestroyChatWindow();
        if (win::IsWindow(chat))
            win::DestroyWindow(chat);
    }
    if (hadChatWindow && m_pMainWnd == m_chatWindow)
        m_pMainWnd = nullptr;
    m_chatWindow = nullptr;
    if (m_statusPicture) {
        RemoveWindow(m_statusPicture);
        windows->DestroyStatusPicture();
        m_statusPicture = nullptr;
    }
    SetPlace(nullptr);
    if (hadChatWindow)
        windows->End(StartupObject::SharedPictures);
    EndCompanion(StartupObject::RectAnimator);
    EndCompanion(StartupObject::MemberWindows);
    EndCompanion(StartupObject::DirectoryCallback);
    EndCompanion(StartupObject::PlacesHistory);
    EndCompanion(StartupObject::InPlaceTransfer);
    m_madeObjects.clear();
    m_normalFont.DeleteObject();
    m_boldFont.DeleteObject();
    for (auto& picture : m_pictures)
        picture.reset();
    if (m_resourceLibrary) {
        // Resources are taken from the program again once the library is gone.
        if (win::AfxGetResourceHandle() == m_resourceLibrary)
            win::AfxSetResourceHandle(win::AfxGetInstanceHandle());
        win::FreeLibrary(m_resourceLibrary);
        m_resourceLibrary = nullptr;
    }
    const int code = win::CWinApp::ExitInstance();
    return m_startFailed ? 1 : code;
}
