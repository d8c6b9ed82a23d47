#pragma once
// The place's page frame in the chat window's upper left pane. From top to bottom it holds the
// location bar right of the application's status picture, and a child browser frame with the
// view that shows the place's web page. The room's windows (avatars, banner, promotion) stand on
// this frame over the page, in its content area. The page the browser reaches moves the member to
// that page's place (PageFollowing); the loading state, progress and status texts reach the chat
// window. A game control's window can take the page's place, and during an auditorium question a
// blinking Participate button stands in the lower right corner.
//
// The chat window's splitter makes the frame; the place finishes it with the program's site
// (FinishCreate). Like every frame window it deletes itself when its window is destroyed.

#include "client/browser/spy/CBlinkButtonWnd.h"
#include "client/browser/spy/ForeignWindows.h"
#include "client/browser/spy/IFollowingPlace.h"
#include "client/browser/spy/IForeignWindowsHost.h"
#include "client/browser/spy/ILocationBarSite.h"
#include "client/browser/spy/IPageLoadDisplay.h"
#include "client/browser/spy/PageFollowing.h"
#include "platform/framework/CFrameWnd.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

class CBrowser;
class CBrowserWnd;
class CLocationBar;
class CSpyBrowserEvents;
class IAppState;
class IChatLines;
class IRoomApp;
class ISpyWndSite;

class CSpyWnd : public win::CFrameWnd,
                private IFollowingPlace,
                private ILocationBarSite,
                private IForeignWindowsHost
{
    DECLARE_DYNAMIC(CSpyWnd)

public:
    static constexpr int kParticipateWidth = 96, kParticipateHeight = 44;

    // The application, whose Participate command the Participate button runs, and its state, which
    // says whether the room's windows are laid out again after a layout of the frame, outlive the
    // frame.
    CSpyWnd(IRoomApp& app, IAppState& state);
    ~CSpyWnd() override;

    // ---- set-up, by the chat window and the place ----
    // The chat window's meter and banner, which a page load drives; null shows nothing.
    void SetLoadDisplay(IPageLoadDisplay* display) { m_loadDisplay = display; }
    // Called after every layout (the chat window keeps its promotion in place).
    void SetViewResized(std::function<void()> onResized) { m_viewResized = std::move(onResized); }
    // Builds the location bar, the events and the child browser frame, and takes in the status
    // picture. The site outlives the frame.
    void FinishCreate(ISpyWndSite& site, IChatLines& lines);
    // Takes the window (the status picture) into the frame's top left corner, above the page,
    // which moves down by the window's height; null lets it go.
    void HoldCornerWindow(win::CWnd* window);

    // ---- the page ----
    void OpenUrl(const std::string& address, bool store);
    // One of the client's local pages.
    void OpenPage(const std::string& path);
    void SetHistoryRecording(bool record);
    void OnPageChanged(const std::string& address, const std::string& title);
    void OnPageNotLoaded(const std::string& address);
    // The place the member is asked into (the start place, a place link) is entered even when
    // its page cannot be loaded.
    void ExpectPlaceEntry(const std::string& address);
    void OnPageTitle(const std::string& address, const std::string& title, bool complete);
    void UpdateTitle() override;
    // A history step or an address the application opens; typed: the member chose it.
    void SetLocation(const std::string& address, int typed);
    void GetCurrentUrl(std::string& address);
    void GetPageTexts(std::string& address, std::string& title);
    // The page address the place follows.
    const std::string& GetPageUrl() const { return m_following.placePageAddress(); }

    // ---- the view's commands ----
    void Refresh();
    void Stop();
    void GoBack();
    void GoForward();
    bool CanGoBack();
    bool CanGoForward();
    bool OnIdle();
    // At exit: the child browser frame goes with its view.
    void CloseView();

    // ---- loading state ----
    void OnDownloadBegin();
    void OnDownloadEnd(int busy);
    void SetProgress(int percent);
    void ShowStatusText(const std::string& text);

    // ---- foreign windows and the Participate button ----
    void AdoptWindow(win::HWND window, bool adopt);
    void ShowForeignWindow(win::HWND window, bool show);
    void UpdateParticipateButton();

    // The content area, where the room places its windows over the page.
    void GetViewSize(int& cx, int& cy) const;
    void GetViewOrigin(int& x, int& y) const;

    // The active view of the child browser frame; null without one, or once the frame's window
    // is gone (the frame deletes itself and its view with it).
    CBrowser* GetView() const { return BrowserFrameLives() ? m_view : nullptr; }
    CBrowserWnd* GetBrowserFrame() const { return BrowserFrameLives() ? m_browserFrame : nullptr; }
    CLocationBar* GetLocationBar() const { return m_locationBar.get(); }
    CBlinkButtonWnd& GetParticipateButton() { return m_participate; }
    const PageFollowing& following() const { return m_following; }
    bool busy() const { return m_busy; }

protected:
    win::BOOL PreCreateWindow(win::CREATESTRUCT& cs) override;
    win::BOOL OnCreateClient(win::LPCREATESTRUCT lpcs, win::CCreateContext* pContext) override;
    void RecalcLayout(win::BOOL bNotify = TRUE) override;
    void OnSize(win::UINT type, int cx, int cy) override;

private:
    void Layout();
    int StatusPictureHeight();
    // The child browser frame while its window lives; the application's end of session closes
    // every document with its frame, so a frame gone forgets itself and its view here. Messages
    // still come in after that (a place's answer before the loop ends), so every use of the view
    // asks first.
    bool BrowserFrameLives() const;
    CBrowserWnd* LiveBrowserFrame();

    // IFollowingPlace, ILocationBarSite and IForeignWindowsHost: the site's answers and the
    // frame's own parts (CSpyWndNeighbours.cpp).
    bool IsAwayFromPage() override;
    bool IsFreeToMove() override;
    bool IsOtherReplica() override;
    bool IsSignedOn() override;
    bool IsAuditorium() override;
    bool PageMoveFlag() override;
    uint32_t LocalMemberType() override;
    void SetStageBackground(const std::string& address) override;
    void Navigate(const std::string& address) override;
    void SendUrl(const std::string& address, const std::string& title) override;
    bool StageBackgroundOn() override;
    void SetPageLoaded() override;
    void ShowLocation(const std::string& address) override;
    void LoadPage(const std::string& address) override;
    void ClearAwayFromPage() override;
    void SetPageMoveFlag() override;
    void NavigatePlace(const std::string& address) override;
    void OpenUrl(const std::string& address) override;
    void AnimateBanner(bool on) override;
    win::HWND FrameWindow() override { return m_hWnd; }
    win::HWND PageWindow() override;
    win::HWND LocationBarWindow() override;
    void ShowStatusPicture(bool show) override;
    void SetAdoptedMode(bool on) override;

    ISpyWndSite* m_site = nullptr;
    IChatLines* m_lines = nullptr;
    std::unique_ptr<CSpyBrowserEvents> m_events;
    std::unique_ptr<CLocationBar> m_locationBar;
    CBrowserWnd* m_browserFrame = nullptr; // deletes itself with its window
    win::HWND m_browserFrameWindow = nullptr;
    CBrowser* m_view = nullptr;
    CBlinkButtonWnd m_participate;
    IAppState& m_state;
    bool m_busy = false;
    ForeignWindows m_foreign{*this};
    PageFollowing m_following{*this};
    win::HWND m_corner = nullptr;
    int m_contentX = 0, m_contentY = 0;
    int m_contentWidth = 0, m_contentHeight = 0;
    IPageLoadDisplay* m_loadDisplay = nullptr;
    std::function<void()> m_viewResized;
};
