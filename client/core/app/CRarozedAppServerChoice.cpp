// Which community server the client talks to and how it moves to another: the loopback rule, the
// switch of the session, the Community Servers command and a second start's hand-over of its
// command line.

#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/IPlacesCommands.h"

#include "client/core/commands/IAppCommandUi.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/neighbours/ICommunityDialogs.h"
#include "client/core/neighbours/IMemberWindowsUi.h"
#include "client/core/neighbours/IPeopleUi.h"
#include "client/core/neighbours/IPlacesUi.h"
#include "client/core/neighbours/IStatusPictureUi.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/signon/LoopbackRule.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/ipc/HandoverRecord.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"

#include <cstdio>

namespace {

constexpr char kChatFrameClass[] = "ZXFrame";
constexpr uint32_t kCommandLineCode = 0x14E1;
// How long a second start waits for the running chat window to take its command line: that
// program may be busy starting up on a loaded machine, and it dispatches sent messages only
// between its own steps.
constexpr win::UINT kHandOverAnswerMs = 30000;

} // namespace

bool CRarozedApp::ConnectToServer(const std::string& requested, SignOnOrigin origin)
{
    const std::string host = ApplyLoopbackRule(requested, DefaultCommunityServer());
    if (host.empty())
        return false;
    // Inside a place, the current server is kept as it is.
    if (m_place && m_place->id() != 0 && host == m_serverHost)
        return false;
    if (!LeavingNoticeLetsGo(host))
        return false;
    ResetSessionTexts();
    if (IsRunning())
        CommandUi().StopLoading();
    m_connecting = 1;
    SetServerHost(host);
    m_signOnOrigin = origin;
    // A server met for the first time gets the current identity under its own section.
    const bool firstVisit = !m_settings.IdentitySectionExists(host);
    m_settings.SaveAllSettings(firstVisit ? 1 : 0, 1);
    if (ZxMember* me = GetMyself(); me && me->parentIsGroup()) {
        if (IsGameTable(me->parent()))
            StartGame();
        else
            JoinGroup();
    }
    ShowConnectingStatus();
    StatusPicture().SetState(0);
    People().RebuildPeople(0);
    ChatView().SetRoomTitle(std::string(), 0);
    ChatView().HideBroadcast();
    if (Places().PlacesManagerExists())
        PlacesCommands().ClosePlacesManager();
    // The place's own window, the room-full notice of the old server's room.
    if (m_place && m_place->m_roomFullDlg) {
        if (win::IsWindow(m_place->m_roomFullDlg))
            win::DestroyWindow(m_place->m_roomFullDlg);
        m_place->m_roomFullDlg = nullptr;
    }
    MemberWindows().ClearMemberWindows();
    m_retryCount = -1;
    // The connector replaces the old connection.
    Connect();
    return true;
}

bool CRarozedApp::LeavingNoticeLetsGo(const std::string& host)
{
    const std::string home = DefaultCommunityServer();
    if (home.empty() || m_serverHost != home || host == home || m_settings.ShowExitDialog == 0)
        return true;
    ICommunityDialogs::LeavingNoticeAnswer answer;
    RunModal([&] { answer = Dialogs().RunLeavingNotice(); });
    if (!answer.goOn)
        return false;
    if (!answer.showNextTime)
        m_settings.ShowExitDialog = 0;
    return true;
}

void CRarozedApp::ChooseServer()
{
    std::optional<IAppCommandUi::ServerChoice> choice;
    RunModal([&] { choice = CommandUi().RunCommunityServers(m_serverHost); });
    if (!choice)
        return;
    ConnectToServer(choice->address, SignOnOrigin::UserChoice);
    SetServerTitle(choice->title);
}

bool CRarozedApp::HandOverCommandLine(const std::string& commandLine)
{
    win::HWND frame = win::FindWindow(kChatFrameClass, nullptr);
    if (!frame)
        return false;
    HandoverRecord record(kCommandLineCode, commandLine);
    win::COPYDATASTRUCT block = record.View();
    win::DWORD_PTR taken = 0;
    // The window answers 1 once it holds the command line; without that answer the start's
    // command line was lost, which the user must learn rather than see the program end quietly.
    if (!win::SendMessageTimeout(frame, win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&block),
                                 win::SMTO_NORMAL, kHandOverAnswerMs, &taken) ||
        taken != 1) {
        std::fprintf(stderr, "kivrooms: the running chat window did not take this start's command line over; "
                             "nothing was done with it\n");
        m_startFailed = true;
    } else {
        // The start ends at once without a window: the user learns where its command went.
        std::fprintf(stderr,
                     "kivrooms: a chat client runs already (rendezvous folder %s); this start's command "
                     "line was handed over to it and this start ends\n",
                     win::ipc::RendezvousFolder().c_str());
    }
    return true;
}
