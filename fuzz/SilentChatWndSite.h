/*
 * Lets a fuzz target run a real chat window by giving it one object that plays all six neighbour
 * roles. The window site's accessors return this same object for the tab host, page maker,
 * directory, idle and animator roles, and plain members for the layout and menu state. Calls that
 * would change something outside the window are dropped, and questions get fixed answers, so a run
 * depends on the input alone. A target builds the site first, then the window, and then stores the
 * window in chat, which two of the roles read back.
 */
#pragma once
// The chat window's neighbours answering quietly, for fuzz targets that drive a real chat window
// headless: running, signed on and in an ordinary room, no tool bar, no idle limit, plain input
// pages, the real broadcast page over a silent site, and every box, command and report let go.

#include "client/browser/links/IDirectorySite.h"
#include "client/core/services/IChatLines.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/chatwnd/CWindowLayout.h"
#include "client/room/chatwnd/IChatWndSite.h"
#include "client/room/chatwnd/IIdleSite.h"
#include "client/room/chatwnd/IPeoplePane.h"
#include "client/room/promo/IRectAnimatorSite.h"
#include "client/room/tabs/CBroadcastTabPage.h"
#include "client/room/tabs/CChatTabPage.h"
#include "client/room/tabs/IChatPageMaker.h"
#include "client/room/tabs/ITabHostSite.h"
#include "fuzz/SilentActionPlace.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/core/services/RecordingModalState.h"
#include "tests/client/core/settings/FakeAppState.h"
#include "tests/client/room/SilentBroadcastSite.h"
#include "tests/client/room/chatwnd/FakeChatMenuState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The methods hand out references to the object itself and to its members, so the site has to
// outlive the window and pages that use them.
class SilentChatWndSite : public IChatWndSite,
                          public ITabHostSite,
                          public IChatPageMaker,
                          public IDirectorySite,
                          public IIdleSite,
                          public IRectAnimatorSite
{
public:
    // The input pages' template.
    static constexpr win::UINT kInputPageTemplate = 104;

    // The pages are made with the application, which outlives the site.
    explicit SilentChatWndSite(IRoomApp& app) : m_app(app)
    {
        // Members are built before this body runs, so layout's constructor was handed settings
        // with its default values; these numbers count only for what is read from settings
        // afterwards.
        settings.roomWidthPercent = 75;
        settings.rowSplitPercent = 60;
        settings.thirdModePercent = 20;
        // ComputeInputPaneHeight below does nothing, so the site itself never moves the height
        // away from 120.
        settings.inputPaneHeight = 120;
        state.running = true;
    }

    // The window once made: the tab host's owner and the flight's partner.
    win::CWnd* chat = nullptr;
    // Running and never modal.
    FakeAppState state;
    // No method of the site returns state or modal; a target passes these public members on
    // itself.
    RecordingModalState modal;
    // The broadcast page's status texts, let go.
    class SilentChatLines : public IChatLines
    {
    public:
        void ShowChatLine(uint32_t, ZxMember&, const std::string&) override {}
        void AddBalloon(ZxMember&, BalloonAnchor, int, const std::string&, const std::string&) override {}
        void SetStatusText(const std::string&, bool) override {}
    } lines;

    // ---- IChatWndSite ----
    ITabHostSite& TabHostSite() override { return *this; }
    IChatPageMaker& PageMaker() override { return *this; }
    IDirectorySite& DirectorySite() override { return *this; }
    IIdleSite& IdleSite() override { return *this; }
    CWindowLayout& WindowLayout() override { return layout; }
    IChatMenuState& MenuState() override { return menuState; }
    IRectAnimatorSite& AnimatorSite() override { return *this; }
    // The item is left unwritten, so a caller may use it only after a true answer.
    bool GetToolBarItem(int, int, ToolBarItem&) override { return false; }
    int GetAnimationFrames() override { return 0; }
    int GetAnimationRightSpace() override { return 0; }
    bool IsCloseNetscapeOnExit() override { return false; }
    bool IsEmbeddedBrowser() override { return false; }
    int GetLayoutMode() override { return 0; }
    SavedWindowPlace GetSavedWindowPlace() override { return {0, 0, 800, 600}; }
    void ShowSplash() override {}
    bool OnCoreMessage(win::UINT, win::WPARAM, win::LPARAM) override { return true; }
    void RedrawAllWindows() override {}
    void OnAvatarCommand(win::UINT) override {}
    // The window runs without a people pane here, as the pointer is empty.
    std::unique_ptr<IPeoplePane> MakePeoplePane() override { return nullptr; }
    std::string EmoticonPath() override { return {}; }
    std::string GestureFolder() override { return {}; }
    // Shared by IChatWndSite and ITabHostSite.
    bool IsAuditoriumPlace() override { return false; }
    // The member is not looked at: two different members are both "Bob", while the local member is
    // "Myself".
    std::string GetMemberName(ZxMember&) override { return "Bob"; }
    void HideBrowserWindow() override {}
    void CloseBrowserWindow() override {}
    void PostQuit() override {}
    void Disconnect() override {}
    void DestroyPlacesWindow() override {}
    void RemoveAllMemberWindows() override {}
    void HideOwnAvatar() override {}
    void CloseTransferSession() override {}
    void SetStatusPictureState(int) override {}
    win::CWnd* GetBrowserFrameView() override { return nullptr; }

    // ---- ITabHostSite ----
    win::CWnd* GetChatWindow() override { return chat; }
    void ActivateChatWindow() override {}
    void SetRoomMode(int) override {}
    void RecalcChatLayout() override {}
    void SetCurrentChatPage(CChatTabPage*) override {}
    void SetGestureTarget(CChatTabPage*) override {}
    void ShowInfoBox(unsigned, unsigned, unsigned) override {}
    void ComputeInputPaneHeight() override {}
    void OnEnterChatRoom() override {}
    bool ShowsNames() override { return false; }
    bool GetShowImsWhenAway() override { return false; }
    bool GetIgnoreAllIms() override { return false; }
    bool GetImInternal() override { return true; }
    std::string LoadGestureName(const std::string&) override { return {}; }
    void RemovePending(uint32_t) override {}
    uint32_t GetPlaceType() override { return 0x800; }
    // The place (1000), list0 (1001) and the local member (77) have different ids, so a comparison
    // can't take one for another.
    uint32_t GetPlaceId() override { return 1000; }
    uint32_t GetList0Id() override { return 1001; }
    bool IsSignedOn() override { return true; }
    uint32_t GetLocalMemberId() override { return 77; }
    std::string GetLocalMemberName() override { return "Myself"; }
    bool IsInRoom() override { return true; }
    bool IsTourGuest() override { return false; }
    bool IsGameGuest() override { return false; }
    uint32_t GetPairId() override { return 0; }

    // ---- IChatPageMaker ----
    CChatTabPage* MakeInputPage(int pageType, const std::string& title) override
    {
        // The site keeps no pointer to a page it makes and never deletes one; that falls to the
        // caller.
        return new CChatTabPage(pageType, kInputPageTemplate, title, m_app);
    }
    // The page works with broadcastSite and lines, both members of the site, so it must not be
    // used once the site is gone.
    CChatTabPage* MakeBroadcastPage() override { return new CBroadcastTabPage(broadcastSite, m_app, lines); }
    CChatTabPage* MakeImPage(const ImSenderRecord&, const std::string& title) override
    {
        // The sender record is ignored: pages for two senders differ only by the title passed in.
        return new CChatTabPage(CChatTabPage::kImPage, kInputPageTemplate, title, m_app);
    }
    void AddLine(CChatTabPage&, const std::string&, const std::string&, win::COLORREF) override {}
    void WriteSeparator(CChatTabPage&, const std::string&) override {}
    int GetTranscriptTop(CChatTabPage&) override { return 7; }
    int GetInputHeight(CChatTabPage&) override { return 23; }

    // ---- IDirectorySite ----
    void SendToDirectory(uint32_t, const std::string&) override {}
    std::string GetDirectoryHome() override { return {}; }
    std::string GetMemberDirectoryAddress() override { return {}; }
    // Same name as GetLocalMemberName gives; change both together, or the two roles will disagree
    // about the member.
    std::string GetNickname() override { return "Myself"; }
    std::string GetPlaceName() override { return "Hall"; }
    void NoteVisitedAddress(const std::string&) override {}
    // A place command read from a link ends here, so following one never changes the room that the
    // answers above describe.
    void RunUrlCommand(const PlaceCommand&, int) override {}
    void NotifyDirectory() override {}
    PlaceAddressContext GetPlaceAddressContext() override { return {}; }
    // The same object is returned on each call, so its request numbers run on: the first lookup
    // gets 1, the next 2.
    IActionPlace& ActionPlace() override { return actionPlace; }

    // ---- IIdleSite: no limit, so no warning is ever asked for ----
    int GetIdleLimit() override { return 0; }
    std::unique_ptr<IIdleWarning> MakeIdleWarning() override { return nullptr; }
    void DisconnectWithNotice() override {}
    void ShowIdleEnd() override {}

    // ---- IRectAnimatorSite: only a promotion flies ----
    std::optional<win::RECT> OwnAvatarRect() override { return std::nullopt; }
    std::optional<win::RECT> StatusPictureRect() override { return std::nullopt; }
    void RepaintPlaceView(const win::RECT&) override {}
    // Null before chat is set and again once its window is destroyed. The check reads m_hWnd
    // through chat, so chat must be set back to null before the object it points to is deleted.
    // GetChatWindow returns the pointer without this check.
    win::HWND ChatWindow() override { return chat && win::IsWindow(chat->m_hWnd) ? chat->m_hWnd : nullptr; }
    win::HWND PeopleManagerWindow() override { return nullptr; }
    void FinishEnterOrLeave() override {}

    // Must stay declared before layout, which is built from it: members are constructed in this
    // order and destroyed in reverse, so settings exists for as long as layout does.
    CAppSettings settings;
    CWindowLayout layout{settings};
    FakeChatMenuState menuState;
    roomtest::SilentBroadcastSite broadcastSite;
    IRoomApp& m_app;
    SilentActionPlace actionPlace;
};
