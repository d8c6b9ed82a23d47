#pragma once
// kesto's conference client in the running program: made with the frame, it hears the service
// link's data of the conference service and the frame's connection state, and serves the
// client the settings, the frame's boxes, sound and blink, the buddy list's names and the
// visibility settings. Its windows and dialogs are the conference windows' (ConfWindowFactory),
// with the frame's banner host.

#include "buddylist/conference/CConfRoomClient.h"
#include "buddylist/conference/ConfServiceRoute.h"
#include "buddylist/conference/IConfSurroundings.h"

#include <memory>

class CIniSettings;
class CMainFrame;
class FrameConferences;
class IMessageWindowHost;

class ProgramConferences : public IConfSurroundings
{
public:
    // The conference windows reach the frame's conference part, which outlives them.
    ProgramConferences(CMainFrame& frame, FrameConferences& conferences, const CIniSettings& settings,
                       IMessageWindowHost& alerts);
    ~ProgramConferences() override;
    ProgramConferences(const ProgramConferences&) = delete;
    ProgramConferences& operator=(const ProgramConferences&) = delete;

    CConfRoomClient& Client() { return m_client; }

    // The frame's connection state: signed on, signed off; the frame closing.
    void Up();
    void Down();
    void CloseAll() { m_client.CloseAll(); }
    // The instant-message manager's hooks: a conversation turns into a conference (its window's
    // place kept for the conference window), an invitation inside a message shown.
    void JoinConference(const std::string& key, uint32_t member, const std::optional<win::RECT>& at);
    void ShowConferenceInvitation(const std::string& key, const std::string& text, uint32_t member,
                                  const std::string& name);

    // IConfSurroundings
    const CIniSettings& Settings() override { return m_settings; }
    void ShowBox(const std::string& text) override;
    void Post(std::function<void()> job) override;
    void PlayAlertSound(const std::string& file) override;
    void StartBlink(int count) override;
    std::optional<std::string> FindBuddyDisplayName(const std::string& memberName) override;
    bool IsBlocked(const std::string& memberName) override;

private:
    CMainFrame& m_frame;
    const CIniSettings& m_settings;
    IMessageWindowHost& m_alerts;
    CConfRoomClient m_client;
    ConfServiceRoute m_route;
    std::unique_ptr<IConfWindowFactory> m_windows;
};
