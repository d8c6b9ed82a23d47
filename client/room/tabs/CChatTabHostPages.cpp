// The tab host's pages: adding, the openers, closing, resetting and the room page's title.

#include "client/room/tabs/CChatTabHost.h"

#include "client/room/tabs/CChatTabPage.h"
#include "client/room/tabs/ITabHostSite.h"
#include "client/room/tabs/TabPageTexts.h"
#include "lib/zx/place/ZxElement.h"

namespace {

constexpr const char* kChatInto = "Chat Into ";

} // namespace

bool CChatTabHost::AddPage(CChatTabPage* page, const std::string& tip, uint32_t pageTag, bool tornOff)
{
    if (!page)
        return false;
    // A torn-off page starts with its floating rectangle, a docked one with the current page area.
    // From here on a failure deletes the page, so callers must not use the pointer after a false
    // answer.
    if (!page->Attach(this, parentPane, pageTag, tornOff ? page->floatingRect : pageArea, tornOff)) {
        // Without its window the page cannot stand behind a tab.
        page->host = nullptr;
        delete page;
        return false;
    }
    const win::UINT tabId = TakeTabId();
    auto entry = std::make_unique<Entry>();
    entry->tabId = tabId;
    entry->page = page;
    entries.push_back(std::move(entry));
    if (tornOff)
        TearOff(page);
    // The tab has to exist before its tip and grey state can be set, as both address it by id.
    AddTabText(tabId, TabLabel(page->title), kAttentionPicture);
    SetTabTip(kByCommand, int(tabId), tip);
    if (tornOff)
        SetTabGreyed(kByCommand, int(tabId), TRUE);
    else
        SetPageAreaRect(page);
    return true;
}

CChatTabPage* CChatTabHost::OpenInputPage(int type, const std::string& title, const std::string& tip,
                                          uint32_t pageTag)
{
    CChatTabPage* page = pageMaker.MakeInputPage(type, title);
    return AddPage(page, tip, pageTag, false) ? page : nullptr;
}

CChatTabPage* CChatTabHost::OpenTourPage(uint32_t tourId)
{
    return OpenInputPage(CChatTabPage::kGroupPage, "Tour", std::string(kChatInto) + "Tour", tourId);
}

CChatTabPage* CChatTabHost::OpenGamePage(uint32_t gameId)
{
    CChatTabPage* page =
        OpenInputPage(CChatTabPage::kGamePage, "Game", std::string(kChatInto) + "Game", gameId);
    if (page)
        ActivatePage(page, true);
    return page;
}

CChatTabPage* CChatTabHost::OpenRowPage(uint32_t rowId, const std::string& rowName)
{
    return OpenInputPage(CChatTabPage::kGroupPage, rowName, std::string(kChatInto) + "&Row", rowId);
}

CChatTabPage* CChatTabHost::OpenStagePage(uint32_t stageId)
{
    return OpenInputPage(CChatTabPage::kStagePage, "Stage: ", std::string(kChatInto) + "Stage: ", stageId);
}

CChatTabPage* CChatTabHost::OpenPairPage(uint32_t pairId, const std::string& partnerName)
{
    return OpenInputPage(CChatTabPage::kGroupPage, PairPageTitle(partnerName), "Chat with " + partnerName,
                         pairId);
}

void CChatTabHost::ClosePage(CChatTabPage* page)
{
    const int at = IndexOfPage(page);
    if (at < 0)
        return;
    // The tag of an instant message page is its sender's id. It is read here because the page may
    // be deleted by the end of the call.
    if (page->pageType == CChatTabPage::kImPage)
        site.RemovePending(page->tag);
    // Another page takes over before the active one goes: the next docked page, or else the room
    // page, which Dock brings back from its floating window and activates. If neither exists,
    // TakeEntry leaves activePage null.
    if (page == activePage) {
        if (CChatTabPage* next = NextDockedPage(page))
            ActivatePage(next, true);
        else if (roomPage && roomPage != page && roomPage->exploded)
            Dock(roomPage);
        else if (roomPage && roomPage != page)
            ActivatePage(roomPage, true);
    } else if (GetSelectedTabPage() == page && activePage) {
        const int active = IndexOfPage(activePage);
        if (active >= 0)
            SelectTab(entries[size_t(active)]->tabId);
    }
    // The index is taken afresh after the calls above, and RemoveEntry ignores -1.
    RemoveEntry(IndexOfPage(page));
}

void CChatTabHost::CloseMemberPage(const ZxElement& element)
{
    ClosePageById(element.id());
}

void CChatTabHost::ClosePageById(uint32_t pageTag)
{
    if (CChatTabPage* page = FindPageByMemberId(pageTag))
        ClosePage(page);
}

