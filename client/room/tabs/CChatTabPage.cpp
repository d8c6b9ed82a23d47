/*
 * Runs one page of the chat tab host from attachment to self-deletion. Attach ties the page to its
 * host and creates the dialog; from then on the menu commands and the Make Tab buttons ask the
 * host to tear it off or dock it, and `exploded` tells which state holds. That flag also decides
 * how the page judges whether it is seen and how its background is painted. Most handlers do
 * nothing without a host. An attached page ends through the destruction of its window, which
 * deletes the object in PostNcDestroy.
 */
#include "client/room/tabs/CChatTabPage.h"

#include "client/core/commands/CommandIds.h"
#include "client/room/roomapp/IRoomApp.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/ITabHostSite.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CMenu.h"
#include "resources/ZxRes.h"
#include "widgets/AppPaletteScope.h"

namespace {

constexpr uint32_t kPageBackgroundColor = 9;

win::UINT EnabledIf(bool on)
{
    return win::MF_BYCOMMAND | (on ? win::MF_ENABLED : win::MF_GRAYED);
}

} // namespace

const win::MessageMap* CChatTabPage::GetMessageMap() const
{
    // Built on the first call and shared by all pages. Both button ids lead to one handler, so a
    // broadcast page docks just as an input page does.
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapCommand(kCmdTabExplode, &CChatTabPage::OnExplode),
            win::MapCommand(kCmdTabLeaveRoom, &CChatTabPage::OnLeaveRoom),
            win::MapCommand(CExplodedTabWnd::kMakeTabButton, &CChatTabPage::OnMakeTab),
            win::MapCommand(CExplodedTabWnd::kBroadcastMakeTabButton, &CChatTabPage::OnMakeTab),
        });
    return &map;
}

CChatTabPage::CChatTabPage(int type, win::UINT templateId, const std::string& pageTitle, IRoomApp& roomApp)
    : pageType(type), dialogId(templateId), title(pageTitle), floatingWnd(*this), app(roomApp)
{
}

CChatTabPage::~CChatTabPage()
{
    if (host)
        host->ForgetPage(this);
    // Destroying the floating window runs its OnDestroy, which moves the page's window out first;
    // as a child it would otherwise be destroyed along with it.
    if (floatingWnd.GetSafeHwnd())
        floatingWnd.DestroyWindow();
    if (contextMenu) {
        contextMenu->DestroyMenu();
        delete contextMenu;
    }
    if (GetSafeHwnd())
        DestroyWindow();
    // Also reached by a page whose Attach failed or never ran, and which AddWindow therefore never
    // saw.
    app.RemoveWindow(this);
}

// The fields are set before Create so that messages arriving during creation already find them.
// When FALSE is returned they stay set, so deleting the page still tells the host to forget it.
win::BOOL CChatTabPage::Attach(CChatTabHost* owner, win::CWnd* parent, uint32_t pageTag,
                               const win::RECT& rect, bool tornOff)
{
    host = owner;
    exploded = tornOff;
    tag = pageTag;
    if (!Create(dialogId, parent))
        return FALSE;
    attached = true;
    app.AddWindow(this);
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    return TRUE;
}

void CChatTabPage::SetAttention(bool flag)
{
    // Only setting is refused on a seen page; clearing always passes, which
    // CExplodedTabWnd::OnSetFocus relies on.
    if (flag && IsSeen())
        return;
    if (attention == flag)
        return;
    attention = flag;
    if (host && host->GetSafeHwnd())
        host->RedrawWindow(nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_UPDATENOW | win::RDW_NOERASE);
}

bool CChatTabPage::IsSeen() const
{
    // A torn-off page that is visible but not active counts as unseen, so it can still take the
    // mark. A docked page needs no activation.
    if (exploded)
        return floatingWnd.GetSafeHwnd() && win::CWnd::GetActiveWindow() == &floatingWnd;
    return GetSafeHwnd() && IsWindowVisible();
}

