/*
 * Forwards what the instant message windows ask for to the window registry, the application and
 * its settings, and the chat window. It holds no state of its own beyond references, so a window
 * stored under a key is the one the registry returns to its other users too.
 */
#include "client/app/memberwindows/ProgramImWindowSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/community/im/CPendingList.h"
#include "client/community/memberwindows/CMemberWindows.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "resources/ZxRes.h"

CImDlg* ProgramImWindowSite::GetImWindow(uint32_t key)
{
    return m_registry.GetImWindow(key);
}

void ProgramImWindowSite::SetImWindow(uint32_t key, CImDlg* window)
{
    m_registry.SetImWindow(key, window);
}

std::string ProgramImWindowSite::DisplayName(const ZxElementData& description)
{
    return m_app.GetUserInfoName2(description);
}

bool ProgramImWindowSite::GesturesInIm()
{
    // The resource library's switch is a number, and a value other than 0 counts as on.
    return ::GetGesturesInIM() != 0;
}

void ProgramImWindowSite::ResetIdleCount()
{
    // An instant message window can be in use while there is no chat window; then there is no
    // count to reset.
    if (CChatWnd* window = m_chat.Window())
        window->ResetIdleCount();
}

CGesturePalette* ProgramImWindowSite::GesturePalette()
{
    return m_chat.GesturePalette();
}

CEmoticonPalette* ProgramImWindowSite::EmoticonPalette()
{
    return m_chat.EmoticonPalette();
}

std::string ProgramImWindowSite::GestureFolder()
{
    return m_app.GetSettings().GestureDirectory;
}

std::string ProgramImWindowSite::EmoticonPath()
{
    return m_app.GetSettings().EmoticonPath;
}
