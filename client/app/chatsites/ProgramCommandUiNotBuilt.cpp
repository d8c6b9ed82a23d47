// The commands' calls for windows not built yet (the status picture's look, the community
// dialogs), handed on to the stand-in, and the edition's values from the resource library.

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
