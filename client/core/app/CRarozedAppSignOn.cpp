// The application's side of the session: the server's named values, the sign-on request and
// page, connecting again and the retry rule, and the end of a session.

#include "client/core/app/CRarozedApp.h"

#include "platform/shell/FormEncode.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/core/signon/SignOnRequest.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxReasonCodes.h"
#include "lib/zx/ZxSignOnValues.h"
#include "platform/base/Trace.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/user/core/WinUser.h"

namespace {

// Takes a session from the opened link to the sign-on and out again. Connect opens the link to
// m_serverHost, and TakeNamedValue fills m_signOn with what the server announces. ShowSignOnPage
// opens the authentication page found there or, without one, goes straight to SendConnect, which
// builds the request and hands it to the place. TryReconnect asks for a new attempt through a
// message to the chat window and counts it in m_retryCount. StartProtocol has to succeed first;
// InitInstance stops otherwise.
constexpr uint16_t kTunnelPort = 21;
constexpr unsigned kReconnectQuestion = 269;
constexpr uint16_t kHighestDirectoryPage = 3;

void TakeText(const ZxAttribute& value, std::string& target)
{
    if (value.kind == ZxAttribute::Text)
        target = value.text;
}

// Relies on the order of the enumeration: the kinds from U32 to Bool must stay together, and one
// added between them counts as a number.
bool IsNumberKind(const ZxAttribute& value)
{
    return value.kind >= ZxAttribute::U32 && value.kind <= ZxAttribute::Bool;
}

} // namespace

// A text is stored even when empty, so the server can take a page back: an empty authentication
// page makes ShowSignOnPage sign on directly.
void CRarozedApp::TakeNamedValue(const ZxAttribute& value)
{
    // A value of a kind other than the key's is not applied.
    switch (value.key) {
    case kZxValueServerTitle:
        if (value.kind == ZxAttribute::Text)
            SetServerTitle(value.text);
        break;
    case kZxValueText1001:
        TakeText(value, m_signOn.text1001);
        break;
    case kZxValueDirectoryPage:
        if (value.kind == ZxAttribute::Text) {
            m_signOn.directoryUrl = value.text;
            Browser().SetLastUrl(value.text);
        }
        break;
    case kZxValueText1003:
        TakeText(value, m_signOn.text1003);
        break;
    case kZxValueWebHelpPage:
        TakeText(value, m_signOn.webHelpUrl);
        break;
    case kZxValueReleaseNotesPage:
        TakeText(value, m_signOn.releaseNotesUrl);
        break;
    case kZxValueBrowserHomePage:
        if (value.kind == ZxAttribute::Text)
            SetBrowserHomePage(value.text);
        break;
    case kZxValueLoginUserName:
        TakeText(value, m_signOn.loginUserName);
        break;
    case kZxValuePage32898:
        TakeText(value, m_signOn.page32898Url);
        break;
    case kZxValueAuthenticationPage:
        TakeText(value, m_signOn.authenticationUrl);
        break;
    case kZxValueSecondDirectoryPage:
        TakeText(value, m_signOn.secondDirectoryPage);
        break;
    case kZxValueThirdDirectoryPage:
        TakeText(value, m_signOn.thirdDirectoryPage);
        break;
    case kZxValueWordList:
        // The clearing stands inside the kind check, so a value of another kind leaves the earlier
        // words in force.
        if (value.kind == ZxAttribute::Text) {
            m_wordList.Clear();
            m_wordList.SetWords(value.text);
        }
        break;
    case kZxValueProfilePage:
        TakeText(value, m_signOn.profileUrl);
        break;
    case kZxValueNamesDisplay:
        if (IsNumberKind(value))
            m_signOn.namesDisplay = value.number;
        break;
    case kZxValueGamesPage:
        TakeText(value, m_signOn.gamesPageUrl);
        break;
    case kZxValueCommunityCenterPage:
        TakeText(value, m_signOn.communityCenterUrl);
        break;
    case kZxValueOpenDirectoryPage:
        // Pages 0 to 3 are taken; 4 leaves the earlier page pending. The range is tested before
        // the cast, since 65537 cut to 16 bits would pass as page 1.
        if (IsNumberKind(value) && value.number <= kHighestDirectoryPage)
            m_signOn.pendingDirectoryPage = static_cast<uint16_t>(value.number);
        break;
    case kZxValueFavouritesPage:
        TakeText(value, m_signOn.favouritesUrl);
        break;
    default:
        // 1010, 1014 to 1017, 1023 and every key outside 1000-1024.
        break;
    }
}

