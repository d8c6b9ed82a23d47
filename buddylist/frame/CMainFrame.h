#pragma once
// kesto's main frame and composition root: it owns the settings, the buddy manager, the service
// link with the buddy-list and list-store clients, and the sign-on controller. It runs the
// sign-on, turns the service state into what its title and displays show, keeps the visibility
// mode and the idle timer, and saves state at exit. The parts not built here (panel, displays,
// messenger, dialogs) are reached through IFrameParts.
//
// Failures that the server reports during a library notification, and the list-file messages,
// reach the member through messages posted to the frame, so no box or dialog opens inside the
// notification.

#include "buddylist/ads/CAdHostRef.h"
#include "buddylist/ads/CAdManager.h"
#include "buddylist/frame/CFrameBuddyManager.h"
#include "buddylist/frame/CBrowserLauncher.h"
#include "buddylist/frame/CFrameStatusBar.h"
#include "buddylist/frame/CStatusStrip.h"
#include "buddylist/frame/CTrayIcon.h"
#include "buddylist/frame/FrameCommandRules.h"
#include "buddylist/frame/KestoWidgetHost.h"
#include "buddylist/frame/PaletteWindowList.h"
#include "picture/CDib.h"
#include "platform/base/SuitePrograms.h"
#include "buddylist/signon/CSignOnController.h"
#include "buddylist/signon/ISignOnFrame.h"
#include "buddylist/start/StartLine.h"
#include "platform/framework/CFrameWnd.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

class CBLProtClient;
class CNameBubble;
class CListStoreClient;
class CServiceLink;
class CSettings;
class IFrameDialogs;
class IFrameDisplays;
class IFramePanel;
class IFramePeers;
class ISignOnDialogs;
struct Handover;

struct FrameParts
{
    IFramePanel& panel;
    IFrameDisplays& displays;
    IFramePeers& peers;
    IFrameDialogs& dialogs;
    ISignOnDialogs& signOnDialogs;
};

class CMainFrame : public win::CFrameWnd, public ISignOnFrame
{
public:
    // Private messages of the frame.
    static constexpr win::UINT kEnterPlace = 0x500;
    static constexpr win::UINT kIdleCheck = 0x501;
    static constexpr win::UINT kSignOnAgain = 0x1d89;
    static constexpr win::UINT kSignOnFailed = 0x1d8a;
    static constexpr win::UINT kShowListMessage = 0x1d8b;
    static constexpr win::UINT kPreferencesCommand = 32803, kWhoCanSeeMeCommand = 32804;
    // Another start of the program asks this one to come back (restored from hidden or minimised).
    static constexpr win::UINT kRestoreFrame = 0x1d8d;
    // ... and to come to the front, over the other programs' windows.
    static constexpr win::UINT kRaiseFrame = 0x1d8e;
    static constexpr win::UINT_PTR kIdleTimer = 1286;
    static constexpr win::UINT kIdleTickMs = 60000;
    // How long a start line without a password waits for the chat client's hand-over.
    static constexpr win::UINT_PTR kHandoverTimer = 0x1d8c;
    static constexpr win::UINT kHandoverWaitMs = 10000;
    // Tray icon 160 with its tip; 161 is its blinking picture.
    static constexpr uint32_t kTrayIcon = 160;
    static constexpr uint32_t kTrayBlinkIcon = 161;
    // The tray icon's clicks reach the frame as this message.
    static constexpr win::UINT kTrayMessage = 0x401;
    // The tray menu's first entry: the frame shown and brought forward.
    static constexpr win::UINT kOpenBuddyList = 32785;
    static constexpr win::UINT_PTR kBlinkTimer = 1;
    static constexpr win::UINT kBlinkStepMs = 500;
    // The rectangle that zooms toward the tray when the frame minimizes itself there.
    static constexpr win::UINT_PTR kMinimizeTimer = 0xBADF00D;
    static constexpr win::UINT kMinimizeStepMs = 20;
    static constexpr int kMinimizeSteps = 10;
    // The frame's window class, by which a second start and the chat client find it.
    static constexpr const char* kWindowClass = "VOzedaList";
    // Menu, accelerators and icon of the frame.
    static constexpr uint32_t kFrameResource = 128;
    // The application palette picture, stretched over the client area.
    static constexpr uint16_t kPalettePicture = kApplicationPalettePicture;
    // The frame's top, drawn at the client area's corner; its width fixes the frame's width.
    static constexpr uint16_t kFramePicture = 203;

