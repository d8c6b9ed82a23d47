// The application object's hand-overs to the buddy-list program and to the directory, each one
// WM_COPYDATA record of a code and a text with its terminating zero.

#include "client/core/app/CRarozedApp.h"

#include "platform/shell/FormEncode.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/place/CPlace.h"
#include "platform/ipc/ProgramWindowRoute.h"
#include "client/core/settings/AppFilePath.h"
#include "platform/base/StrCase.h"
#include "platform/controls/MessageBox.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxStringIds.h"

namespace {

// Hands sign-ons, nicknames and directory orders to two companion programs, found by their window
// class and sent one coded record at a time. Directory requests split on m_externalDirectory: when
// it is set they go to the directory program, otherwise to a window of the browser UI. A companion
// without a window is started with command-line arguments instead of being sent to. Requests that
// need m_place or a complete sign-on end without a message when it is missing.
constexpr const char* kDirectoryClass = "ZXDirectory";
constexpr const char* kDirectoryProgram = "ZxDirectory";
constexpr const char* kBuddyListProgram = "kesto";

// Codes to the buddy-list program.
constexpr uint32_t kBuddyListConnect = 1;
constexpr uint32_t kBuddyListAdd = 2;
// Codes to the directory program.
constexpr uint32_t kDirectoryClientEnds = 0x600;
constexpr uint32_t kDirectoryHide = 0x601;
constexpr uint32_t kDirectoryClientEnding = 0x602;
constexpr uint32_t kDirectoryShowDirectory = 0x606;
constexpr uint32_t kDirectoryTitle = 0x60B;
constexpr uint32_t kDirectoryShowEvents = 0x60C;
constexpr uint32_t kDirectoryPlace = 0x60D;

constexpr unsigned kStartBuddyListQuestion = 61264;
constexpr unsigned kStartBuddyListCaption = 61265;

// A starting buddy-list program gets this long to show its window before the sign-on it is
// waiting for is dropped.
constexpr uint32_t kBuddyListStartMs = 10000;

constexpr int kModeDirectory = 0;
constexpr int kModeEvents = 1;
// Counts in the numbering of OpenDirectoryWindow, not in that of the directory program. There
// ShowDirectory passes 1 for the directory page and OnEventManagement passes 2, so the two sets of
// modes must not be mixed.
constexpr int kFrameModeEvents = 2;

// Builds three lines, each closed by a line feed. User "ann" goes out as "ann@buddy" on the second
// line, between host and password.
std::string BuddyListConnectText(const std::string& host, const std::string& user,
                                 const std::string& password)
{
    return host + "\n" + user + "@buddy\n" + password + "\n";
}

} // namespace

// An empty host stands for m_serverHost, and an empty user or password is filled from the session
// only if the host is the current server. A call with just another server's name therefore still
// has no user at the last check and sends nothing.
void CRarozedApp::SendBuddyListConnect(const std::string& host, const std::string& user,
                                       const std::string& password)
{
    if (host.empty() && user.empty() && password.empty())
        return;
    if (!programwindows::Find(BuddyListSender::kWindowClass))
        return;
    const std::string& h = host.empty() ? m_serverHost : host;
    // The session's user and password belong to the server the user chose; a place link may
    // name any listed server, which gets the host alone, and a host alone is no sign-on.
    const bool currentServer = !m_serverHost.empty() && win::EqualsNoCase(h, m_serverHost);
    const std::string& u = user.empty() && currentServer ? m_loginUser : user;
    const std::string& p = password.empty() && currentServer ? m_loginPassword : password;
    if (h.empty() || u.empty() || p.empty())
        return;
    m_buddyListSender.Send(HandoverRecord(kBuddyListConnect, BuddyListConnectText(h, u, p)),
                           ChatView().GetChatWindow(), 0);
}

void CRarozedApp::AddToBuddyList(const std::string& nickname)
{
    if (!programwindows::Find(BuddyListSender::kWindowClass)) {
        // The modal state is set and cleared here only if nobody holds it yet. Clearing it
        // regardless would end the modal state of an outer dialog while that one is still open.
        const bool setHere = !IsModal();
        if (setHere)
            SetModalState(1);
        const int answer =
            win::MessageBox(ChatView().GetChatWindow(), LoadString(kStartBuddyListQuestion).c_str(),
                            LoadString(kStartBuddyListCaption).c_str(), win::MB_YESNO | win::MB_ICONQUESTION);
        if (setHere)
            SetModalState(0);
        // A yes only starts the program. The nickname is not kept for it, so adding it takes
        // another call once the window exists.
        if (answer == win::IDYES)
            LaunchBuddyList();
        return;
    }
    if (!nickname.empty())
        m_buddyListSender.Send(HandoverRecord(kBuddyListAdd, nickname), ChatView().GetChatWindow(), 0);
}

// The argument names server and user, as in "host:ann@buddy"; the password travels only in the
// record that follows. With an incomplete session the program still starts, but gets no sign-on.
void CRarozedApp::LaunchBuddyList()
{
    if (!m_programs.Start(kBuddyListProgram, {m_serverHost + ":" + m_loginUser + "@buddy"}, GetAppFilePath()))
        return;
    if (m_serverHost.empty() || m_loginUser.empty() || m_loginPassword.empty())
        return;
    // The program was started just now and may have no window yet, so this send gets a waiting
    // time. The other sends pass 0 because they have already found the window.
    m_buddyListSender.Send(
        HandoverRecord(kBuddyListConnect, BuddyListConnectText(m_serverHost, m_loginUser, m_loginPassword)),
        ChatView().GetChatWindow(), kBuddyListStartMs);
}

