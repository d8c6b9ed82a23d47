#pragma once
// What kesto serves its message windows: the program's settings, the frame's alert sound and the
// tray icon's blink. Serves them from construction to destruction.

#include "buddylist/messages/IMessageWindowHost.h"

class CMainFrame;

class ProgramMessageWindowHost : public IMessageWindowHost
{
public:
    ProgramMessageWindowHost(const CIniSettings& settings, CMainFrame& frame);
    ~ProgramMessageWindowHost() override;
    ProgramMessageWindowHost(const ProgramMessageWindowHost&) = delete;
    ProgramMessageWindowHost& operator=(const ProgramMessageWindowHost&) = delete;

    const CIniSettings& Settings() override { return m_settings; }
    void PlayAlertSound(const std::string& file) override;
    void StartBlink(int count) override;

private:
    const CIniSettings& m_settings;
    CMainFrame& m_frame;
};