    enum Mode
    {
        Active = 0,
        Away = 1,
        Hidden = 2,
        Disconnected = 3
    };

    CMainFrame(std::unique_ptr<CSettings> settings, FrameParts parts);
    ~CMainFrame() override;

    // The window (kept hidden until the program shows it), the buddy manager wired to the link,
    // the connection kind applied.
    bool CreateFrame();
    // The program's creation: the frame made, placed at the stored rectangle (used as it is),
    // always on top as the settings say, the tray icon set and the member's list loaded; the
    // program then shows it.
    bool Initialize();
    void SetAlwaysOnTop(bool onTop);

    CSettings& GetSettings() { return *m_settings; }
    CFrameBuddyManager& GetBuddyManager() { return m_manager; }
    CServiceLink& GetServiceLink() { return *m_link; }
    CSignOnController& GetSignOnController() { return m_controller; }
    CListStoreClient& GetListStore() { return *m_listStore; }
    bool IsServiceUp() const { return m_manager.IsServiceUp(); }
    CFrameStatusBar& GetStatusBar() { return m_statusBar; }
    CStatusStrip& GetStatusStrip() { return m_strip; }
    CAdManager& GetAdManager() { return m_ads; }
    // What the conference windows ask for their banners through.
    CAdHostRef& GetAdHost() { return m_adHost; }
    // The frame's own banner, made with the frame (null when it could not be); the frame keeps
    // its place free above the list panel, though the banner stays parked off screen.
    CAdWindow* GetBanner() const { return m_banner; }
    CTrayIcon& GetTrayIcon() { return m_tray; }
    // Made by Initialize; null before.
    CNameBubble* GetNameBubble() { return m_nameBubble.get(); }
    const CPaletteWindowList& GetPaletteWindows() const { return m_paletteWindows; }
    bool IsBusy() const { return m_busy; }
    bool IsSignInAllowed() const { return m_signInAllowed; }
    int GetRequestedMode() const { return m_requestedMode; }

    // ---- the sign-on ----
    // The front end's code, 0 on success. The member name goes whole to the server, with
    // "@buddy" when it has no "@".
    int SignOn(const std::string& member, const std::string& password, int showSignOn, int restoreAway,
               const std::string& community) override;
    bool Reconnect(int restoreAway) override;
    // Signed off: the start line's sign-on, or its wait for the hand-over; else (and after a
    // wait that saw none) the sign-on controller's start.
    void StartSignIn(bool showDialog);
    void SetStartLine(StartLine line) { m_startLine = std::move(line); }
    bool AwaitingHandover() const { return m_handoverTimer != 0; }
    // Hand-over code 1 from the chat client: nothing for the same names; otherwise, after dialog
    // 154 when "showSwitchDlg" is on, the current community is left and the new names signed on.
    void AskSignOnSwitch(const std::string& community, const std::string& member, const std::string& password);
    // The question of dialog 154.
    std::string SwitchQuestion(const std::string& community, const std::string& member);
    // Message 0x500 for the place's address, kept by the frame until its handler takes it: the
    // message carries only the copy's number, so one posted by another program (whose numbers
    // travel as they are) finds no copy and changes nothing.
    void PostEnterPlace(const std::string& address);
    // Posted: the controller explains the code after the current notification has returned.
    void ReportSignOnError(uint16_t code);
    void SetSignInAllowed(bool allowed) override;
    void SetSignInDialogOpen(bool open);

