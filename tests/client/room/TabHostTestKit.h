#pragma once
// Test bench of the chat tab host: a recording chat window and application (ITabHostSite), a page
// maker of plain pages that records the lines it is given, and a host in a chat frame of a
// shown owner frame standing in for the chat window, with the tests' resource module (page
// templates with their Make Tab buttons, menu 256 and the tab picture).

#include "client/core/commands/IPlaceLinkParsers.h"
#include "client/room/tabrows/CTextTab.h"
#include "client/room/tabs/CBroadcastTabPage.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/CChatTabPage.h"
#include "client/room/tabs/IBroadcastPageSite.h"
#include "client/room/tabs/IChatPageMaker.h"
#include "client/room/tabs/ITabHostSite.h"
#include "platform/framework/CMenu.h"
#include "resources/ZxRes.h"
#include "tests/client/core/services/RecordingChatLines.h"
#include "tests/client/core/settings/FakeAppState.h"
#include "tests/client/room/StripsTestSupport.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tabhost {

using strips::StripOwnerFrame;

// A page of any type that notes what the host does to it, and reads its tab menu as it stands
// while it is open (at the owner's idle message), then closes it.
class PlainTabPage : public CChatTabPage
{
public:
    using CChatTabPage::CChatTabPage;
    void FocusInput() override { ++focused; }
    void OnActivate(int flag) override { activations.push_back(flag); }
    win::BOOL HasTranscriptLines() override { return hasLines ? TRUE : FALSE; }
    void OnEnterIdle(win::UINT /*why*/, win::CWnd* /*who*/) override
    {
        if (!contextMenu || read)
            return;
        read = true;
        win::CMenu* popup = contextMenu->GetSubMenu(0);
        for (win::UINT id : {32821u, 32825u, 32637u, 32824u})
            enabled[id] = !(popup->GetMenuState(id, win::MF_BYCOMMAND) & win::MF_GRAYED);
        explodeChecked = (popup->GetMenuState(32823, win::MF_BYCOMMAND) & win::MF_CHECKED) != 0;
        roomText = popup->GetMenuString(32822, win::MF_BYCOMMAND);
        leaveTourText = popup->GetMenuString(32825, win::MF_BYCOMMAND);
        win::EndMenu();
    }

    int focused = 0;
    std::vector<int> activations;
    bool hasLines = false;
    bool read = false;
    std::map<win::UINT, bool> enabled;
    bool explodeChecked = false;
    std::string roomText;
    std::string leaveTourText;
};

class RecordingPageMaker : public IChatPageMaker
{
public:
    // The pages are made with the application.
    explicit RecordingPageMaker(IRoomApp& app) : m_app(app) {}

    CChatTabPage* MakeInputPage(int pageType, const std::string& title) override
    {
        return new PlainTabPage(pageType, 104, title, m_app);
    }
    // The real broadcast page once a test gives it a site; a plain page otherwise.
    CChatTabPage* MakeBroadcastPage() override
    {
        if (broadcastSite)
            return new CBroadcastTabPage(*broadcastSite, m_app, *broadcastLines);
        return new PlainTabPage(CChatTabPage::kBroadcastPage, 117, "What's Hot", m_app);
    }
    CChatTabPage* MakeImPage(const ImSenderRecord& /*sender*/, const std::string& title) override
    {
        return new PlainTabPage(CChatTabPage::kImPage, 104, title, m_app);
    }
    void AddLine(CChatTabPage& page, const std::string& name, const std::string& text,
                 win::COLORREF color) override
    {
        lines.push_back(page.title + " | " + name + " | " + text + " | " + std::to_string(color));
    }
    void WriteSeparator(CChatTabPage& page, const std::string& title) override
    {
        lines.push_back(page.title + " | separator " + title);
    }
    int GetTranscriptTop(CChatTabPage& /*page*/) override { return transcriptTop; }
    int GetInputHeight(CChatTabPage& /*page*/) override { return inputHeight; }

