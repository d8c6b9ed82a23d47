/*
 * Passes the people page's requests on to the objects that can meet them, keeping no state beyond
 * the references it was built with. Application commands travel as window messages through the
 * chat window; the other requests are direct calls on the application or the avatar windows.
 */
#include "client/app/people/ProgramPeoplePageSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/core/app/CRarozedApp.h"
#include "client/room/chatwnd/CChatWnd.h"

// SendMessage returns only after the command has been handled. Without a chat window the command
// is dropped.
void ProgramPeoplePageSite::RunAppCommand(win::UINT command)
{
    // The chat window routes its commands on to the application.
    if (CChatWnd* window = m_chat.Window())
        window->SendMessage(win::WM_COMMAND, command, 0);
}

void ProgramPeoplePageSite::LaunchBuddyList()
{
    m_app.LaunchBuddyList();
}

void ProgramPeoplePageSite::OpenDescribedIdentity(const ZxElementData& person, bool ignored)
{
    m_members.OpenDescribedIdentity(person, ignored);
}

CDib* ProgramPeoplePageSite::GetBackgroundPicture()
{
    return m_app.GetBackgroundPicture();
}

void ProgramPeoplePageSite::AddWindow(win::CWnd* window)
{
    m_app.AddWindow(window);
}

void ProgramPeoplePageSite::RemoveWindow(win::CWnd* window)
{
    m_app.RemoveWindow(window);
}