    // ---- the member's list ----
    void SaveBuddyList() override;
    void LoadBuddyList() override;
    void SendBuddyListState() override;
    void RequestStoredList() override;
    void SendMessageTo(uint32_t number, const std::string& displayName, const std::string& memberName);
    // The registration site's page "/new/".
    void OpenRegistrationPage();
    // The first address in the default browser, or the fallback when the first is empty; only
    // http, https and mailto addresses are opened.
    void OpenWebPage(const std::string& address, const std::string& fallback);
    // Server parameter id; -1 when it cannot be read, else the length of its text.
    int GetServiceParameter(uint16_t id, std::string& text);
    // Parameter 1018, else the service's site.
    void OpenHomePage();
    // Parameter 1018 with "?user=" and the member name (form-encoded, up to its first "@");
    // nothing for an empty name.
    void ShowMoreInfo(const std::string& member);
    // The member search (limit 40) whose answer shows the member's information (tag 0) or takes
    // the chat client to the member's room (tag 1).
    void ShowMemberProfile(const std::string& member);
    void GotoMemberRoom(const std::string& member);
    // Writes or removes the desktop session's autostart entry and stores in the setting whether
    // it is there now; the entry is touched nowhere else.
    void SetLaunchAtStartup(bool on);
    // Whether the autostart entry exists: what the "Launch at startup" item shows.
    bool LaunchesAtStartup() const;
    // The chat client started from beside kesto, without a place.
    void LaunchChatClient();
    SuitePrograms& GetSuitePrograms() { return m_programs; }
    // What the command rules look at now.
    framecmd::FrameFacts CommandFacts();
    // A WAV file played without waiting (see AlertSound.h).
    void PlayAlertSound(const std::string& file);
    // Shown after the current message, from the frame's queue.
    void PostListMessage(const std::string& text);

    // ---- what the frame shows ----
    void UpdateConnectionState();
    void RefreshStatusText() override;
    void SetStatusText(const std::string& text) override;
    win::HWND Window() const override { return m_hWnd; }
    void SetActive();
    void SetAway();
    void SetHidden();

    // ---- the tray icon ----
    // Blinks the tray icon for n half-second steps (an even n ends on the normal icon); a blink
    // under way starts its count again.
    void StartBlink(int n);
    int BlinkCount() const { return m_blinkCount; }
    // The minimize animation's step, 0 while none runs.
    int AnimationStep() const { return m_animationStep; }

    // ---- idle ----
    void StartIdleTimer();
    void StopIdleTimer();
    void ResetIdleCount();
    bool IdleTimerRunning() const { return m_idleTimer != 0; }

    // At exit: list saved, front end stopped, rectangle and settings stored, windows closed.
    void Shutdown();

