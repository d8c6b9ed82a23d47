/*
 * Passes an ended promotion to the chat window and answers where its flight should land, taking
 * the tab's rectangle from the window's tab host and the animator's partner from the application.
 */
#include "client/room/chatwnd/ChatWndPromoSite.h"

#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/IChatWndSite.h"
#include "client/room/tabs/CChatTabHost.h"

void ChatWndPromoSite::ShowBroadcast(const std::string& graphicUrl, const CDib* picture,
                                     const std::string& linkUrl, const std::string& text, uint32_t identifier,
                                     uint16_t displaySeconds)
{
    m_window.ShowBroadcast(graphicUrl, picture, linkUrl, text, identifier, displaySeconds, true);
}

std::optional<win::RECT> ChatWndPromoSite::GetTabScreenRect(int tabIndex)
{
    CChatTabHost* host = m_window.GetTabHost();
    // Host, window and tab must all exist before the rectangle is asked for; otherwise the caller
    // gets no target.
    if (!host || !host->m_hWnd || !host->GetTab(tabIndex))
        return std::nullopt;
    win::RECT screen{};
    host->GetTabScreenRect(screen, tabIndex);
    return screen;
}

IRectAnimatorSite& ChatWndPromoSite::AnimatorSite()
{
    return m_app.AnimatorSite();
}