    IBroadcastPageSite* broadcastSite = nullptr;
    // Where the broadcast page's status texts go: kept here unless a test gives its own.
    RecordingChatLines keptLines;
    IChatLines* broadcastLines = &keptLines;
    std::vector<std::string> lines;
    int transcriptTop = 7;
    int inputHeight = 23;

private:
    IRoomApp& m_app;
};

// The chat window and the place as the page sees them; HideBroadcast does what the tab host does.
class RecordingBroadcastSite : public IBroadcastPageSite, public IPlaceLinkParsers, public RecordingChatLines
{
public:
    bool IsConnected() override { return connected; }
    std::vector<BulletEntry> GetBulletEntries() override { return bullets; }
    void OpenUrlExternal(const std::string& address) override { log.push_back("external " + address); }
    void OpenUrlInView(const std::string& address) override { log.push_back("view " + address); }
    IPlaceLinkParsers& LinkParsers() override { return *this; }
    void ReportClick(uint32_t identifier) override { log.push_back("report " + std::to_string(identifier)); }
    void SetBroadcastOnDisplay(bool flag) override { onDisplay = flag; }
    void HideBroadcast() override
    {
        log.push_back("hide");
        if (page)
            page->ShowDefault();
    }
    void Took(const Line& line) override
    {
        if (line.what == Line::What::StatusText)
            status = line.text;
    }
    void HandleLink(const std::string& address) override { log.push_back("parser " + address); }
    bool IsPlaceLink(const std::string& address) override { return address.find("ZXURL=1") != std::string::npos; }
    PlaceCommand ParseCommandLine(const std::string&) override { return {}; }

    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    bool connected = true;
    std::vector<BulletEntry> bullets;
    std::vector<std::string> log;
    bool onDisplay = false;
    std::string status;
    CBroadcastTabPage* page = nullptr;
};

class RecordingTabSite : public ITabHostSite
{
public:
    win::CWnd* GetChatWindow() override { return chatWindow; }
    void ActivateChatWindow() override { ++chatActivations; }
    void SetRoomMode(int mode) override { roomModes.push_back(mode); }
    void RecalcChatLayout() override { ++layouts; }
    void SetCurrentChatPage(CChatTabPage* page) override { currentPage = page; }
    void SetGestureTarget(CChatTabPage* page) override { gestureTargets.push_back(page); }
    void ShowInfoBox(unsigned prefixId, unsigned formatId, unsigned formatId2) override
    {
        infoBoxes.push_back({prefixId, formatId, formatId2});
    }
    void ComputeInputPaneHeight() override { ++paneComputations; }
    void OnEnterChatRoom() override { ++enterRoomCommands; }
    bool ShowsNames() override { return showsNames; }
    bool GetShowImsWhenAway() override { return showImsWhenAway; }
    bool GetIgnoreAllIms() override { return ignoreAllIms; }
    bool GetImInternal() override { return imInternal; }
    std::string LoadGestureName(const std::string& fileName) override
    {
        return fileName == "wave.zxa" ? "Wave" : std::string();
    }
    void RemovePending(uint32_t memberId) override { removedPending.push_back(memberId); }
    bool IsAuditoriumPlace() override { return auditorium; }
    uint32_t GetPlaceType() override { return placeType; }
    uint32_t GetPlaceId() override { return placeId; }
    uint32_t GetList0Id() override { return list0Id; }
    bool IsSignedOn() override { return signedOn; }
    uint32_t GetLocalMemberId() override { return localId; }
    std::string GetLocalMemberName() override { return localName; }
    bool IsInRoom() override { return inRoom; }
    bool IsTourGuest() override { return tourGuest; }
    uint32_t GetPairId() override { return pairId; }
    bool IsGameGuest() override { return gameGuest; }

