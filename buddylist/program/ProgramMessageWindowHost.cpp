#include "buddylist/program/ProgramMessageWindowHost.h"

#include "buddylist/frame/CMainFrame.h"
#include "buddylist/program/ProgramStandIns.h"

ProgramMessageWindowHost::ProgramMessageWindowHost(const CIniSettings& settings, CMainFrame& frame,
                                                   ProgramStandIns& parts)
    : m_settings(settings), m_frame(frame), m_parts(parts)
{
    SetMessageWindowHost(this);
}

ProgramMessageWindowHost::~ProgramMessageWindowHost()
{
    if (&MessageWindowHost() == this)
        SetMessageWindowHost(nullptr);
}

void ProgramMessageWindowHost::PlayAlertSound(const std::string& file)
{
    m_frame.PlayAlertSound(file);
}

void ProgramMessageWindowHost::StartBlink(int count)
{
    m_parts.StartBlink(count);
}
