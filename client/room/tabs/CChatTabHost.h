#pragma once
// The chat area's tab row along the bottom of the chat frame, with one page per tab above it:
// the standing room and broadcast pages, and the pages of tours, game tables, rows, the stage,
// one-on-ones and instant messages. It keeps one page active, routes chat lines to their pages,
// sets the chat window's room mode when a page becomes active, and lets pages be torn off into
// floating windows and docked again. It also tells the application the heights its lower pane
// is made of.

#include "client/core/settings/IInputPaneHost.h"
#include "client/room/tabrows/CPageTabRow.h"
#include "client/room/tabs/CChatFrame.h"
#include "client/room/tabs/IChatPageMaker.h"

#include <cstdint>
#include <span>
#include <string>

class CBroadcastTabPage;
class CDib;
class CMsgBlock;
class IAppState;
class ITabHostSite;
class ZxElement;

class CChatTabHost : public CPageTabRow, public IInputPaneHost, public IChatFrameContent
{
public:
    // The tab picture that shows while a page holds unseen lines.
    static constexpr win::UINT kAttentionPicture = 280;
    static constexpr win::UINT kBackgroundBitmap = 454;
    static constexpr win::COLORREF kHostLineColor = 0x008000;

    // The site, the maker, the application and its state outlive the host.
    CChatTabHost(ITabHostSite& site, IChatPageMaker& maker, IRoomApp& app, IAppState& state);
    // Removes every entry (destroying the pages' windows).
    ~CChatTabHost() override;

    using CZxTabRow::Create;
    // The row in the chat frame with the room and broadcast pages; the broadcast page is active.
    win::BOOL Create(win::CWnd* parentPane);
    // Places the row, the docked pages and the side pane in the parent's client area (also on
    // every size change of the chat frame it lives in).
    void Layout() override;

    void ActivatePage(CChatTabPage* page, bool selectTab);
    CChatTabPage* GetActivePage() const { return activePage; }
    CChatTabPage* GetRoomPage() const { return roomPage; }
    CChatTabPage* GetBroadcastPage() const { return broadcastPage; }
    CChatTabPage* GetPage(int entryIndex) const;
    const Entry* GetEntry(int entryIndex) const;
    int IndexOfPage(const CChatTabPage* page) const;
    // The first page with that tag, none when absent.
    CChatTabPage* FindPageByMemberId(uint32_t pageTag) const;
    CChatTabPage* GetSelectedTabPage() const;
    int GetPageCount() const { return int(entries.size()); }

    // ---- Pages of groups and conversations ----
    // False when the page's window could not be made; the page is gone then.
    bool AddPage(CChatTabPage* page, const std::string& tip, uint32_t pageTag, bool tornOff);
    // The openers take the id (and name) of the element the page talks to; only the game page
    // is activated.
    CChatTabPage* OpenTourPage(uint32_t tourId);
    CChatTabPage* OpenGamePage(uint32_t gameId);
    CChatTabPage* OpenRowPage(uint32_t rowId, const std::string& rowName);
    CChatTabPage* OpenStagePage(uint32_t stageId);
    CChatTabPage* OpenPairPage(uint32_t pairId, const std::string& partnerName);
    // An instant message: the page of its sender (made when there is none) and its lines.
    void OpenImPage(const ImSenderRecord& sender, const std::string& text, const CMsgBlock* block,
                    const std::string& ownText, int ignored, const std::string& displayName);
    // A chat line to the page of its target; dropped when there is none.
    void AddImLine(uint32_t targetId, const std::string& speaker, bool own, bool stage,
                   const std::string& text);

    void ClosePage(CChatTabPage* page);
    void CloseMemberPage(const ZxElement& element);
    void ClosePageById(uint32_t pageTag);
    // After a disconnect: docks the room and broadcast pages, activates the room page and removes
    // every other page. The standing pages keep their contents.
    void ResetPages();
    // Docks every torn-off page and activates the room page.
    void Redock();

    // Answers 1 when the page is torn off, 0 when it was refused.
    int Explode(CChatTabPage* page);
    void Dock(CChatTabPage* page);
    void SetTabMark(CChatTabPage* page, bool flag);
    void SetPageAreaRect(CChatTabPage* page);
    // Retitles the room page for a room mode; a torn-off room page goes back to its tab.
    void SetRoomPageKind(int mode, win::BOOL repaint);
    // The row window of an auditorium above the pages.
    void SetSidePane(win::CWnd* rowWnd);
    void RemoveSidePane(win::CWnd* rowWnd);

    // ---- The broadcast page's contents ----
    // A broadcast (or its preview) on the broadcast page, which then draws attention; false, and
    // the page as it was, when the picture bytes do not decode.
    bool ShowBroadcast(const std::string& graphicUrl, std::span<const win::BYTE> pictureBytes,
                       const std::string& linkUrl, const std::string& text, uint32_t identifier,
                       uint16_t displaySeconds, bool withStamp);
    // The same with a picture already decoded.
    void ShowBroadcast(const std::string& graphicUrl, const CDib* picture, const std::string& linkUrl,
                       const std::string& text, uint32_t identifier, uint16_t displaySeconds, bool withStamp);
    // The page back to its idle contents, its attention cleared.
    void HideBroadcast();
    void SetBroadcastLinkMode(bool flag);
    bool GetBroadcastLinkMode() const;

    // ---- IInputPaneHost ----
    bool HasTabHost() override;
    int GetTranscriptTop() override;
    int GetParentFrameHeight() override;
    int GetHeaderHeight() override;
    int GetInputHeight() override;

    ITabHostSite& site;
    IAppState& state;
    IChatPageMaker& pageMaker;
    win::CWnd* parentPane = nullptr; // not owned
    CChatTabPage* activePage = nullptr;
    CChatTabPage* roomPage = nullptr;
    CChatTabPage* broadcastPage = nullptr;
    win::CWnd* sidePane = nullptr; // not owned
    win::CRect pageArea;
    win::CRect tabRowRect;
    win::CRect sidePaneRect;

    void OnPageSelected(CChatTabPage* page) override;
    void OnTabDoubleClicked(int entryIndex) override;
    void OnTabRightClicked(int entryIndex) override;
    void OnRemovePage(CChatTabPage* page) override;
    // A page whose window went by other ways than the host's: its entry goes, its window is gone.
    void ForgetPage(CChatTabPage* page);

private:
    win::CFont rowFont; // the chat font's handle, not owned
    // The docked page after the given one in entry order, then from the first up to it; none.
    CChatTabPage* NextDockedPage(const CChatTabPage* page) const;
    // Where a page's floating window goes the first time: the first free cascade place.
    win::CPoint FreeCascadePlace() const;
    // Takes the entry out, frees its tab, then lets the page go (OnRemovePage).
    void RemoveEntry(int entryIndex);
    // Takes the entry out and frees its tab; answers its page.
    CChatTabPage* TakeEntry(int entryIndex);
    // Into a floating window: the first time at a free cascade place, later where it was left.
    void TearOff(CChatTabPage* page);
    CChatTabPage* OpenInputPage(int type, const std::string& title, const std::string& tip, uint32_t pageTag);
    // The broadcast page as the page of broadcasts; none when the maker gave a plain page.
    CBroadcastTabPage* Broadcasts() const;
    // The broadcast page's mark and its tab's, set or cleared together.
    void MarkBroadcast(bool flag);
};
