/*
 * Supplies a Create that always fails, and clears participants before calling the hook, so an
 * override finds the list emptied.
 */
#include "buddylist/messages/CMessageDlgBase.h"

bool CMessageDlgBase::Create(win::DWORD /*member*/, const std::string& /*name*/, IMessageSender& /*owner*/,
                             win::CWnd* /*parent*/)
{
    return false;
}

void CMessageDlgBase::ClearParticipants()
{
    m_participants.Clear();
    OnParticipantsCleared();
}