    win::CWnd* chatWindow = nullptr;
    int chatActivations = 0;
    std::vector<int> roomModes;
    int layouts = 0;
    CChatTabPage* currentPage = nullptr;
    std::vector<CChatTabPage*> gestureTargets;
    std::vector<std::vector<unsigned>> infoBoxes;
    int paneComputations = 0;
    int enterRoomCommands = 0;
    bool showsNames = false;
    bool showImsWhenAway = false;
    bool ignoreAllIms = false;
    bool imInternal = true;
    std::vector<uint32_t> removedPending;
    bool auditorium = false;
    uint32_t placeType = 0x800;
    uint32_t placeId = 1000;
    uint32_t list0Id = 1001;
    bool signedOn = true;
    uint32_t localId = 77;
    std::string localName = "Myself";
    bool inRoom = true;
    bool tourGuest = false;
    uint32_t pairId = 0;
    bool gameGuest = false;
};

// Page templates: a plain child dialog with its Make Tab button, which the host shows only torn
// off; the tab menu and the string of the refusal come from ZxRes's own scripts.
inline const char* const kTabHostScript = R"(
include ")" ZX_SOURCE_DIR R"(/resources/Menus.zxr"
include ")" ZX_SOURCE_DIR R"(/resources/TabHost.zxr"
dialog 104 0 0 200 100
    style WS_CHILD
    font 8 "MS Sans Serif"
    control 1113 Button "Make Tab" 4 4 40 14 BS_PUSHBUTTON
end
dialog 117 0 0 200 100
    style WS_CHILD
    font 8 "MS Sans Serif"
    control 1122 Button "Make Tab" 4 4 40 14 BS_PUSHBUTTON
end
)";

// The chat frame: the pane the host and its docked pages live in.
class ChatFramePane : public win::CWnd
{
};

// The tab a page of the host stands on; null when the page has none.
inline CTextTab* TabOfPage(const CChatTabHost& host, const CChatTabPage* page)
{
    const CPageTabRow::Entry* entry = host.GetEntry(host.IndexOfPage(page));
    return entry ? dynamic_cast<CTextTab*>(host.GetTab(host.FindTab(entry->tabId))) : nullptr;
}

struct HostBench
{
    StripOwnerFrame& chatWindow;
    ChatFramePane& pane;
    CChatTabHost& host;
    RecordingTabSite& site;
    RecordingPageMaker& maker;
    FakeAppState& state;

    PlainTabPage* Room() const { return static_cast<PlainTabPage*>(host.GetRoomPage()); }
    PlainTabPage* Broadcast() const { return static_cast<PlainTabPage*>(host.GetBroadcastPage()); }
    CTextTab* TabOf(const CChatTabPage* page) const { return TabOfPage(host, page); }
};

class TabHostTest : public strips::StripsTest
{
protected:
    // Runs body with a host made in a 600 x 260 chat frame at (0, 0) of the owner frame; the host
    // goes before the frame.
    void WithHost(const std::function<void(HostBench&)>& body, const char* script = kTabHostScript)
    {
        InFrame(
            [&](StripOwnerFrame& frame) {
                auto* pane = new ChatFramePane;
                ASSERT_TRUE(pane->CreateEx(0, nullptr, nullptr,
                                           win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPCHILDREN, 0, 0, 600,
                                           260, frame.m_hWnd, nullptr));
                site.chatWindow = &frame;
                auto host = std::make_unique<CChatTabHost>(site, maker, app, appState);
                ASSERT_TRUE(host->Create(pane));
                win::test::PumpPending();
                HostBench bench{frame, *pane, *host, site, maker, appState};
                body(bench);
                host.reset();
                pane->DestroyWindow();
                delete pane;
            },
            script);
    }

    RecordingTabSite site;
    RecordingPageMaker maker{app};
    FakeAppState appState = RunningAppState();
};

inline win::CRect WindowRectOf(const win::CWnd& wnd)
{
    win::CRect r;
    wnd.GetWindowRect(&r);
    return r;
}

} // namespace tabhost
