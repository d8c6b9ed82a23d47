/*
 * Builds the main frame, signs the member on and keeps the title, status text, strip and panel in
 * step with the service state. Initialize calls CreateFrame and then places the still hidden
 * window. SignOn marks the frame busy, and UpdateConnectionState clears that mark when it shows
 * the new state. Sign-on errors, list messages and idle checks are posted to the frame and handled
 * later through its message map. The visibility mode is kept both in the settings and in
 * m_requestedMode.
 */
#include "buddylist/frame/CMainFrame.h"

#include "buddylist/core/CSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/core/WebPageAddress.h"
#include "buddylist/frame/AlertSound.h"
#include "buddylist/frame/FrameLayout.h"
#include "buddylist/frame/FrameText.h"
#include "buddylist/frame/IFrameParts.h"
#include "buddylist/presence/CBLProtClient.h"
#include "buddylist/presence/CListStoreClient.h"
#include "buddylist/presence/ConnectionKind.h"
#include "buddylist/service/CServiceLink.h"
#include "picture/CPaletteDib.h"
#include "platform/base/Format.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageMap.h"
#include "platform/framework/StandardIds.h"
#include "platform/ipc/Ipc.h"
#include "widgets/CNameBubble.h"

namespace {

CMainFrame* g_frame = nullptr;

constexpr uint16_t kStartPageParam = 1023;
constexpr uint16_t kStartPageFallbackParam = 1021;

} // namespace

CMainFrame* GetMainFrame()
{
    return g_frame;
}

// The settings must not be null, and m_settings must stay declared before m_controller, which is
// built from a reference to it. The launcher's callback uses the status bar and the displays,
// which are set up after the launcher, so it may run only once construction is complete.
CMainFrame::CMainFrame(std::unique_ptr<CSettings> settings, FrameParts parts)
    : m_launcher([this](const std::string& address) {
          SetStatusText(win::Format(ResString(kesto::IDS_BROWSER_NOT_STARTED).c_str(), address.c_str()));
      }),
      m_settings(std::move(settings)), m_parts(parts),
      m_manager(*this, parts.panel, parts.peers, parts.dialogs), m_link(std::make_unique<CServiceLink>()),
      m_protocol(std::make_unique<CBLProtClient>()), m_listStore(std::make_unique<CListStoreClient>()),
      m_controller(*m_settings, *this, parts.signOnDialogs)
{
    g_frame = this;
    AddPaletteWindow(this);
    m_manager.AttachSettings(m_settings.get());
}

// m_listStore is declared after m_link and so is destroyed before it, while the link's routes
// still hold its raw pointer. Clearing the routes here keeps the link from reaching a dead client.
CMainFrame::~CMainFrame()
{
    RemovePaletteWindow(this);
    // Only the frame that g_frame names clears it, so a frame constructed later stays reachable
    // through GetMainFrame.
    if (g_frame == this)
        g_frame = nullptr;
    m_ads.CloseBanner(m_banner);
    m_banner = nullptr;
    if (m_nameBubble && m_nameBubble->m_hWnd)
        m_nameBubble->DestroyWindow();
    m_nameBubble.reset();
    m_tray.SetIcon(0, {});
    // The link's receivers go before the link.
    m_link->Routes().Clear();
    m_link->SetSignOffReceiver(nullptr);
    m_link->SetBroadcastReceiver(nullptr);
}

// Returns false at the first part that cannot be made, except for the banner, whose absence is
// accepted. The order matters: the link is initialised before the two clients attach to it, and
// the list store is attached before its route is set.
bool CMainFrame::CreateFrame()
{
    // Before the window: its first size asks for the width the picture fixes.
    m_framePicture.LoadDibResource(win::AfxGetResourceHandle(), win::ResourceId(unsigned(kFramePicture)));
    if (!LoadFrame(kFrameResource, win::WS_OVERLAPPEDWINDOW | win::FWS_ADDTOTITLE))
        return false;
    SetTitle(ResString(kesto::IDS_PROGRAM_TITLE));
    CPaletteDib::Application().Load(kPalettePicture);
    if (!m_statusBar.CreateOn(*this, "Disconnected"))
        return false;
    if (!m_parts.panel.CreateInFrame(*this))
        return false;
    if (!m_settings->GetStatusBar()) {
        m_statusBar.ShowWindow(win::SW_HIDE);
        RecalcLayout();
    }
    if (!m_link->Init(0))
        return false;
    m_protocol->Attach(&m_manager, m_link.get());
    m_listStore->Attach(&m_manager, m_link.get());
    m_link->Routes().Set(CListStoreClient::kListStoreService, m_listStore.get());
    ApplyConnectionKind(*m_settings, *m_link);
    m_adHost.SetHost(&m_ads);
    m_banner = m_ads.CreateBanner(this);
    if (m_banner) {
        m_ads.Init(m_link.get());
        RecalcLayout();
    }
    return true;
}

