#pragma once
// The chat client's main window, of the class "ZXFrame" by which other programs find it: the top
// bar (the edition's tool buttons and the banner), the place's page in the upper left, the chat
// frame with the tab host in the lower left, the people area on the right and the status bar
// with the level meter. It lays its panes out in the application's layout mode, switches menus,
// bars and panes by room mode, routes chat lines to the tab pages, counts idle minutes, answers
// the directory program, writes event transcripts, resets itself when the place disconnects and
// decides what closing means.
//
// Like every frame window it deletes itself when its window is destroyed.

#include "client/browser/links/DirectoryChannel.h"
#include "client/browser/spy/IPageLoadDisplay.h"
#include "client/core/commands/CommandIds.h"
#include "client/room/chatwnd/CChatSplitter.h"
#include "client/room/chatwnd/ChatMenuAdapter.h"
#include "client/room/chatwnd/IWindowLayoutHost.h"
#include "client/room/chatwnd/IdleCount.h"
#include "platform/framework/CFrameWnd.h"
#include "resources/ZxStringIds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CBalloonManager;
class CDib;
class ChatWndPromoSite;
class ChatWndTabSite;
class CBannerWnd;
class CChatTabHost;
class CChatTabPage;
class CDragTabRow;
class CLevelMeter;
class CNameBubble;
class CPplManager;
class CScrollStatusBar;
class CSpyWnd;
class CTabRowBar;
class CTabRowBase;
class IChatWndSite;
class IAppState;
class IModalState;
class IAvatarSite;
class IGestureSound;
class IOccupantSite;
class IPeoplePane;
class IPromoCompanions;
class IRoomApp;
struct ToolBarItem;
class PromoShow;
class TmblBuffer;
class TmblList;
class ZxBroadcastData;
class ZxElement;
class ZxMember;
struct ImSenderRecord;
class CMsgBlock;

// The application's services the window and its parts ask; each outlives the window.
struct ChatWndServices
{
    IAppState& state;
    IModalState& modal;
};

// What the program hands the window's parts beside the site.
struct ChatWndParts
{
    // Where promotions stand and the view's geometry that places them; without both the window
    // shows none.
    IOccupantSite* occupants = nullptr;
    IAvatarSite* avatars = nullptr;
    IPromoCompanions* promoCompanions = nullptr;
    IGestureSound* gestureSound = nullptr;
};

class CChatWnd : public win::CFrameWnd, public IWindowLayoutHost, private IPageLoadDisplay
{
public:
    static constexpr const char* kClassName = "ZXFrame";
    static constexpr win::UINT kFrameResource = 128;
    static constexpr win::UINT kCaptionString = kStrProgramName;
    static constexpr win::DWORD kFrameStyle =
        win::WS_OVERLAPPEDWINDOW | win::WS_CLIPCHILDREN | win::WS_CLIPSIBLINGS;

    // ---- The top bar ----
    // The banner row's one spacer carries Back's number.
    static constexpr win::UINT kBannerSpacer = kCmdBack;
    static constexpr win::UINT kBannerBitmap = 468;

    // ---- The status bar ----
    static constexpr int kStatusPaneWidth = 240;
    static constexpr int kMeterWidth = 200;
    static constexpr int kMeterHeight = 10;
    static constexpr int kMeterTop = 5;

    // ---- Menus inserted and deleted by position ----
    static constexpr win::UINT kToursMenu = 440;
    static constexpr win::UINT kGamesMenu = 441;
    static constexpr win::UINT kAuditoriumMenu = 442;
    static constexpr win::UINT kReturnMenu = 479;
    static constexpr win::UINT kTopMenuPosition = 4;
    static constexpr win::UINT kReturnMenuPosition = 9;
    static constexpr win::UINT kReturnMenuPositionAuditorium = 8;

    // ---- Room modes ----
    static constexpr int kOrdinaryRoom = 0;
    static constexpr int kAuditoriumRoom = 1;
    static constexpr int kPrivateRoom = 2;
    static constexpr int kGameRoom = 3;

    // ---- Closing: codes to the directory program ----
    static constexpr uint32_t kDirectoryHide = 0x602;
    static constexpr uint32_t kDirectoryQuit = 0x600;

