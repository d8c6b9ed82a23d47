// The commands' calls for the place's page frame: without a page frame (before start-up makes the
// chat window, after exit) the commands do nothing and answer no.

#include "client/app/browsersites/ProgramSpyWndSite.h"
#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/commands/ProgramCommandUiSite.h"
#include "client/browser/spy/CSpyWnd.h"

bool ProgramCommandUiSite::CanGoBack()
{
    CSpyWnd* frame = m_chat.Spy();
    return frame && frame->CanGoBack();
}

bool ProgramCommandUiSite::CanGoForward()
{
    CSpyWnd* frame = m_chat.Spy();
    return frame && frame->CanGoForward();
}

bool ProgramCommandUiSite::IsLoading()
{
    CSpyWnd* frame = m_chat.Spy();
    return frame && frame->busy();
}

void ProgramCommandUiSite::GoBack()
{
    if (CSpyWnd* frame = m_chat.Spy())
        frame->GoBack();
}

void ProgramCommandUiSite::GoForward()
{
    if (CSpyWnd* frame = m_chat.Spy())
        frame->GoForward();
}

void ProgramCommandUiSite::Reload()
{
    if (CSpyWnd* frame = m_chat.Spy())
        frame->Refresh();
}

void ProgramCommandUiSite::StopLoading()
{
    if (CSpyWnd* frame = m_chat.Spy())
        frame->Stop();
}

bool ProgramCommandUiSite::HasPage()
{
    return m_pageFrame && m_pageFrame->PageLoaded();
}

void ProgramCommandUiSite::GetPageTexts(std::string& address, std::string& title)
{
    address.clear();
    title.clear();
    if (CSpyWnd* frame = m_chat.Spy())
        frame->GetPageTexts(address, title);
}

bool ProgramCommandUiSite::RefreshFrameState()
{
    CSpyWnd* frame = m_chat.Spy();
    return frame && frame->OnIdle();
}
