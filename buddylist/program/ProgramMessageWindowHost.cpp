#include "buddylist/program/ProgramMessageWindowHost.h"

#include "buddylist/frame/CMainFrame.h"

ProgramMessageWindowHost::ProgramMessageWindowHost(const CIniSettings& settings, CMainFrame& frame)
    : m_settings(settings), m_frame(frame)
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
    m_frame.StartBlink(count);
}
