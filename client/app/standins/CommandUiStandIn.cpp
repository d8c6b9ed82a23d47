#include "client/app/standins/CommandUiStandIn.h"

#include "client/app/events/ProgramEvents.h"
#include "client/app/standins/NotBuiltYet.h"
#include "client/room/chatwnd/IStatusPicture.h"

int CommandUiStandIn::GetStatusState()
{
    return m_status.GetState();
}

void CommandUiStandIn::ShowStatusState(int state)
{
    m_status.ShowState(state);
}

bool CommandUiStandIn::CanGoBack()
{
    NotBuiltYet(Neighbour::BrowserFrame, "CanGoBack");
    return {};
}

bool CommandUiStandIn::CanGoForward()
{
    NotBuiltYet(Neighbour::BrowserFrame, "CanGoForward");
    return {};
}

bool CommandUiStandIn::IsLoading()
{
    NotBuiltYet(Neighbour::BrowserFrame, "IsLoading");
    return {};
}

void CommandUiStandIn::GoBack()
{
    NotBuiltYet(Neighbour::BrowserFrame, "GoBack");
}

void CommandUiStandIn::GoForward()
{
    NotBuiltYet(Neighbour::BrowserFrame, "GoForward");
}

void CommandUiStandIn::Reload()
{
    NotBuiltYet(Neighbour::BrowserFrame, "Reload");
}

void CommandUiStandIn::StopLoading()
{
    NotBuiltYet(Neighbour::BrowserFrame, "StopLoading");
}

bool CommandUiStandIn::RefreshFrameState()
{
    NotBuiltYet(Neighbour::BrowserFrame, "RefreshFrameState");
    return {};
}

void CommandUiStandIn::ShowInviteeSelection()
{
    if (m_events)
        m_events->ShowInviteeSelection();
}

void CommandUiStandIn::OpenParticipateDialog()
{
    if (m_events)
        m_events->Events().OpenParticipateDialog();
}

bool CommandUiStandIn::EventQuestionHasEntries()
{
    return m_events && m_events->Events().EventQuestionHasEntries();
}



bool CommandUiStandIn::BrowserControlAvailable()
{
    NotBuiltYet(Neighbour::BrowserFrame, "BrowserControlAvailable");
    return {};
}

void CommandUiStandIn::MarkBrowserControlInUse()
{
    NotBuiltYet(Neighbour::BrowserFrame, "MarkBrowserControlInUse");
}