void CRarozedApp::ResetSessionTexts()
{
    m_signOnNetwork = 0;
    // SendConnect turns away a network whose refusal is set, so a refusal kept from the old server
    // would block the sign-on at the next.
    m_guestRefused = 0;
    m_memberRefused = 0;
    m_signOn.namesDisplay = 0;
    m_signOn.pendingDirectoryPage = 0;
    m_timedBroadcastShown = 0;
    // A start place set before this call is lost, so set it afterwards.
    m_startPlace.clear();
    m_signOn.serverTitle.clear();
    m_signOn.text1001.clear();
    m_signOn.webHelpUrl.clear();
    m_signOn.releaseNotesUrl.clear();
    m_signOn.browserHomePage.clear();
    m_signOn.loginUserName.clear();
    m_signOn.page32898Url.clear();
    m_signOn.authenticationUrl.clear();
    m_signOn.gamesPageUrl.clear();
    m_signOn.communityCenterUrl.clear();
    m_signOn.favouritesUrl.clear();
    ClearFavourites();
    // A favourites file still on its way belongs to the server left behind.
    ++m_favouritesTicket;
    // The directory pages (1002, 1011, 1012), 1003, the profile page (1018) and the chat word
    // list stay.
}

void CRarozedApp::SendConnect()
{
    if (!m_place)
        return;
    // The stored password goes only to a host the user chose; after a place link or an
    // automation request the client signs on as a guest.
    bool foreignHost = m_signOnOrigin != SignOnOrigin::UserChoice;
    SignOnCredentials credentials;
    credentials.nickname =
        m_storedNickname.empty() ? m_settings.GetServerNickName(m_serverHost) : m_storedNickname;
    // A member with m_guest unset who came by a place link still signs on as a guest, and the
    // password below is then not filled in.
    credentials.guest = m_guest || foreignHost;
    if (!credentials.guest)
        credentials.password = m_storedPassword;
    SignOnRequest request = MakeSignOnRequest(credentials, m_machineToken);
    // The network is known only once the request is built, so the test stands here. Returning now
    // leaves the user, password and network of the earlier attempt untouched.
    if ((request.network == kGuestNetwork && m_guestRefused) ||
        (request.network == kMemberNetwork && m_memberRefused)) {
        win::OutputDebugString("CRarozedApp::SendConnect: this server refused that sign-on\n");
        return;
    }
    m_loginUser = credentials.nickname;
    m_loginPassword = credentials.password;
    m_signOnNetwork = request.network;
    m_place->PrepareConnect(&m_connection, request.identity, request.text, request.memberType);
}

void CRarozedApp::ShowSignOnPage()
{
    const std::string& page = m_signOn.authenticationUrl;
    if (page.empty()) {
        SendConnect();
        return;
    }
    std::string address = page + "?nickname=" + FormEncode(m_settings.GetServerNickName(m_serverHost)) +
                          "&ver=" + std::to_string(m_programVersion);
    if (m_place)
        m_place->OpenUrl(address, 1, 0);
}

uint32_t CRarozedApp::Connect()
{
    return m_connection.connect(m_serverHost, m_settings.UseFTPTunnel ? kTunnelPort : kCommunityPort);
}

// The count runs from 0 to 3, and -1 means no retries. From 0, three calls each post an attempt
// and bring it to 3; the fourth asks the user. Retry sets it to 0 and the post below makes it 1,
// so two more attempts pass before the next question. Any other answer sets -1, and later calls
// start nothing while it stays so.
CRarozedApp::ReconnectStart CRarozedApp::TryReconnect()
{
    win::HWND chat = ChatView().GetChatWindow();
    if (!chat || !win::IsWindow(chat))
        return ReconnectStart::NotStarted;
    if (m_retryCount == -1)
        return ReconnectStart::NotStarted;
    if (m_retryCount == 3) {
        int answer = 0;
        win::trace::Write("reconnect: the question is asked");
        RunModal([&] {
            answer = win::AfxMessageBox(LoadString(kReconnectQuestion).c_str(),
                                        win::MB_RETRYCANCEL | win::MB_ICONQUESTION | win::MB_TASKMODAL);
        });
        // Only Retry goes on. A box closed by the end of the program answers neither button:
        // taken as Retry it connected again and asked again for as long as the quit waited.
        win::trace::Write("reconnect: the question was answered " + std::to_string(answer));
        if (answer != win::IDRETRY) {
            m_retryCount = -1;
            return ReconnectStart::Declined;
        }
        m_retryCount = 0;
    }
    // Posted rather than called, so the attempt runs from the message loop after this method
    // returns. A failed post is not counted.
    if (!win::PostMessage(chat, kWmConnectAgain, 0, 0))
        return ReconnectStart::NotStarted;
    ++m_retryCount;
    return ReconnectStart::Started;
}

bool CRarozedApp::StartProtocol()
{
    // The library answers 0 for success, which becomes true here.
    return ZxClnPlc::startProtocol(static_cast<uint32_t>(m_settings.FaceCacheSize), "Tmbl32Sock", 0) == 0;
}

void CRarozedApp::FinishDisconnect(uint32_t reason)
{
    if (m_place)
        m_place->disconnecting(reason, 0);
}

void CRarozedApp::DisconnectWithNotice()
{
    // The link is closed before the place is told the reason; without a place only the link is
    // closed.
    m_connection.disconnect();
    FinishDisconnect(kZxReasonEndedWithNotice);
}

void CRarozedApp::Quit()
{
    ChatView().HideChatWindow();
    Browser().CloseDirectoryWindow();
    // This only ends the message loop; ExitInstance frees the windows and objects afterwards.
    win::PostQuitMessage(0);
}