void CChatTabPage::BringToTop()
{
    if (floatingWnd.GetSafeHwnd())
        floatingWnd.BringWindowToTop();
}

void CChatTabPage::ShowContextMenu(win::CPoint at)
{
    auto* menu = new win::CMenu;
    if (!menu->LoadMenu(kChatMenu)) {
        delete menu;
        return;
    }
    contextMenu = menu;
    // A loaded menu resource is a bar, which cannot be tracked as a popup; its first submenu can,
    // and it is destroyed with the bar.
    win::CMenu* popup = menu->GetSubMenu(0);
    UpdateContextMenu(popup);
    // The chosen command is posted to the page and carried out after the menu is gone.
    popup->TrackPopupMenu(win::TPM_RIGHTALIGN | win::TPM_RIGHTBUTTON, at.x, at.y, this);
    contextMenu = nullptr;
    menu->DestroyMenu();
    delete menu;
}

void CChatTabPage::UpdateContextMenu(win::CMenu* menu)
{
    if (!menu || !host)
        return;
    ITabHostSite& site = host->site;
    menu->EnableMenuItem(kCmdTabCloseIm, EnabledIf(pageType == kImPage));
    // The old id is passed again as the new one, so the item can still be found by command after
    // its text changes.
    menu->ModifyMenu(kCmdTabLeaveRoom, win::MF_BYCOMMAND | win::MF_STRING, kCmdTabLeaveRoom,
                     site.IsInRoom() ? "L&eave Room" : "&Enter Room");
    // On the page of the member's one-on-one the tour's item ends that conversation: nothing
    // else on the page would.
    const bool ownPair = pageType == kGroupPage && tag != 0 && site.GetPairId() == tag;
    if (ownPair)
        menu->ModifyMenu(kCmdTabLeaveTour, win::MF_BYCOMMAND | win::MF_STRING, kCmdTabLeaveTour, "&Leave One-on-One");
    menu->EnableMenuItem(kCmdTabLeaveTour, EnabledIf(ownPair || (pageType == kGroupPage && site.IsTourGuest())));
    menu->EnableMenuItem(kCmdTabLeaveGame, EnabledIf(pageType == kGamePage && site.IsGameGuest()));
    menu->CheckMenuItem(kCmdTabExplode, win::MF_BYCOMMAND | (exploded ? win::MF_CHECKED : win::MF_UNCHECKED));
    menu->EnableMenuItem(kCmdTabSaveAs, EnabledIf(HasTranscriptLines() != FALSE));
}

void CChatTabPage::OnMakeTab()
{
    // Unlike OnExplode this never tears off: a docked page ignores the button.
    if (app.IsModal() || !exploded || !host)
        return;
    host->Dock(this);
}

void CChatTabPage::MoveToRect(const win::RECT& rect)
{
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

// The object may be gone when this returns, so code that destroys the window must not use the page
// afterwards.
void CChatTabPage::PostNcDestroy()
{
    // A window that went while it was being made leaves the page to whoever tried to attach it.
    if (attached)
        delete this;
}

win::BOOL CChatTabPage::OnEraseBkgnd(win::CDC* dc)
{
    if (exploded)
        return win::CDialog::OnEraseBkgnd(dc);
    win::CRect client;
    GetClientRect(&client);
    AppPaletteScope palette(dc->GetSafeHdc());
    // The right edge is exclusive: in a client area 200 wide, the line drawn next fills column
    // 199. It has to follow this fill, which would cover it.
    dc->FillSolidRect(&client, ::GetColor(kPageBackgroundColor));
    // A black line along the rightmost column sets the page off from what stands beside it.
    dc->FillSolidRect(client.right - 1, client.top, 1, client.Height(), 0);
    return TRUE;
}

void CChatTabPage::OnExplode()
{
    if (!host)
        return;
    if (exploded)
        host->Dock(this);
    else
        host->Explode(this);
}

void CChatTabPage::OnLeaveRoom()
{
    if (host)
        host->site.OnEnterChatRoom();
}
