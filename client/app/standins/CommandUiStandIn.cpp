/*
 * Forwards status picture calls straight to the picture, which is a reference, and the auditorium
 * dialog calls to the events object, which may be null and is tested first.
 */
#include "client/app/standins/CommandUiStandIn.h"

#include "client/app/events/ProgramEvents.h"
#include "client/room/chatwnd/IStatusPicture.h"

int CommandUiStandIn::GetStatusState()
{
    return m_status.GetState();
}

void CommandUiStandIn::ShowStatusState(int state)
{
    m_status.ShowState(state);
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

// Without the events object the answer is false, as for a question with no entries.
bool CommandUiStandIn::EventQuestionHasEntries()
{
    return m_events && m_events->Events().EventQuestionHasEntries();
}