    // The promotions it shows are made with the companions (none: without bubble and outline),
    // and its balloons play their gesture sounds on the players (none: nothing plays). Its bars,
    // panes and their windows are made with the application, which outlives the window, as do
    // the application's services it asks.
    CChatWnd(IChatWndSite& site, IRoomApp& app, ChatWndServices services, ChatWndParts parts = {});
    ~CChatWnd() override;
    CChatWnd(const CChatWnd&) = delete;
    CChatWnd& operator=(const CChatWnd&) = delete;

    // ---- Creation and place ----
    // Creates the window with its bars and panes, shows the splash, waits, then makes the balloon
    // manager, the tab host and the name bubble. False when the window could not be made: the
    // object has deleted itself then, as a frame does.
    bool FinishCreate();
    // At the saved place (width and height 0 or more), else maximised.
    void RestorePosition();
    // The frame's layout, then the panes in the layout mode, the banner and the status bar.
    void RecalcLayout(win::BOOL bNotify = TRUE) override;
    // At exit: hides the window, closes the page's view and destroys the window.
    void OnDestroyWindow();

    // ---- Room modes and top menus ----
    void SetRoomMode(int mode, win::BOOL repaint);
    void InsertTopMenu(win::UINT menuId);
    void DeleteTopMenu(win::UINT menuId);
    // The people manager's tool bar in modes 1 and 3; else the tool-button row when the tool bar
    // holds one of the special buttons; else none.
    CTabRowBase* GetToolBarRow();
    // The first and the second four of the numbers kept for the room button (Enter Chat Room).
    void GetEnterButtonPictures(int32_t& hot, int32_t& normal, int32_t& disabled, int32_t& pressed) const;
    void GetLeaveButtonPictures(int32_t& hot, int32_t& normal, int32_t& disabled, int32_t& pressed) const;
    // The layout button's menu flag: the Layout command turns it over each time its menu closes,
    // Reset Layout clears it, and the button's update rule shows it as a check.
    bool GetLayoutMenuFlag() const { return m_layoutMenuFlag; }
    void SetLayoutMenuFlag(bool on) { m_layoutMenuFlag = on; }
    bool HasFavouritesButton() const { return m_favouritesButton; }
    bool HasSpecialButton() const { return m_specialButton; }
    bool IsAuditoriumMode() const { return m_auditoriumMode; }
    bool IsGameMode() const { return m_gameMode; }

    // The browser view in use: in room mode 0 the page frame's view (none without one),
    // otherwise the view of the application's browser frame.
    win::CWnd* GetBrowserView();

    // ---- Chat lines and pages ----
    void ShowChatLine(uint32_t targetId, ZxMember& speaker, const std::string& text);
    void AddImLine(const ImSenderRecord& sender, const std::string& text, const CMsgBlock* block,
                   const std::string& ownText, int ignored, const std::string& displayName);
    // With flag 0 a place separator of that title in the room page; otherwise nothing.
    void AddRoomSeparator(int flag, const std::string& title);
    // The room title the place session writes on arrival: a separator of that title.
    void SetRoomTitle(const std::string& title) { AddRoomSeparator(0, title); }
    // The room view has no overview pane to update.
    void NotifyGlobalView() {}
    void ShowPlaceText(uint32_t targetId, const std::string& text);
    void SetSidePane(win::CWnd* rowWnd);
    void RemoveSidePane(win::CWnd* rowWnd);
    void CloseMemberPage(const ZxElement& element);
    CChatTabPage* OpenTourPage(uint32_t tourId);
    CChatTabPage* OpenGamePage(uint32_t gameId);
    CChatTabPage* OpenRowPage(uint32_t rowId, const std::string& rowName);
    CChatTabPage* OpenStagePage(uint32_t stageId);
    CChatTabPage* OpenPairPage(uint32_t pairId, const std::string& partnerName);
    // The broadcast page: a broadcast shown, its idle contents back, its link (preview) mode.
    bool ShowBroadcast(const std::string& graphicUrl, std::span<const win::BYTE> pictureBytes,
                       const std::string& linkUrl, const std::string& text, uint32_t identifier,
                       uint16_t displaySeconds, bool withStamp);
    void ShowBroadcast(const std::string& graphicUrl, const CDib* picture, const std::string& linkUrl,
                       const std::string& text, uint32_t identifier, uint16_t displaySeconds, bool withStamp);
    void HideBroadcast();
    int GetBroadcastLinkMode();
    void SetBroadcastLinkMode(int mode);

