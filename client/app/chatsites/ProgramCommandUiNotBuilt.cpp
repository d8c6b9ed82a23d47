// The commands' calls for windows not built yet, handed on to the stand-in, and the edition's
// values from the resource library.

#include "client/app/chatsites/ProgramCommandUiSite.h"
#include "client/app/standins/CommandUiStandIn.h"
#include "resources/ZxRes.h"

int ProgramCommandUiSite::GetStatusState()
{
    return m_notBuilt.GetStatusState();
}

void ProgramCommandUiSite::ShowStatusState(int state)
{
    m_notBuilt.ShowStatusState(state);
}

bool ProgramCommandUiSite::CanGoBack()
{
    return m_notBuilt.CanGoBack();
}

bool ProgramCommandUiSite::CanGoForward()
{
    return m_notBuilt.CanGoForward();
}

bool ProgramCommandUiSite::IsLoading()
{
    return m_notBuilt.IsLoading();
}

void ProgramCommandUiSite::GoBack()
{
    m_notBuilt.GoBack();
}

void ProgramCommandUiSite::GoForward()
{
    m_notBuilt.GoForward();
}

void ProgramCommandUiSite::Reload()
{
    m_notBuilt.Reload();
}

void ProgramCommandUiSite::StopLoading()
{
    m_notBuilt.StopLoading();
}

bool ProgramCommandUiSite::RefreshFrameState()
{
    return m_notBuilt.RefreshFrameState();
}

void ProgramCommandUiSite::ShowInviteeSelection()
{
    m_notBuilt.ShowInviteeSelection();
}

void ProgramCommandUiSite::OpenParticipateDialog()
{
    m_notBuilt.OpenParticipateDialog();
}

bool ProgramCommandUiSite::EventQuestionHasEntries()
{
    return m_notBuilt.EventQuestionHasEntries();
}

bool ProgramCommandUiSite::BrowserControlAvailable()
{
    return m_notBuilt.BrowserControlAvailable();
}

void ProgramCommandUiSite::MarkBrowserControlInUse()
{
    m_notBuilt.MarkBrowserControlInUse();
}

uint32_t ProgramCommandUiSite::GetColor(unsigned index)
{
    return ::GetColor(index);
}

bool ProgramCommandUiSite::UsesOldPlacesManager()
{
    int32_t flag = 0;
    return ::GetUseOldPTG(&flag) != 0;
}

bool ProgramCommandUiSite::NetscapeDefault()
{
    return ::GetNetscapeDefault() != 0;
}
