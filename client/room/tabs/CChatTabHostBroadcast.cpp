// The broadcast page's contents through the tab host: broadcasts shown and hidden with the page's
// attention, and the preview (link) mode.

#include "client/room/tabs/CBroadcastTabPage.h"
#include "client/room/tabs/CChatTabHost.h"

#include <cstdint>
#include <span>
#include <string>

CBroadcastTabPage* CChatTabHost::Broadcasts() const
{
    // Casting a null pointer gives null too, so one test in the callers covers a page that was
    // never made, one already removed and one of another type.
    return dynamic_cast<CBroadcastTabPage*>(broadcastPage);
}

void CChatTabHost::MarkBroadcast(bool flag)
{
    // Needs broadcastPage to be set. The callers make sure of it by coming here only after
    // Broadcasts answered a page.
    broadcastPage->SetAttention(flag);
    SetTabMark(broadcastPage, flag);
}

bool CChatTabHost::ShowBroadcast(const std::string& graphicUrl, std::span<const win::BYTE> pictureBytes,
                                 const std::string& linkUrl, const std::string& text, uint32_t identifier,
                                 uint16_t displaySeconds, bool withStamp)
{
    CBroadcastTabPage* page = Broadcasts();
    // The mark is set only after the page has taken the data, so a refused picture changes neither
    // the page's attention nor the tab's.
    if (!page ||
        !page->ShowFromData(graphicUrl, pictureBytes, linkUrl, text, identifier, displaySeconds, withStamp))
        return false;
    MarkBroadcast(true);
    return true;
}

void CChatTabHost::ShowBroadcast(const std::string& graphicUrl, const CDib* picture,
                                 const std::string& linkUrl, const std::string& text, uint32_t identifier,
                                 uint16_t displaySeconds, bool withStamp)
{
    CBroadcastTabPage* page = Broadcasts();
    // Nothing is reported back here: without a broadcast page the broadcast is dropped.
    if (!page)
        return;
    page->ShowPicture(graphicUrl, picture, linkUrl, text, identifier, displaySeconds, withStamp);
    MarkBroadcast(true);
}

void CChatTabHost::HideBroadcast()
{
    CBroadcastTabPage* page = Broadcasts();
    if (!page)
        return;
    page->ShowDefault();
    MarkBroadcast(false);
}

void CChatTabHost::SetBroadcastLinkMode(bool flag)
{
    if (CBroadcastTabPage* page = Broadcasts())
        page->SetPreviewMode(flag);
}

bool CChatTabHost::GetBroadcastLinkMode() const
{
    const CBroadcastTabPage* page = Broadcasts();
    // Also false when there is no broadcast page to ask.
    return page && page->GetPreviewMode();
}