win::BOOL CMainFrame::PreCreateWindow(win::CREATESTRUCT& cs)
{
    cs.style &= ~win::WS_MAXIMIZEBOX;
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    win::WNDCLASS mine;
    // The class is registered once: a later frame finds it by name and skips the copy. The copy is
    // made from the class that cs names after the base call, so that call has to come first; only
    // the name and the icon differ.
    if (!win::GetClassInfo(nullptr, kWindowClass, &mine)) {
        win::WNDCLASS base;
        if (!win::GetClassInfo(nullptr, cs.lpszClass, &base))
            return FALSE;
        mine = base;
        mine.lpszClassName = kWindowClass;
        mine.hIcon = win::LoadIcon(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(kFrameResource));
        if (!win::RegisterClass(&mine))
            return FALSE;
    }
    cs.lpszClass = kWindowClass;
    return TRUE;
}

bool CMainFrame::Initialize()
{
    if (!CreateFrame())
        return false;
    if (!m_strip.Create())
        return false;
    RecalcLayout();
    m_nameBubble = std::make_unique<CNameBubble>();
    if (!m_nameBubble->Create(this))
        m_nameBubble.reset();
    const SettingsRect stored = m_settings->GetWindowRect();
    win::WINDOWPLACEMENT placement;
    GetWindowPlacement(&placement);
    // SetWindowPlacement also applies the show command, so SW_HIDE keeps the window from appearing
    // before the program shows it.
    placement.showCmd = win::SW_HIDE;
    placement.rcNormalPosition =
        FramePlacement({stored.left, stored.top, stored.right, stored.bottom}, BannerHeight());
    SetWindowPlacement(&placement);
    SetAlwaysOnTop(m_settings->GetAlwaysOnTop() != 0);
    ShowTrayIcon(kTrayIcon);
    m_manager.LoadListFile();
    return true;
}

