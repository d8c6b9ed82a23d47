// The chat window gaining the focus: the torn-off pages come back into view with it, and the
// focus goes on to the chat page the member was using.

#include "client/room/chatwnd/CChatWnd.h"

#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/CChatTabPage.h"
#include "platform/user/wm/WinUserWm.h"

void CChatWnd::OnSetFocus(win::CWnd* /*pOldWnd*/)
{
    if (!m_tabHost || !m_tabHost->m_hWnd)
        return;
    for (int i = 0; i < m_tabHost->GetPageCount(); ++i) {
        CChatTabPage* page = m_tabHost->GetPage(i);
        // Shown without being activated: the chat window keeps the focus it is getting.
        if (page && page->exploded && page->floatingWnd.m_hWnd)
            page->floatingWnd.ShowWindow(win::SW_SHOWNA);
    }
    // A click on the tab row chooses a tab of its own; otherwise the row shows the active page.
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    win::CRect row;
    m_tabHost->GetWindowRect(&row);
    if (!row.PtInRect(cursor)) {
        const int active = m_tabHost->IndexOfPage(m_tabHost->GetActivePage());
        if (const CPageTabRow::Entry* entry = active >= 0 ? m_tabHost->GetEntry(active) : nullptr)
            m_tabHost->SelectTab(entry->tabId);
    }
    CChatTabPage* selected = m_tabHost->GetSelectedTabPage();
    if (selected && !selected->exploded)
        selected->FocusInput();
}