CChatTabPage* CChatTabHost::TakeEntry(int entryIndex)
{
    // Both values are copied out first, because erase destroys the entry. The page itself survives
    // and is now the caller's to dispose of.
    const win::UINT tabId = entries[size_t(entryIndex)]->tabId;
    CChatTabPage* page = entries[size_t(entryIndex)]->page;
    entries.erase(entries.begin() + entryIndex);
    // The row's window may already be gone, and then there is no tab to remove, but the id is
    // still given back.
    if (GetSafeHwnd())
        RemoveTab(tabId);
    FreeTabId(tabId);
    // These pointers must not outlive the page, so each one that names it is cleared here,
    // whichever way the page leaves.
    if (page == activePage)
        activePage = nullptr;
    if (page == roomPage)
        roomPage = nullptr;
    if (page == broadcastPage)
        broadcastPage = nullptr;
    return page;
}

void CChatTabHost::RemoveEntry(int entryIndex)
{
    if (entryIndex < 0 || entryIndex >= int(entries.size()))
        return;
    CChatTabPage* page = TakeEntry(entryIndex);
    // The entry is already out, so the page is cut off from the host before its window is
    // destroyed.
    page->host = nullptr;
    OnRemovePage(page);
}

void CChatTabHost::OnRemovePage(CChatTabPage* page)
{
    // A page deletes itself when its window is destroyed; without a window that never happens, so
    // it is deleted here.
    if (!page->GetSafeHwnd()) {
        delete page;
        return;
    }
    if (page->exploded && page->floatingWnd.GetSafeHwnd()) {
        // Hidden and replaced by the chat window first, so the system does not have to choose the
        // next active window when this one goes.
        page->floatingWnd.ShowWindow(win::SW_HIDE);
        site.ActivateChatWindow();
    }
    page->DestroyWindow(); // the page deletes itself
}

void CChatTabHost::ForgetPage(CChatTabPage* page)
{
    // Only the entry and its tab go; the page is neither deleted nor destroyed here. A page
    // already taken out gives -1 and nothing happens.
    const int at = IndexOfPage(page);
    if (at >= 0)
        TakeEntry(at);
}

void CChatTabHost::ResetPages()
{
    for (CChatTabPage* standing : {roomPage, broadcastPage})
        if (standing && standing->exploded)
            Dock(standing);
    // Follows the docking because Dock activates each page it brings back, which could leave the
    // broadcast page active. It precedes the removals so that the active page is not among those
    // removed.
    ActivatePage(roomPage, true);
    // The index moves on only past a kept page, since a removal shifts the next entry into the
    // same place. With room, broadcast, tour and a conversation, i stays at 2 for both removals.
    for (size_t i = 0; i < entries.size();) {
        CChatTabPage* page = entries[i]->page;
        if (page == roomPage || page == broadcastPage)
            ++i;
        else
            RemoveEntry(int(i));
    }
}

void CChatTabHost::Redock()
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->page->exploded)
            Dock(entries[i]->page);
    ActivatePage(roomPage, true);
}

void CChatTabHost::SetRoomPageKind(int mode, win::BOOL repaint)
{
    // Without a room page this is -1, as the entries hold no null pages.
    const int at = IndexOfPage(roomPage);
    if (at < 0)
        return;
    const RoomPageTexts texts = RoomPageKind(mode);
    // Compared before SetTitle overwrites the old title. Setting the same kind again therefore
    // leaves a torn-off room page floating.
    const bool changed = roomPage->title != texts.title;
    roomPage->SetTitle(texts.title);
    const win::UINT tabId = entries[size_t(at)]->tabId;
    SetTabLabel(tabId, texts.title, repaint);
    SetTabTip(kByCommand, int(tabId), texts.tip);
    if (changed && roomPage->exploded)
        roomPage->OnMakeTab();
}

void CChatTabHost::SetSidePane(win::CWnd* rowWnd)
{
    const bool hadNone = sidePane == nullptr;
    sidePane = rowWnd;
    // The chat window's layout is recalculated only when a side pane appears where there was none;
    // swapping one for another needs just Layout.
    if (hadNone)
        site.RecalcChatLayout();
    Layout();
    if (sidePane && sidePane->GetSafeHwnd())
        sidePane->ShowWindow(win::SW_SHOW);
}

void CChatTabHost::RemoveSidePane(win::CWnd* rowWnd)
{
    // A call for a window that has since been replaced as side pane is ignored, so it cannot
    // remove its successor.
    if (!rowWnd || rowWnd != sidePane)
        return;
    // Cleared before Layout, which then gives the pane's height back to the pages.
    sidePane = nullptr;
    Layout();
    site.RecalcChatLayout();
}
