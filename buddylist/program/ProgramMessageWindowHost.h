#pragma once
// What kesto serves its message windows: the program's settings, the frame's alert sound, the
// tray blink (the tray icon's stand-in until it is built), the frame's presence and idle count,
// and the panel's Add. Serves them from construction to destruction.

#include "buddylist/messages/IMessageWindowHost.h"

class CBuddyPanel;
class CMainFrame;
class ProgramStandIns;

class ProgramMessageWindowHost : public IMessageWindowHost
{
public:
    ProgramMessageWindowHost(const CIniSettings& settings, CMainFrame& frame, ProgramStandIns& parts,
                             CBuddyPanel& panel);
    ~ProgramMessageWindowHost() override;
    ProgramMessageWindowHost(const ProgramMessageWindowHost&) = delete;
    ProgramMessageWindowHost& operator=(const ProgramMessageWindowHost&) = delete;

    const CIniSettings& Settings() override { return m_settings; }
    void PlayAlertSound(const std::string& file) override;
    void StartBlink(int count) override;
    void SetActive() override;
    void ResetIdleCount() override;
    bool IsConferenceServiceUp() override;
    void AddPersonOrGroup(const std::string& name) override;

private:
    const CIniSettings& m_settings;
    CMainFrame& m_frame;
    ProgramStandIns& m_parts;
    CBuddyPanel& m_panel;
};
