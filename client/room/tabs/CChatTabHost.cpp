/*
 * Builds the tab row with its two standing pages, lays the row, the pages and the side pane out in
 * the parent pane, and switches the active page. The entries tie each tab id to a page, and the
 * lookups by index, page or tag search them in order. Tab clicks end in ActivatePage for a docked
 * page, while a double click goes to Dock or Explode. Create has to run first, because Layout does
 * nothing until the row and its parent have windows.
 */
#include "client/room/tabs/CChatTabHost.h"

#include "client/core/settings/IAppState.h"
#include "client/room/roomapp/IRoomApp.h"
#include "client/room/tabs/CChatTabPage.h"
#include "client/room/tabs/ITabHostSite.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "resources/ZxRes.h"

namespace {

constexpr int kHangingTabs = 1;
constexpr uint32_t kNormalTabColor = 10;
constexpr uint32_t kActiveTabColor = 9;
constexpr uint32_t kStripColor = 11;
// Both bits of a private place's type.
constexpr uint32_t kPrivatePlaceBits = 0x820;

} // namespace

CChatTabHost::CChatTabHost(ITabHostSite& hostSite, IChatPageMaker& maker, IRoomApp& roomApp,
                           IAppState& appState)
    : CPageTabRow(roomApp), site(hostSite), state(appState), pageMaker(maker)
{
}

CChatTabHost::~CChatTabHost()
{
    // Goes from the back, so no remaining entry shifts; RemoveEntry also clears the active, room
    // and broadcast pointers as their pages go.
    while (!entries.empty())
        RemoveEntry(int(entries.size()) - 1);
    // The handle is borrowed, so it is let go before rowFont's destructor could delete it.
    rowFont.Detach();
}

win::BOOL CChatTabHost::Create(win::CWnd* parent)
{
    // AddPage and Layout take the parent from here, so it is set before the first page is added.
    parentPane = parent;
    if (!CZxTabRow::Create(parent, kHangingTabs, kBackgroundBitmap))
        return FALSE;
    SetColors(::GetColor(kNormalTabColor), ::GetColor(kActiveTabColor), ::GetColor(kStripColor));
    win::HFONT chatFont = app.GetChatFont();
    rowFont.Attach(chatFont ? chatFont : static_cast<win::HFONT>(win::GetStockObject(win::DEFAULT_GUI_FONT)));
    OnSetFont(&rowFont);
    newTabsAttention = TRUE;

    CChatTabPage* room = pageMaker.MakeInputPage(CChatTabPage::kRoomPage, "Chat Room");
    // AddPage deletes a page whose window could not be made, so the pointer is kept only on
    // success.
    roomPage = AddPage(room, "Chat to Room", 0, false) ? room : nullptr;
    CChatTabPage* broadcast = pageMaker.MakeBroadcastPage();
    broadcastPage = AddPage(broadcast, "What's hot in the community", 0, false) ? broadcast : nullptr;
    // Set beforehand, so ActivatePage sees the page as its own former one and does not hide it.
    // Without a broadcast page that call returns at once and no page is active.
    activePage = broadcastPage;
    ActivatePage(broadcastPage, true);

    Layout();
    site.ComputeInputPaneHeight();
    return TRUE;
}

