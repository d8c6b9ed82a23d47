// The server's proof: the place proves to service 289 that it holds the login user name and the
// machine token, and asks the server to prove in return that it knows the authentication URL.
// Until the server has proved itself a line said to the place ends the program; lines that come
// while the answer is still awaited are held until it comes or the wait times out, so that a slow
// but honest server does not end the client.
//
// The wire fixes this exchange, and it authenticates nothing: both proofs are keyed by values the
// server itself sent at sign-on (the login user name, the authentication URL), and the rest of
// the data is the machine token and nickname it has just been given, so any server can answer.
// m_serverAuthenticated only says that the answer came as the wire expects; nothing may rely on
// it as proof of whom the client talks to.

#include "client/core/place/CPlace.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/place/SessionNumbers.h"
#include "client/core/signon/KeyedProof.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/Trace.h"
#include "platform/user/core/WinUser.h"

namespace {

constexpr uint16_t kProofRequestKind = 28;
constexpr unsigned kIllegalServerText = 61267;
constexpr size_t kProofLength = 22;
constexpr win::UINT_PTR kProofTimerId = 0x289;

void OnProofTimer(win::HWND hwnd, win::UINT, win::UINT_PTR id, win::DWORD)
{
    win::KillTimer(hwnd, id);
    CRarozedApp* app = CRarozedApp::Current();
    if (app && app->GetPlace())
        app->GetPlace()->ProofTimedOut();
}

} // namespace

std::string CPlace::ServerProof(const std::string& keyText) const
{
    CRarozedApp& app = App();
    std::string data = app.m_machineToken + app.GetSettings().GetServerNickName(app.m_serverHost);
    return ProofText(data, KeyFromText(keyText));
}

void CPlace::AuthenticateServerReq()
{
    win::OutputDebugString("CPlace::AuthenticateServerReq\n");
    CRarozedApp& app = App();
    app.m_serverAuthenticated = 0;
    StopWaitingForProof();
    m_heldLines.clear();
    m_heldBytes = 0;
    ZxServiceRecord* service = findService(kAuthenticationService);
    if (!service)
        return;
    std::string text = app.m_machineToken + ":" + ServerProof(app.m_signOn.loginUserName);
    sendToService(0, service->id, kProofRequestKind, text, TmblBuffer());
    m_awaitingProof = true;
    m_proofTimer = win::SetTimer(app.ChatView().GetChatWindow(), kProofTimerId, m_proofTimeoutMs, OnProofTimer);
}

void CPlace::AuthenticateServer(const std::string& answer)
{
    win::OutputDebugString("CPlace::AuthenticateServer\n");
    CRarozedApp& app = App();
    // Any server passes: the key is its own value 1009 (see the top of this file).
    if (answer.size() == kProofLength && answer == ServerProof(app.m_signOn.authenticationUrl))
        app.m_serverAuthenticated = 1;
    if (m_awaitingProof) {
        StopWaitingForProof();
        ReleaseHeldLines();
    }
}

void CPlace::ProofTimedOut()
{
    m_proofTimer = 0;
    if (!m_awaitingProof)
        return;
    StopWaitingForProof();
    ReleaseHeldLines();
}

void CPlace::StopWaitingForProof()
{
    m_awaitingProof = false;
    if (m_proofTimer) {
        win::KillTimer(App().ChatView().GetChatWindow(), kProofTimerId);
        m_proofTimer = 0;
    }
}

void CPlace::ReleaseHeldLines()
{
    std::deque<HeldLine> lines;
    lines.swap(m_heldLines);
    m_heldBytes = 0;
    for (HeldLine& line : lines) {
        // The speaker may have left meanwhile: the line then goes without its member.
        auto* speaker = dynamic_cast<ZxMember*>(findIndexed(line.speakerId));
        CheckServer();
        HandleLine(speaker, line.speakerId, line.speakerName, line.kind, line.text, line.data);
        CheckServerQuiet();
    }
}

// The wire's rule that a server which did not answer the proof ends the client; a server that
// answered is no more trusted for it (the proof proves nothing).
void CPlace::CheckServer()
{
    if (!App().m_serverAuthenticated)
        EndForIllegalServer(true);
}

void CPlace::CheckServerQuiet()
{
    if (!App().m_serverAuthenticated)
        EndForIllegalServer(false);
}

void CPlace::EndForIllegalServer(bool withBox)
{
    // Once: the lines that follow while the end is on its way show no further box.
    if (m_endingForServer)
        return;
    m_endingForServer = true;
    CRarozedApp& app = App();
    if (withBox)
        app.PostMessageText(1, CRarozedApp::LoadString(kIllegalServerText));
    app.PostUiStep([&app] { app.Quit(); });
}
