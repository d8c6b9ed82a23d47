// Tearing pages off into floating windows and docking them again.

#include "client/room/tabs/CChatTabHost.h"

#include "client/room/tabs/CChatTabPage.h"
#include "client/room/tabs/ExplodedCascade.h"
#include "client/room/tabs/ITabHostSite.h"
#include "resources/ZxStringIds.h"

namespace {

constexpr unsigned kLastPageString = 207;

} // namespace

int CChatTabHost::Explode(CChatTabPage* page)
{
    const int at = IndexOfPage(page);
    // The index is tested first, so a null or unknown page is refused before its exploded flag is
    // read.
    if (at < 0 || page->exploded)
        return 0;
    // The active page hands over to another docked page before it leaves. When it is the last
    // docked one the user gets a message and it stays, so the pane is not left empty.
    if (page == activePage) {
        CChatTabPage* next = NextDockedPage(page);
        if (!next) {
            site.ShowInfoBox(kStrBlank, kLastPageString, kStrBlank);
            return 0;
        }
        ActivatePage(next, true);
        SetTabGreyed(kByCommand, int(entries[size_t(at)]->tabId), TRUE);
    }
    page->SetExploded(true);
    TearOff(page);
    return 1;
}

win::CPoint CChatTabHost::FreeCascadePlace() const
{
    std::vector<win::CPoint> corners;
    for (const auto& entry : entries) {
        const CChatTabPage* other = entry->page;
        // The page being torn off is already flagged as exploded but has no floating window yet,
        // so it does not count against itself.
        if (other->exploded && other->floatingWnd.GetSafeHwnd()) {
            win::CRect r;
            other->floatingWnd.GetWindowRect(&r);
            corners.push_back(r.TopLeft());
        }
    }
    return CascadePlace(corners);
}

void CChatTabHost::TearOff(CChatTabPage* page)
{
    CExplodedTabWnd& floating = page->floatingWnd;
    win::CRect rect = page->floatingRect;
    // The first time only the position changes: a 300 by 200 rectangle placed at (40, 40) becomes
    // (40, 40, 340, 240). Later the rectangle saved by Dock is used as it is.
    if (floating.firstPlacement) {
        const win::CPoint place = FreeCascadePlace();
        rect = win::CRect(place.x, place.y, place.x + rect.Width(), place.y + rect.Height());
        floating.firstPlacement = false;
    }
    win::CWnd* chatWindow = site.GetChatWindow();
    if (!floating.Create(rect, chatWindow))
        return;
    // Comes before the move, because a child window's position is measured in its parent's client
    // area.
    page->SetParent(&floating);
    win::CRect client;
    floating.GetClientRect(&client);
    page->MoveToRect(client);
    page->ShowWindow(win::SW_SHOW);
    floating.ShowWindow(win::SW_SHOW);
    if (chatWindow && chatWindow->IsIconic())
        floating.ShowWindow(win::SW_HIDE);
}

void CChatTabHost::Dock(CChatTabPage* page)
{
    const int at = IndexOfPage(page);
    if (at < 0)
        return;
    page->SetExploded(false);
    CExplodedTabWnd& floating = page->floatingWnd;
    if (floating.GetSafeHwnd()) {
        // A minimised or maximised window does not have its normal rectangle, so the one saved
        // earlier is kept.
        if (!floating.IsIconic() && !floating.IsZoomed())
            floating.GetWindowRect(&page->floatingRect);
        floating.ShowWindow(win::SW_HIDE);
        // Must come before DestroyWindow, which destroys child windows too and would take the page
        // along.
        page->SetParent(parentPane);
        floating.DestroyWindow();
    }
    SetPageAreaRect(page);
    SetTabGreyed(kByCommand, int(entries[size_t(at)]->tabId), FALSE);
    ActivatePage(page, true);
}