// Looks the window up afresh for each record and does nothing when there is none, so callers may
// send without checking first.
void CRarozedApp::SendToDirectory(const char* className, uint32_t code, const std::string& text)
{
    win::HWND window = programwindows::Find(className);
    if (!window)
        return;
    HandoverRecord record(code, text);
    programwindows::Send(window, ChatView().GetChatWindow(), record);
}

// Gives null while m_externalDirectory is off, even if a directory program's window exists.
win::HWND CRarozedApp::FindDirectoryWindow()
{
    return m_externalDirectory ? programwindows::Find(kDirectoryClass) : nullptr;
}

void CRarozedApp::OpenDirectory(int mode)
{
    const bool events = mode == kModeEvents;
    const std::string title = LoadString(events ? kStrEventManagement : kStrDirectory);
    const int w = events ? 720 : 560;
    const int h = events ? 600 : 450;
    // Offsets within the chat window's size, not screen positions; the directory program
    // places itself from them.
    win::RECT chat{};
    win::GetWindowRect(ChatView().GetChatWindow(), &chat);
    // Centres the directory over the chat window: 1000 by 700 with the 560 by 450 directory gives
    // 220 and 125. A smaller chat window gives negative offsets, for example -80 at a width of
    // 400.
    const int x = (chat.right - chat.left - w) / 2;
    const int y = (chat.bottom - chat.top - h) / 2;

    if (!FindDirectoryWindow()) {
        m_programs.Start(kDirectoryProgram,
                         {title, m_settings.Resources, std::to_string(mode), std::to_string(x),
                          std::to_string(y), std::to_string(w), std::to_string(h)},
                         GetAppFilePath());
        return;
    }
    // A running program gets in records what a new one gets as arguments; title and place go ahead
    // of the order to show.
    SendToDirectory(kDirectoryClass, kDirectoryTitle, title);
    SendToDirectory(kDirectoryClass, kDirectoryPlace,
                    std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                        std::to_string(h));
    SendToDirectory(kDirectoryClass, events ? kDirectoryShowEvents : kDirectoryShowDirectory, std::string());
}

void CRarozedApp::ShowDirectory(int reload)
{
    if (!m_place)
        return;
    if (reload)
        m_directoryAtStart = 0;
    // A pending page is used once: 2 selects secondDirectoryPage and is then reset to 0, so the
    // next call stays on that page until a sign-on value selects another.
    switch (m_signOn.pendingDirectoryPage) {
    case 1:
        m_currentDirectoryPage = m_signOn.directoryUrl;
        break;
    case 2:
        m_currentDirectoryPage = m_signOn.secondDirectoryPage;
        break;
    case 3:
        m_currentDirectoryPage = m_signOn.thirdDirectoryPage;
        break;
    default:
        break;
    }
    m_signOn.pendingDirectoryPage = 0;
    if (m_externalDirectory) {
        OpenDirectory(kModeDirectory);
        return;
    }
    OpenDirectoryFrame(kModeEvents, reload);
    Browser().NavigateDirectoryWindow(m_currentDirectoryPage);
}

// A directory window that cannot be opened ends the whole client, not just this command.
void CRarozedApp::OpenDirectoryFrame(int mode, int show)
{
    if (!Browser().OpenDirectoryWindow(mode, show))
        CloseClient();
}

// Does not ask m_externalDirectory: a directory window that exists is told in either mode, first
// 0x602 and then 0x600.
void CRarozedApp::TellDirectoryClientEnds()
{
    SendToDirectory(kDirectoryClass, kDirectoryClientEnding, std::string());
    SendToDirectory(kDirectoryClass, kDirectoryClientEnds, std::string());
}

void CRarozedApp::CloseClient()
{
    // Must come before WM_CLOSE, since the records name the chat window as their sender and it may
    // be gone when SendMessage returns.
    TellDirectoryClientEnds();
    win::SendMessage(ChatView().GetChatWindow(), win::WM_CLOSE, 0, 0);
}

void CRarozedApp::HideDirectory()
{
    if (m_externalDirectory)
        SendToDirectory(kDirectoryClass, kDirectoryHide, std::string());
    else
        Browser().CloseDirectoryWindow();
}

void CRarozedApp::OnEventManagement()
{
    if (!m_place)
        return;
    if (m_externalDirectory) {
        OpenDirectory(kModeEvents);
        return;
    }
    OpenDirectoryFrame(kFrameModeEvents, 1);
    std::string place;
    m_place->GetPageUrl(place);
    // Form-encoded: a blank of the nickname becomes "+", and no value can end its parameter.
    Browser().NavigateDirectoryWindow(m_eventManagementUrl + "?version=2.11b150&nickname=" +
                                      FormEncode(m_settings.GetServerNickName(m_serverHost)) +
                                      "&place=" + FormEncode(place));
}
