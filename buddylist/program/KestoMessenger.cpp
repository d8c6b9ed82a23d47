/*
 * Joins the messenger to the frame, the buddy manager, the settings and the message windows. Most
 * calls are passed straight on; the part with its own state is the job queue. Post appends a job
 * and sends a message to a hidden window, whose procedure calls RunJobs once the message loop gets
 * to it, so the job runs after the posting code has returned. The constructor makes that window
 * and the route before it initialises the messenger, and the destructor takes them down after
 * closing the messenger's windows.
 */
#include "buddylist/program/KestoMessenger.h"

#include "buddylist/core/CSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/dialogs/CAwayNoticeDlg.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/messages/CChatRoomWindow.h"
#include "buddylist/messages/CConversationWnd.h"
#include "buddylist/messages/CSendMessageDlg.h"
#include "buddylist/program/ProgramConferences.h"
#include "platform/base/Clock.h"
#include "platform/base/Trace.h"
#include "platform/controls/MessageBox.h"
#include "platform/user/wm/WinUserWm.h"

namespace {

constexpr const char* kJobWindowClass = "KestoMessengerJobs";

win::LRESULT JobWindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message == KestoMessenger::kRunJobs) {
        // The pointer is null before the constructor stores it and after the destructor clears it;
        // a message arriving then does nothing.
        if (auto* messenger = reinterpret_cast<KestoMessenger*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA)))
            messenger->RunJobs();
        return 0;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

KestoMessenger::KestoMessenger(CMainFrame& frame, IMessageWindowHost& windowHost)
    : m_frame(frame), m_windowHost(windowHost)
{
    win::WNDCLASS wc{};
    wc.lpfnWndProc = JobWindowProc;
    wc.lpszClassName = kJobWindowClass;
    win::RegisterClass(&wc); // a second registration fails harmlessly
    // A message-only window: it is never shown and exists just to receive kRunJobs.
    m_jobWindow =
        win::CreateWindowEx(0, kJobWindowClass, "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, nullptr, nullptr, nullptr);
    win::SetWindowLongPtr(m_jobWindow, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
    CSettings& settings = frame.GetSettings();
    // The server name is passed as a function, so the route reads the setting when it needs it and
    // not a copy made now. The settings belong to the frame, which outlives the route.
    m_route = std::make_unique<IMServiceLinkRoute>(frame.GetServiceLink(), m_messenger.Manager(),
                                                   [&settings] { return settings.GetServer(); });
    // Init comes last because it hands out the route and this object, whose job window must be
    // ready for Post.
    m_messenger.Init(*m_route, *this, *this);
}

KestoMessenger::~KestoMessenger()
{
    // The messenger's windows are closed while the route it was initialised with still exists;
    // only then is the route released.
    m_messenger.CloseAll();
    m_route.reset();
    if (m_jobWindow) {
        // The pointer is cleared before the window is destroyed, so its procedure cannot reach an
        // object that is going away. Jobs still queued are discarded with the deque.
        win::SetWindowLongPtr(m_jobWindow, win::GWLP_USERDATA, 0);
        win::DestroyWindow(m_jobWindow);
    }
}

CSettings& KestoMessenger::Settings()
{
    return m_frame.GetSettings();
}

bool KestoMessenger::IsServiceUp()
{
    return m_frame.IsServiceUp();
}

int KestoMessenger::VisibilityMode()
{
    return m_frame.GetBuddyManager().GetMode();
}

CNameList& KestoMessenger::Allowed()
{
    return m_frame.GetBuddyManager().GetAllowed();
}

CNameList& KestoMessenger::NotAllowed()
{
    return m_frame.GetBuddyManager().GetNotAllowed();
}

bool KestoMessenger::ResolveDisplayName(std::string& name)
{
    const std::string shown = m_frame.GetBuddyManager().GetDisplayName(name);
    // An empty answer means the name is unknown: the caller's string is left as it was and false
    // is returned.
    if (shown.empty())
        return false;
    name = shown;
    return true;
}

bool KestoMessenger::ResolveMemberName(std::string& name)
{
    const std::string member = m_frame.GetBuddyManager().GetMemberName(name);
    if (member.empty())
        return false;
    name = member;
    return true;
}

uint32_t KestoMessenger::CurrentMemberOf(const std::string& name)
{
    std::string member = name;
    // The result is ignored on purpose: a name that does not resolve stays in place and is looked
    // up as a member name itself.
    ResolveMemberName(member);
    return m_frame.GetBuddyManager().GetNumber(member);
}

void KestoMessenger::Post(std::function<void()> job)
{
    // The job is queued before the message is posted, so the handler finds it.
    m_jobs.push_back(std::move(job));
    win::PostMessage(m_jobWindow, kRunJobs, 0, 0);
}

void KestoMessenger::RunJobs()
{
    // A job may open a modal dialog whose loop runs this again: each job is taken before it runs.
    while (!m_jobs.empty()) {
        // One message may run several jobs. With two posted, the first message runs both and the
        // second finds the queue empty. If the first job opens a modal dialog, the second can run
        // inside that dialog's loop, before the first has finished. Taking the job out beforehand
        // keeps it from running twice.
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        job();
    }
}

void KestoMessenger::ShowBox(const std::string& text)
{
    win::MessageBox(m_frame.m_hWnd, text.c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
}

void KestoMessenger::PostEnterPlace(const std::string& address)
{
    m_frame.PostEnterPlace(address);
}

void KestoMessenger::SetStatusText(const std::string& text)
{
    m_frame.SetStatusText(text);
}

void KestoMessenger::SetActive()
{
    m_frame.SetActive();
}

uint64_t KestoMessenger::NowMs()
{
    return win::clock::NowMs();
}

std::optional<IIMSurroundings::AwayNoticeAnswer> KestoMessenger::AskAwayNotice(const std::string& awayMessage,
                                                                              const std::string& text,
                                                                              const std::string& memberName)
{
    std::string shown = memberName;
    // If there is no display name, the dialog shows the member name instead.
    ResolveDisplayName(shown);
    CAwayNoticeDlg dialog(awayMessage, text, memberName, shown);
    // Closing the dialog by any way other than OK gives no answer, which differs from an answer
    // with an empty message.
    if (dialog.DoModal() != win::IDOK)
        return std::nullopt;
    return AwayNoticeAnswer{dialog.SendEmail(), dialog.Message()};
}

void KestoMessenger::JoinConference(const std::string& key, uint32_t member, const std::optional<win::RECT>& at)
{
    // Between SetConferences(nullptr) and the messenger's end, conference requests are dropped.
    if (m_conferences)
        m_conferences->JoinConference(key, member, at);
}

void KestoMessenger::ShowConferenceInvitation(const std::string& key, const std::string& text, uint32_t member,
                                              const std::string& name)
{
    if (m_conferences)
        m_conferences->ShowConferenceInvitation(key, text, member, name);
}

std::unique_ptr<IMessageWindow> KestoMessenger::CreateMessageWindow(bool conversation, bool buddy)
{
    // The buddy flag matters only for conversations; a chat-room window is made without it.
    if (conversation)
        return std::make_unique<CConversationWnd>(m_messenger.Manager(), buddy, m_windowHost);
    return std::make_unique<CChatRoomWindow>(m_messenger.Manager(), m_windowHost);
}

std::unique_ptr<ISendWindow> KestoMessenger::CreateSendWindow(uint32_t member, const std::string& displayName,
                                                              const std::string& memberName)
{
    return std::make_unique<CSendMessageDlg>(m_messenger.Manager(), member, displayName, memberName);
}