void CChatTabHost::Layout()
{
    if (!GetSafeHwnd() || !parentPane || !parentPane->GetSafeHwnd())
        return;
    win::CRect client;
    parentPane->GetClientRect(&client);
    const int h = GetRowHeight();
    int top = client.top;
    if (sidePane && sidePane->GetSafeHwnd()) {
        win::CRect pane;
        sidePane->GetWindowRect(&pane);
        // The row window sizes its seats from the width it is given.
        sidePane->SetWindowPos(nullptr, 0, 0, client.Width(), pane.Height(),
                               win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        // Read again, because the height may have changed with the new width.
        sidePane->GetWindowRect(&pane);
        sidePaneRect = win::CRect(client.left, client.top, client.right, client.top + pane.Height());
        top = sidePaneRect.bottom;
    }
    // In a client area of 600 by 400 with a row 24 high and a side pane 60 high, the side pane
    // takes 0 to 60, the pages 60 to 376 and the row 376 to 400.
    pageArea = win::CRect(client.left, top, client.right, client.bottom - h);
    tabRowRect = win::CRect(client.left, client.bottom - h, client.right, client.bottom);
    SetWindowPos(nullptr, tabRowRect.left, tabRowRect.top, tabRowRect.Width(), tabRowRect.Height(),
                 win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    // Torn-off pages are children of their floating windows, so the pane's coordinates do not
    // apply to them.
    for (const auto& entry : entries)
        if (!entry->page->exploded)
            entry->page->MoveToRect(pageArea);
    if (sidePane && sidePane->GetSafeHwnd())
        sidePane->SetWindowPos(nullptr, sidePaneRect.left, sidePaneRect.top, sidePaneRect.Width(),
                               sidePaneRect.Height(), win::SWP_NOZORDER);
}

void CChatTabHost::ActivatePage(CChatTabPage* page, bool selectTab)
{
    if (!page)
        return;
    CChatTabPage* former = activePage;
    if (former)
        former->OnActivate(0);
    page->OnActivate(1);
    page->ShowWindow(win::SW_SHOW);
    if (former && former != page && former->GetSafeHwnd())
        former->ShowWindow(win::SW_HIDE);
    page->SetAttention(false);
    page->FocusInput();
    activePage = page;
    if (selectTab) {
        const int at = IndexOfPage(page);
        if (at >= 0)
            SelectTab(entries[size_t(at)]->tabId);
    }
    if (state.IsRunning()) {
        // The order of the tests decides: an auditorium gives 1 even for a game page, and a game
        // page gives 3 even in a private place. Both private bits must be set, so type 0x820 gives
        // 2 but 0x800 alone gives 0.
        int mode = 0;
        if (site.IsAuditoriumPlace())
            mode = 1;
        else if (page->pageType == CChatTabPage::kGamePage)
            mode = 3;
        else if ((site.GetPlaceType() & kPrivatePlaceBits) == kPrivatePlaceBits)
            mode = 2;
        site.SetRoomMode(mode);
    }
    site.SetCurrentChatPage(page == broadcastPage ? nullptr : page);
}

CChatTabPage* CChatTabHost::GetPage(int entryIndex) const
{
    const Entry* entry = GetEntry(entryIndex);
    return entry ? entry->page : nullptr;
}

const CPageTabRow::Entry* CChatTabHost::GetEntry(int entryIndex) const
{
    if (entryIndex < 0 || entryIndex >= int(entries.size()))
        return nullptr;
    return entries[size_t(entryIndex)].get();
}

int CChatTabHost::IndexOfPage(const CChatTabPage* page) const
{
    // Only pointers are compared, so a null or departed page gives -1 without being touched.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->page == page)
            return int(i);
    return -1;
}

CChatTabPage* CChatTabHost::FindPageByMemberId(uint32_t pageTag) const
{
    // The room and broadcast pages both carry tag 0, so a search for 0 stops at whichever stands
    // first.
    for (const auto& entry : entries)
        if (entry->page->tag == pageTag)
            return entry->page;
    return nullptr;
}

CChatTabPage* CChatTabHost::GetSelectedTabPage() const
{
    CTabItem* tab = GetActiveTab();
    return tab ? GetPage(IndexOfTabId(tab->commandId)) : nullptr;
}

CChatTabPage* CChatTabHost::NextDockedPage(const CChatTabPage* page) const
{
    // The search wraps around: of four entries with the page at 2, it tries 3, then 0 and 1. For a
    // page that is not in the row, at is -1 and the first loop alone tries every entry.
    const int at = IndexOfPage(page);
    const int count = int(entries.size());
    for (int i = at + 1; i < count; ++i)
        if (!entries[size_t(i)]->page->exploded)
            return entries[size_t(i)]->page;
    for (int i = 0; i < at; ++i)
        if (!entries[size_t(i)]->page->exploded)
            return entries[size_t(i)]->page;
    return nullptr;
}

// ---- Tab events ----------------------------------------------------------------------------

void CChatTabHost::OnPageSelected(CChatTabPage* page)
{
    if (page != broadcastPage)
        site.SetGestureTarget(page);
    // A torn-off page only comes to the front; the active page in the pane stays, so the selected
    // tab and activePage can differ.
    if (page->exploded)
        page->BringToTop();
    else
        ActivatePage(page, true);
}

void CChatTabHost::OnTabDoubleClicked(int entryIndex)
{
    CChatTabPage* page = GetPage(entryIndex);
    if (!page)
        return;
    if (page->exploded)
        Dock(page);
    else
        Explode(page);
}

void CChatTabHost::OnTabRightClicked(int entryIndex)
{
    CChatTabPage* page = GetPage(entryIndex);
    if (!page || !state.IsRunning() || !site.IsSignedOn())
        return;
    win::CPoint at;
    win::GetCursorPos(&at);
    page->ShowContextMenu(at);
}

void CChatTabHost::SetTabMark(CChatTabPage* page, bool flag)
{
    const int at = IndexOfPage(page);
    if (at >= 0)
        SetTabAttention(kByCommand, int(entries[size_t(at)]->tabId), flag ? TRUE : FALSE);
}

void CChatTabHost::SetPageAreaRect(CChatTabPage* page)
{
    if (page)
        page->MoveToRect(pageArea);
}

// ---- Heights of the lower pane -------------------------------------------------------------

bool CChatTabHost::HasTabHost()
{
    return GetSafeHwnd() != nullptr;
}

// The lower pane is measured on the room page: every input page is laid out alike, and the
// broadcast page that is active after creation has no transcript or input.
int CChatTabHost::GetTranscriptTop()
{
    return roomPage ? pageMaker.GetTranscriptTop(*roomPage) : 0;
}

int CChatTabHost::GetInputHeight()
{
    return roomPage ? pageMaker.GetInputHeight(*roomPage) : 0;
}

int CChatTabHost::GetParentFrameHeight()
{
    if (!parentPane || !parentPane->GetSafeHwnd())
        return 0;
    win::CRect outer;
    win::CRect client;
    parentPane->GetWindowRect(&outer);
    parentPane->GetClientRect(&client);
    // The height of the pane's borders alone: 104 outside and 100 inside give 4.
    return outer.Height() - client.Height();
}

int CChatTabHost::GetHeaderHeight()
{
    return GetRowHeight();
}
