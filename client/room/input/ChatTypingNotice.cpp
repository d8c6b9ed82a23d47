#include "client/room/input/ChatTypingNotice.h"

#include "client/room/input/ChatPageTarget.h"
#include "client/room/input/IChatInputSite.h"
#include "client/room/tabs/CChatTabPage.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"

void ChatTypingNotice::TextChanged(bool empty)
{
    if (!empty) {
        if (m_typing)
            return;
        m_typing = true;
        SetTyping(1);
        return;
    }
    Reset();
}

void ChatTypingNotice::FocusLost()
{
    if (!m_typing)
        return;
    Reset();
}

void ChatTypingNotice::Reset()
{
    m_typing = false;
    SetTyping(0);
}

void ChatTypingNotice::SetTyping(int flag)
{
    ZxClnPlc* place = m_site.Place();
    if (!place || m_pageType == CChatTabPage::kImPage)
        return;
    ZxMember* myself = place->myself();
    if (!myself || !myself->connected())
        return;
    if (!flag) {
        // The library sends nothing unless a notice is out; its answer changes nothing here.
        myself->leaveGroup();
        m_site.SetOwnTypingMark(false);
        return;
    }
    ZxElement* target = ChatPageTarget(place, m_pageType, m_targetId);
    if (!target)
        return;
    // Both members of a one-on-one see the conversation's own page; nothing to announce.
    ZxGroup* ownGroup = myself->parent();
    if (ownGroup && target == ownGroup && m_site.IsOneOnOne(*ownGroup))
        return;
    if (!m_site.ShowStartTalk())
        return;
    m_site.SetOwnTypingMark(true);
    myself->join(target);
}