void CMainFrame::SetAlwaysOnTop(bool onTop)
{
    m_settings->SetAlwaysOnTop(onTop ? 1 : 0);
    win::SetWindowPos(m_hWnd, onTop ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
}

// ---- the sign-on ----

int CMainFrame::SignOn(const std::string& member, const std::string& password, int showSignOn,
                       int restoreAway, const std::string& community)
{
    // Stays set after SignOn returns. UpdateConnectionState clears it together with the wait
    // cursor, and until then OnSetCursor shows the wait cursor over the frame.
    m_busy = true;
    m_parts.displays.SetWaitCursor(true);
    m_restoreAway = restoreAway;
    SetStatusText(ResString(kesto::IDS_CONNECTING));
    m_manager.SetSignedOn(false);
    std::string name = member;
    // Only the name sent to the server gets the suffix: "ann" goes out as "ann@buddy", "ann@home"
    // goes unchanged, and RememberSignOn later receives the name as typed.
    if (name.find('@') == std::string::npos)
        name += "@buddy";
    // A connection still up is dropped before a new community replaces the stored one. With an
    // empty community the stored one is used again.
    if (m_manager.IsServiceUp())
        m_link->Disconnect(m_link->CurrentServer());
    if (!community.empty())
        m_settings->SetCommunity(kesto::Trimmed(community));
    const uint32_t code =
        m_link->SignOn(m_settings->GetCommunity(), name, password, m_settings->GetProtocolHandler());
    m_manager.SetSignedOn(true);
    if (code == 0) {
        // A first value that names no web page (a note, say) is as good as none: the second may.
        std::string text;
        if (m_link->GetServerParam(kStartPageParam, text) != 0 || !IsWebPageAddress(text)) {
            std::string fallback;
            if (m_link->GetServerParam(kStartPageFallbackParam, fallback) == 0 && IsWebPageAddress(fallback))
                text = fallback;
        }
        m_parts.panel.SetServerText(text);
        m_controller.RememberSignOn(member, password, showSignOn, 1);
        // The same form as the connection state gives, whichever of the two comes last.
        SetTitle(SignedOnTitle());
        if (m_settings->m_idleMinutes != 0)
            StartIdleTimer();
        uint32_t handle = 0;
        uint32_t number = CListStoreClient::kListStoreService;
        // The list store is enabled only if the request succeeds and also yields a nonzero handle;
        // otherwise it is explicitly disabled, even after an earlier sign-on had enabled it.
        const bool listed = m_link->RequestServiceHandle(&handle, &number, nullptr) == 0 && handle != 0;
        m_listStore->Enable(listed);
    } else if (m_hWnd) {
        m_manager.SetServiceUp(false);
        SetTitle(ResString(kesto::IDS_PROGRAM_TITLE));
        StopIdleTimer();
        m_controller.OnSignOnResult(code, member, password, showSignOn);
    }
    return static_cast<int>(code);
}

bool CMainFrame::Reconnect(int restoreAway)
{
    return SignOn(m_settings->GetLastName(), m_settings->GetPassword(), m_settings->GetShowSignOn(),
                  restoreAway, std::string()) == 0;
}

void CMainFrame::ReportSignOnError(uint16_t code)
{
    PostMessage(kSignOnFailed, code);
}

void CMainFrame::OnSignOnFailed(win::WPARAM wParam, win::LPARAM)
{
    // The name and password are read from the settings when the message arrives, not when the
    // error was reported.
    m_controller.OnSignOnResult(static_cast<uint32_t>(wParam), m_settings->GetLastName(),
                                m_settings->GetPassword(), m_settings->GetShowSignOn());
}

void CMainFrame::OnSignOnAgain(win::WPARAM, win::LPARAM)
{
    SignOn(m_settings->GetLastName(), m_settings->GetPassword(), 0, 0, std::string());
}

void CMainFrame::SetSignInAllowed(bool allowed)
{
    m_signInAllowed = allowed;
}

void CMainFrame::SetSignInDialogOpen(bool open)
{
    m_controller.SetBusy(open ? 1 : 0);
}

// ---- the member's list ----

void CMainFrame::SaveBuddyList()
{
    m_manager.SaveListFile();
}

void CMainFrame::LoadBuddyList()
{
    m_manager.LoadListFile();
}

void CMainFrame::SendBuddyListState()
{
    m_manager.SendFullState();
}

void CMainFrame::RequestStoredList()
{
    m_listStore->Request();
}

void CMainFrame::SendMessageTo(uint32_t number, const std::string& displayName, const std::string& memberName)
{
    m_manager.OpenMessage(number, displayName, memberName);
}

void CMainFrame::OpenRegistrationPage()
{
    m_launcher.OpenUrl(ResString(kesto::IDS_REGISTRATION_SITE) + "/new/");
}

void CMainFrame::OpenWebPage(const std::string& address, const std::string& fallback)
{
    m_launcher.OpenWebPage(address, fallback);
}

void CMainFrame::PlayAlertSound(const std::string& file)
{
    ::PlayAlertSound(file);
}

void CMainFrame::PostListMessage(const std::string& text)
{
    // The text is queued before the message is posted. If posting fails, the newest entry is taken
    // back, so queued texts and pending messages stay matched one to one. Without a window the
    // text is dropped.
    m_listMessages.push_back(text);
    if (!m_hWnd || !PostMessage(kShowListMessage))
        m_listMessages.pop_back();
}

void CMainFrame::OnShowListMessage(win::WPARAM, win::LPARAM)
{
    if (m_listMessages.empty())
        return;
    // The text is copied and removed before the box opens, because the box runs its own message
    // loop: a second list message handled meanwhile must find its own text at the front.
    const std::string text = m_listMessages.front();
    m_listMessages.pop_front();
    win::MessageBox(m_hWnd, text.c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
}

// ---- what the frame shows ----

void CMainFrame::SetTitle(const std::string& title)
{
    if (m_hWnd)
        SetWindowText(title.c_str());
}

std::string CMainFrame::SignedOnTitle() const
{
    return m_settings->GetLastName() + " - " + ResString(kesto::IDS_PROGRAM_TITLE);
}

void CMainFrame::UpdateConnectionState()
{
    const bool up = m_manager.IsServiceUp();
    SetStatusText(up ? "Connected" : "Disconnected");
    // Restoring away overrides the stored mode: after SetAway, Reconnect(1) gives Away even if the
    // setting has become 0 since. With restoreAway 0, or another mode requested last, the setting
    // decides.
    const int mode = m_restoreAway && m_requestedMode == Away ? Away : m_settings->GetInvisible();
    m_settings->SetInvisible(mode);
    // Disconnected goes only to the strip and not into the settings, so the member's mode is still
    // there for the next connection.
    m_strip.SetState(up ? mode : Disconnected);
    m_parts.panel.ShowOnlineOnly(m_settings->GetShowOnlineOnly() != 0);
    if (!up) {
        SetTitle(ResString(kesto::IDS_PROGRAM_TITLE));
        m_ads.Enable(false);
        m_parts.peers.SetSignedOn(false);
        m_parts.peers.ConferencesDown();
        StopIdleTimer();
    } else {
        SetTitle(SignedOnTitle());
        if (m_settings->GetInvisible() == Away)
            SetStatusText("I am away");
        m_ads.Enable(true);
        m_parts.peers.SetSignedOn(true);
        m_parts.peers.ConferencesUp();
    }
    ShowTrayIcon(kTrayIcon);
    m_busy = false;
    m_parts.displays.SetWaitCursor(false);
}

void CMainFrame::RefreshStatusText()
{
    // Rewrites the status text alone. While sign-in is not allowed, a service that is down reads
    // as connecting rather than disconnected.
    if (m_manager.IsServiceUp())
        SetStatusText(m_settings->GetInvisible() == Away ? "Away" : "Connected");
    else
        SetStatusText(m_signInAllowed ? "Disconnected" : ResString(kesto::IDS_CONNECTING));
}

void CMainFrame::SetStatusText(const std::string& text)
{
    m_statusBar.SetFrameText(text);
    // The displays hear it too: the program's trace shows it.
    m_parts.displays.SetStatusBarText(text);
}

void CMainFrame::SetMode(int mode)
{
    // The mode is stored before the away dialog opens, so code that runs while the dialog is up
    // already reads the new one. The separate m_requestedMode lets UpdateConnectionState recognise
    // an away request even if the setting has changed.
    m_requestedMode = mode;
    m_settings->SetInvisible(mode);
    if (mode == Away && m_settings->GetShowAwayMsg())
        m_manager.ShowAwayDialog();
    m_manager.SetHidden(mode == Hidden);
    m_strip.SetState(mode);
    SetStatusText(mode == Away ? "Away" : "Connected");
    if (mode == Active)
        m_parts.peers.ShowHeldMessages();
}

void CMainFrame::SetActive()
{
    SetMode(Active);
}

void CMainFrame::SetAway()
{
    SetMode(Away);
}

void CMainFrame::SetHidden()
{
    SetMode(Hidden);
}

win::BOOL CMainFrame::OnSetCursor(win::CWnd* pWnd, win::UINT nHitTest, win::UINT message)
{
    if (!m_busy)
        return CFrameWnd::OnSetCursor(pWnd, nHitTest, message);
    win::SetCursor(win::LoadCursor(nullptr, win::IDC_WAIT));
    return TRUE;
}

// ---- idle ----

void CMainFrame::StartIdleTimer()
{
    // A call while the timer runs starts no second timer but still restarts the count.
    if (!m_idleTimer && m_hWnd)
        m_idleTimer = SetTimer(kIdleTimer, kIdleTickMs);
    ResetIdleCount();
}

void CMainFrame::StopIdleTimer()
{
    if (m_idleTimer && m_hWnd)
        KillTimer(kIdleTimer);
    m_idleTimer = 0;
}

void CMainFrame::ResetIdleCount()
{
    // The posted 2 closes a stay-online question that is still open; it does not disconnect.
    m_idleCount = 0;
    if (m_hWnd)
        PostMessage(kIdleCheck, 2);
}

void CMainFrame::OnIdleCheck(win::WPARAM wParam, win::LPARAM)
{
    // 0 opens the question, 1 ends the session, and other values only close an open question. The
    // flag is needed because further checks can arrive while the question waits for its answer.
    if (wParam == 0) {
        if (m_idleQuestionOpen)
            return;
        m_idleQuestionOpen = true;
        const bool stay = m_parts.dialogs.AskStayOnline();
        m_idleQuestionOpen = false;
        if (stay)
            ResetIdleCount();
        return;
    }
    // The member did not answer: the question goes without a new count.
    if (m_idleQuestionOpen)
        m_parts.dialogs.CloseStayOnline();
    if (wParam != 1)
        return;
    m_link->Disconnect(m_settings->GetCommunity());
    m_manager.SetServiceUp(false);
    m_controller.OnSignOnResult(229, m_settings->GetLastName(), m_settings->GetPassword(),
                                m_settings->GetShowSignOn());
}

void CMainFrame::OnTimer(win::UINT_PTR id)
{
    if (m_controller.OnTimer(id))
        return;
    if (id == kHandoverTimer) {
        // No hand-over came within the ten seconds, so the controller's ordinary start takes over,
        // with the dialog choice kept in m_startDialog.
        EndHandoverWait();
        m_controller.Start(m_startDialog);
        return;
    }
    if (id == kBlinkTimer) {
        OnBlinkTick();
        return;
    }
    if (id == kMinimizeTimer) {
        ++m_animationStep;
        NextAnimationStep();
        return;
    }
    if (id == kIdleTimer) {
        // Ticks come once a minute. With m_idleMinutes at 10, the tenth tick posts 0 and the
        // question opens; the eleventh posts 1 and the session ends, unless the count was reset in
        // between. The tests are for equality, so later ticks post nothing until a reset.
        ++m_idleCount;
        const int minutes = m_settings->m_idleMinutes;
        if (m_idleCount == minutes)
            PostMessage(kIdleCheck, 0);
        else if (m_idleCount == minutes + 1)
            PostMessage(kIdleCheck, 1);
        return;
    }
    CFrameWnd::OnTimer(id);
}

// ---- exit ----

void CMainFrame::Shutdown()
{
    // The list is saved before the link stops, and the rectangle goes into the settings before
    // Save writes them. The windows close last.
    m_manager.SaveListFile();
    m_link->Shutdown();
    if (m_hWnd) {
        win::WINDOWPLACEMENT placement;
        if (GetWindowPlacement(&placement)) {
            // rcNormalPosition is the restored rectangle, so a frame that is minimised at exit
            // still stores its usual place.
            const win::RECT& r = placement.rcNormalPosition;
            m_settings->SetWindowRect(r.left, r.top, r.right, r.bottom);
        }
    }
    m_settings->Save();
    m_parts.peers.CloseWindows();
    m_parts.panel.ClosePanel();
}

const win::MessageMap* CMainFrame::GetMessageMap() const
{
    static const win::MessageMap map(CommandMap(),
                                     {
                                         win::MapMessage(kIdleCheck, &CMainFrame::OnIdleCheck),
                                         win::MapMessage(kSignOnAgain, &CMainFrame::OnSignOnAgain),
                                         win::MapMessage(kSignOnFailed, &CMainFrame::OnSignOnFailed),
                                         win::MapMessage(kShowListMessage, &CMainFrame::OnShowListMessage),
                                         win::MapMessage(win::WM_COPYDATA, &CMainFrame::OnCopyData),
                                         win::MapMessage(kEnterPlace, &CMainFrame::OnEnterPlace),
                                         win::MapMessage(kRestoreFrame, &CMainFrame::OnRestoreFrame),
                                         win::MapMessage(kRaiseFrame, &CMainFrame::OnRaiseFrame),
                                         win::MapMessage(kTrayMessage, &CMainFrame::OnTrayNotification),
                                         win::MapCommand(win::ID_APP_EXIT, &CMainFrame::OnAppExit),
                                         win::MapCommand(kPreferencesCommand, &CMainFrame::OnPreferences),
                                         win::MapCommand(kWhoCanSeeMeCommand, &CMainFrame::OnWhoCanSeeMe),
                                     });
    return &map;
}