    // ---- Status bar ----
    void SetStatusText(const std::string& text, win::BOOL sticky);
    void SetStatusTextById(win::UINT stringId, win::BOOL sticky);

    // ---- Idle count and the directory program ----
    void StartIdleTimer();
    void StopIdleTimer();
    void ResetIdleCount();
    // The reply to a request of a waiting action command; false when none waits for it.
    bool CompletePending(uint32_t requestNumber, const TmblList& members);

    // ---- Promotions ----
    // A received broadcast played in the place's view, then filed in the broadcast page; nothing
    // while one is prepared or shown.
    void ShowPromo(const ZxBroadcastData& contents, const TmblBuffer& pictureBytes);
    // The same with the picture of a file, whatever the text.
    void ShowPromoPreview(const ZxBroadcastData& contents, const std::string& picturePath);
    // A promotion is prepared or shown.
    bool IsPromoShowing() const;
    void SetPromoShowing(bool showing);
    // The promotion places itself again in the place's view.
    void RepositionPromo();

    // ---- The end of a session ----
    void OnDisconnecting();

    // ---- Parts ----
    // The people area (outer pane (0, 1)) and the place's browser frame (inner pane (0, 0)).
    win::CWnd* GetOuterPane() const;
    win::CWnd* GetInnerPane() const;
    CSpyWnd* GetSpyWnd() const;
    CPplManager* GetPeopleManager() const;
    // What the people manager's frame asks of the site as it is made: its page and its tool bar.
    std::unique_ptr<IPeoplePane> MakePeoplePane();
    bool GetToolBarItem(int bar, int index, ToolBarItem& item);
    CChatTabHost* GetTabHost() const { return m_tabHost.get(); }
    CBalloonManager* GetBalloonManager() const { return m_balloons.get(); }
    CNameBubble* GetNameBubble() const { return m_nameBubble.get(); }
    CTabRowBar* GetTopBar() const { return m_topBar.get(); }
    CDragTabRow* GetToolButtonRow() const { return m_toolRow.get(); }
    CDragTabRow* GetBannerRow() const { return m_bannerRow.get(); }
    CBannerWnd* GetBanner() const { return m_banner.get(); }
    CScrollStatusBar* GetStatusBar() const { return m_statusBar.get(); }
    CLevelMeter* GetLevelMeter() const { return m_levelMeter.get(); }
    CChatSplitter& GetOuterSplitter() { return m_outer; }
    win::CSplitterWnd& GetInnerSplitter() { return m_inner; }
    IdleCount& GetIdleCount() { return m_idle; }
    DirectoryChannel& GetDirectoryChannel() { return m_directory; }

    // ---- IWindowLayoutHost ----
    int GetLayoutMode() override;
    win::SIZE GetClientSize() override;
    int GetTopBarHeight() override;
    int GetStatusBarHeight() override;
    bool HasSidePane() override;
    bool IsSidePaneVisible() override;
    int GetSidePaneHeight() override;
    void SetSidePaneWidth(int width) override;
    void SetSplitterColumns(int left, int right) override;
    void SetSplitterRows(int page, int chat) override;
    void PlaceSplitters(int x, int y, int width, int height) override;
    win::RECT GetWindowScreenRect() override;
    win::RECT GetPageScreenRect() override;
    bool IsMaximised() override;
    void ShowMaximised() override;

    win::BOOL PreCreateWindow(win::CREATESTRUCT& cs) override;
    win::BOOL OnCreateClient(win::LPCREATESTRUCT lpcs, win::CCreateContext* pContext) override;
    win::BOOL OnWndMsg(win::UINT message, win::WPARAM wParam, win::LPARAM lParam,
                       win::LRESULT* pResult) override;
    const win::MessageMap* GetMessageMap() const override;

protected:
    // Adapts a popup of the window's menu as it opens, by the menu rules of ChatMenuAdapter.
    virtual void AdaptMenu(win::CMenu* popup, win::UINT index);

