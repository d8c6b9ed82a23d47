// Chat lines and instant messages to their pages.

#include "client/room/tabs/CChatTabHost.h"

#include "client/core/place/AppendGestureName.h"
#include "client/core/place/CMsgBlock.h"
#include "client/room/tabs/CChatTabPage.h"
#include "client/room/tabs/ITabHostSite.h"
#include "platform/base/Clock.h"
#include "resources/ZxRes.h"

namespace {

constexpr uint32_t kOwnLineColor = 5;
constexpr uint8_t kTextBlock = 1;
constexpr const char* kIgnoreModeSeparator = "You are in Ignore mode (IMs are off)";

} // namespace

void CChatTabHost::AddImLine(uint32_t targetId, const std::string& speaker, bool own, bool stage,
                             const std::string& text)
{
    const uint32_t list0 = site.GetList0Id();
    const uint32_t placeId = site.GetPlaceId();
    CChatTabPage* page = nullptr;
    // In an auditorium the list 0 id means the stage page, which may be absent; elsewhere that id
    // and the place id both mean the room page. Other ids are looked up as page tags.
    if (site.IsAuditoriumPlace() && targetId == list0)
        page = FindPageByMemberId(targetId); // the stage page
    else if (targetId == list0 || targetId == placeId)
        page = roomPage;
    else
        page = FindPageByMemberId(targetId);
    if (!page)
        return;

    win::COLORREF color = 0;
    // Own lines take their colour even on the stage. A stage line gets the host colour only when
    // it is addressed to the place, and the rest stay at 0, black.
    if (own)
        color = ::GetColor(kOwnLineColor);
    else if (stage && targetId == placeId)
        color = kHostLineColor;
    pageMaker.AddLine(*page, speaker, text, color);
    page->SetAttention(true);

    if (page->pageType == CChatTabPage::kImPage && site.GetShowImsWhenAway() && site.GetIgnoreAllIms())
        pageMaker.WriteSeparator(*page, kIgnoreModeSeparator);

    // The tab mark is left out only while the page's own floating window is the active window;
    // docked pages get it each time.
    const bool floatingActive = page->exploded && page->floatingWnd.GetSafeHwnd() &&
                                win::CWnd::GetActiveWindow() == &page->floatingWnd;
    if (!floatingActive)
        SetTabMark(page, true);
}

void CChatTabHost::OpenImPage(const ImSenderRecord& sender, const std::string& text, const CMsgBlock* block,
                              const std::string& ownText, int /*ignored*/, const std::string& displayName)
{
    const std::string name = site.ShowsNames() ? displayName : sender.name;
    // Pages are found by sender id, so later messages reuse the page and its title keeps the first
    // start time, as in "IM>Ann [Started at: 14:05:09]". If AddPage fails, no page has the id and
    // AddImLine drops the lines.
    if (!FindPageByMemberId(sender.id)) {
        const std::string time = win::FormatLocalTime("%H:%M:%S");
        const std::string started = " [Started at: " + time + "]";
        CChatTabPage* page = pageMaker.MakeImPage(sender, "IM>" + name + started);
        AddPage(page, "Chat with " + name + started, sender.id, !site.GetImInternal());
    }

    std::string suffix;
    std::string gestureFile;
    // Only a text block that can be read yields a gesture file; a gesture without a name adds
    // nothing to the text.
    if (block && block->GetType() == kTextBlock && ReadTextBlock(*block, gestureFile)) {
        const std::string gesture = site.LoadGestureName(gestureFile);
        if (!gesture.empty())
            suffix = AppendGestureName(gesture);
    }

    const std::string line = text + suffix;
    // With neither text nor gesture nothing is written, not even ownText, though the page may have
    // been made above.
    if (line.empty())
        return;
    const std::string self = site.GetLocalMemberName();
    // Written first, so it stands above the sender's line.
    if (!ownText.empty())
        AddImLine(sender.id, self, true, false, ownText);
    AddImLine(sender.id, name, sender.id == site.GetLocalMemberId(), false, line);
}
