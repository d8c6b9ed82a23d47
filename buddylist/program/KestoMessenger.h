#pragma once
// kesto's instant messages wired into the program: the messenger on the frame's service link,
// its windows (conversation, Send Message and chat-room windows of their own), and what it
// asks of the frame, the buddy manager and the settings. Dialogs and boxes that incoming events
// open wait in a queue of this object's own window until the library's notification returned.
// Conferences go to the program's conference client while it exists.

#include "buddylist/im/CMessenger.h"
#include "buddylist/im/IIMSurroundings.h"
#include "buddylist/im/IMServiceLinkRoute.h"
#include "platform/user/wm/WinUserWm.h"

#include <deque>
#include <functional>
#include <memory>

class CMainFrame;
class IMessageWindowHost;
class ProgramConferences;

class KestoMessenger : public IIMSurroundings, public IIMWindowFactory
{
public:
    // Private message of the job window: run the queued jobs.
    static constexpr win::UINT kRunJobs = win::WM_APP + 0x76;

    // The frame and the message windows' host outlive the messenger.
    KestoMessenger(CMainFrame& frame, IMessageWindowHost& windowHost);
    ~KestoMessenger() override;
    KestoMessenger(const KestoMessenger&) = delete;
    KestoMessenger& operator=(const KestoMessenger&) = delete;

    CMessenger& Messenger() { return m_messenger; }
    // The link side, which also hands on the answers of other member searches.
    IMServiceLinkRoute& Route() { return *m_route; }
    // The conference client that conversations turning into conferences reach (null: none).
    void SetConferences(ProgramConferences* conferences) { m_conferences = conferences; }

    // IIMSurroundings
    CSettings& Settings() override;
    bool IsServiceUp() override;
    int VisibilityMode() override;
    CNameList& Allowed() override;
    CNameList& NotAllowed() override;
    bool ResolveDisplayName(std::string& name) override;
    bool ResolveMemberName(std::string& name) override;
    uint32_t CurrentMemberOf(const std::string& name) override;
    void Post(std::function<void()> job) override;
    void ShowBox(const std::string& text) override;
    void PostEnterPlace(const std::string& address) override;
    void SetStatusText(const std::string& text) override;
    void SetActive() override;
    uint64_t NowMs() override;
    std::optional<AwayNoticeAnswer> AskAwayNotice(const std::string& awayMessage, const std::string& text,
                                                  const std::string& memberName) override;
    void JoinConference(const std::string& key, uint32_t member, const std::optional<win::RECT>& at) override;
    void ShowConferenceInvitation(const std::string& key, const std::string& text, uint32_t member,
                                  const std::string& name) override;

    // IIMWindowFactory
    std::unique_ptr<IMessageWindow> CreateMessageWindow(bool conversation, bool buddy) override;
    std::unique_ptr<ISendWindow> CreateSendWindow(uint32_t member, const std::string& displayName,
                                                  const std::string& memberName) override;

    // Runs what was posted (the job window's handler).
    void RunJobs();

private:
    CMainFrame& m_frame;
    IMessageWindowHost& m_windowHost;
    CMessenger m_messenger;
    std::unique_ptr<IMServiceLinkRoute> m_route;
    ProgramConferences* m_conferences = nullptr;
    win::HWND m_jobWindow = nullptr;
    std::deque<std::function<void()>> m_jobs;
};
