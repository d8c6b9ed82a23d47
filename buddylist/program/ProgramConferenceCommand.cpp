// The frame's Conference command: the frame hands the commands it has no handler for to the
// application, which runs this one through the frame's conferences.

#include "buddylist/conference/windows/FrameConferences.h"
#include "buddylist/program/KestoProgram.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/MessageMap.h"

void CBuddyListApp::OnConference()
{
    if (m_frameConferences && m_frameConferences->CanStartConference())
        m_frameConferences->StartConference();
}

void CBuddyListApp::OnUpdateConference(win::CCmdUI* ui)
{
    ui->Enable(m_frameConferences && m_frameConferences->CanStartConference());
}

const win::MessageMap* CBuddyListApp::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CWinApp::GetMessageMap(),
        {
            win::MapCommand(FrameConferences::kConferenceCommand, &CBuddyListApp::OnConference),
            win::MapUpdateCommandUI(FrameConferences::kConferenceCommand, &CBuddyListApp::OnUpdateConference),
        });
    return &map;
}