    void OnSize(win::UINT nType, int cx, int cy) override;
    void OnMove(int x, int y) override;
    void OnClose() override;
    void OnDestroy() override;
    win::BOOL OnQueryEndSession() override;
    void OnTimer(win::UINT_PTR nIDEvent) override;
    void OnInitMenuPopup(win::CMenu* pPopupMenu, win::UINT nIndex, win::BOOL bSysMenu) override;
    void OnNcLButtonDown(win::UINT nHitTest, win::CPoint point) override;
    win::BOOL OnQueryNewPalette() override;
    void OnPaletteChanged(win::CWnd* pFocusWnd) override;
    void OnAvatarCommand(win::UINT commandId);
    win::LRESULT OnCopyData(win::WPARAM wParam, win::LPARAM lParam);
    win::LRESULT OnIdleStep(win::WPARAM wParam, win::LPARAM lParam);
    win::LRESULT OnDirectoryRecord(win::WPARAM wParam, win::LPARAM lParam);
    // ---- Focus and the Favorite Places items ----
    // Shows the torn-off pages, selects the active page's tab unless the pointer is on the tab
    // row, and gives the input focus to the selected tab's page unless that one is torn off.
    void OnSetFocus(win::CWnd* pOldWnd) override;
    // WM_MEASUREITEM and WM_DRAWITEM of a favourite's item (kCmdSelectedFavourite): handed to
    // the favourite the item carries; false for any other item.
    bool OnFavouriteItem(win::UINT message, win::LPARAM lParam);

private:
    // ---- IPageLoadDisplay: the page frame's loading on the meter and the banner ----
    void ShowLoadPercent(int percent) override;
    void AnimateWhileLoading(bool on) override;

    // Creation steps.
    bool CreateTopBar();
    bool CreateStatusBar();
    bool CreatePanes(const win::CRect& client);
    void CreateTabHost();
    void ReadToolBar();
    // Lays the panes out for the size type and the client size, then the banner and the status bar.
    void LayOutPanes(int sizeType, int cx, int cy);
    void PlaceBanner();
    void LayOutStatusBar(int clientWidth);
    // The balloons of the side pane's row and its seats.
    void RemoveSidePaneBalloons();
    void ReadRoomButtonPictures(size_t first, int32_t& hot, int32_t& normal, int32_t& disabled,
                                int32_t& pressed) const;
    // Realises the application palette (as background palette or not), redraws every window when
    // entries changed and passes the message on to the browser frame; the count of changes.
    win::UINT RealizePalette(bool background, win::UINT message, win::WPARAM wParam);
    // The tab host, the balloon manager and the name bubble, at the window's end.
    void ReleaseParts();
    // Hides the window and tells the directory program to hide and quit (the embedded browser).
    void EndWithDirectory();
    win::UINT TopMenuPosition(win::UINT menuId);

    IChatWndSite& m_site;
    IRoomApp& m_app;
    ChatWndServices m_services;
    ChatWndParts m_parts;
    CChatSplitter m_outer;
    win::CSplitterWnd m_inner;
    std::unique_ptr<CTabRowBar> m_topBar;
    std::unique_ptr<CDragTabRow> m_toolRow;
    std::unique_ptr<CDragTabRow> m_secondRow; // always empty
    std::unique_ptr<CDragTabRow> m_bannerRow;
    std::unique_ptr<CBannerWnd> m_banner;
    std::unique_ptr<CScrollStatusBar> m_statusBar;
    std::unique_ptr<CLevelMeter> m_levelMeter;
    std::unique_ptr<CChatTabHost> m_tabHost;
    std::unique_ptr<CBalloonManager> m_balloons;
    std::unique_ptr<CNameBubble> m_nameBubble;
    std::unique_ptr<ChatWndTabSite> m_tabSite;
    std::unique_ptr<ChatWndPromoSite> m_promoSite;
    // Goes before the tab host it files its promotion in.
    std::unique_ptr<PromoShow> m_promos;
    IdleCount m_idle;
    DirectoryChannel m_directory;
    ChatMenuAdapter m_menuAdapter;

    int32_t m_windowLeft = 0;
    int32_t m_windowTop = 0;
    bool m_menuOpened = false;
    bool m_auditoriumMode = false;
    bool m_gameMode = false;
    int m_roomMode = 0;
    std::array<int32_t, 8> m_roomButtonPictures{};
    bool m_layoutMenuFlag = false;
    bool m_favouritesButton = true;
    bool m_specialButton = false;
    int m_specialRow = 0;
    bool m_inSize = false;
};
