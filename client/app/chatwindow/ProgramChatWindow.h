#pragma once
// The program's chat window (CChatWnd) as the room sites and the client core reach it: the
// window is made at start-up with the program's site, published so that a second start finds
// it, and deletes itself when it is destroyed, so every answer asks whether it still exists.

#include "client/app/chatwindow/IProgramChatWindow.h"
#include "client/community/promo/CommunityPromoCompanions.h"
#include "platform/base/WinTypes.h"
#include "platform/user/core/WinUser.h"

#include <functional>

class CChatTabHost;
class CChatTabPage;
class CChatWnd;
class CEmoticonPalette;
class CGesturePalette;
class CPplManager;
class CRarozedApp;
class CSpyWnd;
class IAvatarSite;
class IChatWndSite;
class IGestureSound;
class IOccupantSite;
class IRoomApp;
class IChatWordFilter;

class ProgramChatWindow : public IProgramChatWindow
{
public:
    // Without players the balloons play no sound.
    ProgramChatWindow() = default;
    // The players outlive this object.
    explicit ProgramChatWindow(IGestureSound& gestureSound) : m_gestureSound(&gestureSound) {}
    ProgramChatWindow(const ProgramChatWindow&) = delete;
    ProgramChatWindow& operator=(const ProgramChatWindow&) = delete;

    // The site the window is made with; it outlives the window.
    void UseSite(IChatWndSite* site) { m_site = site; }
    IChatWndSite* Site() const { return m_site; }
    // Creates the window with its bars and panes and publishes it; null when any of it fails. Its
    // promotions stand where the occupants' and avatars' sites say (none without them). Its bars,
    // panes and their windows are made with the room's application, which outlives the window;
    // it asks the application's services.
    CChatWnd* Make(IRoomApp& roomApp, CRarozedApp& app, IOccupantSite* occupants, IAvatarSite* avatars);
    // At the saved place (else maximised), and shown.
    void Place();
    // At exit: no longer published, hidden, and destroyed.
    void Destroy();
    // The window while it exists.
    CChatWnd* Window() const;
    // Its parts while it exists: the tab host, the people manager and the browser frame.
    CChatTabHost* TabHost() const;
    CPplManager* PeopleManager() const;
    // The people manager's gesture palette, the one palette of the program; null before it exists.
    CGesturePalette* GesturePalette() const;
    // Its emoticon palette; null before the people manager exists.
    CEmoticonPalette* EmoticonPalette() const;
    CSpyWnd* Spy() const;
    // The application's current chat page: the page typed lines come from, which the tab host
    // sets on every activation (none while the broadcast page is active). Null once that page's
    // window is gone.
    void SetCurrentChatPage(CChatTabPage* page);
    CChatTabPage* CurrentChatPage() const;
    // The type of the selected tab page; 0 with none.
    int SelectedPageType() const;
    // Tracks the first popup of the menu resource under the tool bar's button of the command, the
    // chosen item coming back to the window; fill may add items first. Nothing without the bar.
    void TrackToolButtonMenu(win::UINT menuId, win::UINT command, const std::function<void(win::HMENU)>& fill = {});
    // The filter the balloons' texts go through; it outlives the window's balloon manager.
    void SetWordFilter(const IChatWordFilter* filter);

    // ---- IProgramChatWindow ----
    win::CWnd* ChatWindow() override;
    win::CWnd* PlaceView() override;
    CBalloonManager* Balloons() override;

private:
    IChatWndSite* m_site = nullptr;
    IGestureSound* m_gestureSound = nullptr;
    CChatWnd* m_window = nullptr;
    win::HWND m_hWnd = nullptr;
    const IChatWordFilter* m_wordFilter = nullptr;
    // The promotions' name bubbles belong to the window while it exists.
    CommunityPromoCompanions m_promoCompanions{[this] { return ChatWindow(); }};
    CChatTabPage* m_currentPage = nullptr;
    win::HWND m_currentPageWindow = nullptr;
};