    void OnTimer(win::UINT_PTR id) override;
    // The wait cursor over the frame while busy.
    win::BOOL OnSetCursor(win::CWnd* pWnd, win::UINT nHitTest, win::UINT message) override;
    // Dialog 153 first when "showExitDlg" is on; the window stays until the program ends. A
    // close that comes while the question is open adds no second one.
    void OnClose() override;
    // The application palette picture over the whole client area, the frame's top at its corner.
    win::BOOL OnEraseBkgnd(win::CDC* pDC) override;
    // The status bar along the bottom, then the banner's place, the list panel and the status
    // strip by the frame's layout rule.
    void RecalcLayout(win::BOOL bNotify = TRUE) override;
    // The application palette realized in the foreground, or in the background when another
    // window changed the palette; the palette window list is repainted when colours changed.
    win::BOOL OnQueryNewPalette() override;
    void OnPaletteChanged(win::CWnd* pFocusWnd) override;
    // The width fixed at the frame picture's width + 12, the height at least 300.
    void OnGetMinMaxInfo(win::MINMAXINFO* info) override;
    // After the framework's update, "Tell about" and "View member profile" leave every popup.
    void OnInitMenuPopup(win::CMenu* pPopupMenu, win::UINT nIndex, win::BOOL bSysMenu) override;
    void OnUpdateFrameTitle(win::BOOL) override {}
    // Minimizing while the tray shows the icon hides the frame behind a rectangle zooming toward
    // the icon; without the icon the frame minimizes as any window does.
    void OnSysCommand(win::UINT nID, win::LPARAM lParam) override;
    void OnSize(win::UINT nType, int cx, int cy) override;
    // No maximize box; the class "VOzedaList", a copy of the framework's with icon 128.
    win::BOOL PreCreateWindow(win::CREATESTRUCT& cs) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    // The commands' handlers and their update, chained below the frame's own table.
    const win::MessageMap* CommandMap() const;
    void OnUpdateCommand(win::CCmdUI* pCmdUI);
    void OnListCommand(win::UINT id);
    void OnWebPageCommand(win::UINT id);
    void OnModeCommand(win::UINT id);
    void OnReconnect();
    void OnSignIn();
    void OnExportList();
    void OnImportList();
    void OnMergeList();
    void OnViewProfile();
    void OnMoreInfo();
    void OnLaunchChatClient();
    void OnOnlineOnly();
    void OnAlwaysOnTop();
    void OnLaunchAtStartup();
    void OnAbout();
    void OnTrayExit();
    void OnStatusBar();
    // The banner's height while it has a window, else nothing.
    std::optional<int> BannerHeight() const;
    void SetMode(int mode);
    // The Preferences sheet; after OK the service link takes the connection kind chosen.
    void OnPreferences();
    void OnWhoCanSeeMe();
    void OnIdleCheck(win::WPARAM wParam, win::LPARAM lParam);
    void OnSignOnAgain(win::WPARAM wParam, win::LPARAM lParam);
    void OnSignOnFailed(win::WPARAM wParam, win::LPARAM lParam);
    void OnShowListMessage(win::WPARAM wParam, win::LPARAM lParam);
    win::LRESULT OnCopyData(win::WPARAM wParam, win::LPARAM lParam);
    void OnEnterPlace(win::WPARAM wParam, win::LPARAM lParam);
    void OnRestoreFrame(win::WPARAM wParam, win::LPARAM lParam);
    void OnRaiseFrame(win::WPARAM wParam, win::LPARAM lParam);
    void OnAppExit();
    void TakeHandover(const Handover& handover);
    void EndHandoverWait();
    void SetTitle(const std::string& title);
    // The saved member name, then the program's name.
    std::string SignedOnTitle() const;
    void ShowTrayIcon(uint32_t icon);
    win::LRESULT OnTrayNotification(win::WPARAM wParam, win::LPARAM lParam);
    void OnOpenBuddyList();
    void OnBlinkTick();
    void StartMinimizeAnimation();
    void NextAnimationStep();

    // First made and last gone: every shared control the frame's parts make joins the list.
    CPaletteWindowList m_paletteWindows;
    KestoWidgetHost m_widgetHost;
    CBrowserLauncher m_launcher;
    std::unique_ptr<CSettings> m_settings;
    FrameParts m_parts;
    CStatusStrip m_strip{*this};
    CFrameStatusBar m_statusBar;
    CTrayIcon m_tray;
    int m_blinkCount = 0;
    int m_animationStep = 0;
    win::RECT m_animationRect{};
    bool m_busy = false;
    bool m_signInAllowed = true;
    CFrameBuddyManager m_manager;
    CAdManager m_ads;
    CAdWindow* m_banner = nullptr;
    CAdHostRef m_adHost;
    std::unique_ptr<CServiceLink> m_link;
    std::unique_ptr<CBLProtClient> m_protocol;
    std::unique_ptr<CListStoreClient> m_listStore;
    int m_requestedMode = Active;
    int m_restoreAway = 0;
    CSignOnController m_controller;
    win::UINT_PTR m_idleTimer = 0;
    int m_idleCount = 0;
    bool m_idleQuestionOpen = false;
    std::deque<std::string> m_listMessages;
    StartLine m_startLine;
    win::UINT_PTR m_handoverTimer = 0;
    bool m_startDialog = false;
    std::map<win::LPARAM, std::string> m_placeAddresses;
    win::LPARAM m_lastPlaceAddress = 0;
    bool m_askingExit = false;
    std::unique_ptr<CNameBubble> m_nameBubble;
    CDib m_framePicture;
    SuitePrograms m_programs;
};

// The one frame while it exists, else null.
CMainFrame* GetMainFrame();
