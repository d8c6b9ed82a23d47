/*
 * Forwards the message windows' requests to the frame and the buddy panel, both held by reference
 * and so required to outlive this host. The conference client is the one optional part: it is set
 * later and may be null.
 */
#include "buddylist/program/ProgramMessageWindowHost.h"

#include "buddylist/conference/IConfWindow.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/panel/CBuddyPanel.h"

ProgramMessageWindowHost::ProgramMessageWindowHost(const CIniSettings& settings, CMainFrame& frame,
                                                   CBuddyPanel& panel)
    : m_settings(settings), m_frame(frame), m_panel(panel)
{
}

ProgramMessageWindowHost::~ProgramMessageWindowHost() = default;

void ProgramMessageWindowHost::PlayAlertSound(const std::string& file)
{
    m_frame.PlayAlertSound(file);
}

void ProgramMessageWindowHost::StartBlink(int count)
{
    m_frame.StartBlink(count);
}

void ProgramMessageWindowHost::SetActive()
{
    m_frame.SetActive();
}

void ProgramMessageWindowHost::ResetIdleCount()
{
    m_frame.ResetIdleCount();
}

bool ProgramMessageWindowHost::IsConferenceServiceUp()
{
    // Asked anew each time, so the answer follows the service going up and down.
    return m_conferences && m_conferences->IsServiceUp();
}

void ProgramMessageWindowHost::AddPersonOrGroup(const std::string& name)
{
    m_panel.AddPersonOrGroup(name);
}
