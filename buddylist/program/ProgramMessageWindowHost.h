#pragma once
// What kesto serves its message windows: the program's settings, the frame's alert sound, the
// tray icon's blink, the frame's presence and idle count, and the panel's Add.

#include "buddylist/messages/IMessageWindowHost.h"

class CBuddyPanel;
class IConfClient;
class CMainFrame;

class ProgramMessageWindowHost : public IMessageWindowHost
{
public:
    ProgramMessageWindowHost(const CIniSettings& settings, CMainFrame& frame, CBuddyPanel& panel);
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
    // The conference client whose service the conversation windows' Conference asks for (null:
    // none, the service counts as down).
    void SetConferences(IConfClient* conferences) { m_conferences = conferences; }

private:
    const CIniSettings& m_settings;
    CMainFrame& m_frame;
    CBuddyPanel& m_panel;
    IConfClient* m_conferences = nullptr;
};
