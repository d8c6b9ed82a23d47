#pragma once
// The announcement that the local member is typing on a chat page: made once at the first
// non-empty text, withdrawn when the text empties, when the line is sent and when the chat input
// loses the focus. Instant-message pages announce nothing.

class IChatInputSite;

class ChatTypingNotice
{
public:
    ChatTypingNotice(IChatInputSite& site, int pageType, unsigned targetId)
        : m_site(site), m_pageType(pageType), m_targetId(targetId)
    {
    }

    // After every change of the text (already trimmed and limited).
    void TextChanged(bool empty);
    // The chat input lost the focus.
    void FocusLost();
    // A line went out (or was refused): typing is over.
    void Reset();
    // CChatInputPage::SetTyping: announces (1) or withdraws (0), while connected.
    void SetTyping(int flag);

    // CChatline's typing flag: the page announced that the member started typing.
    bool IsTyping() const { return m_typing; }
    // The page's target changes when a page is reused for another element.
    void SetTargetId(unsigned targetId) { m_targetId = targetId; }

private:
    IChatInputSite& m_site;
    int m_pageType;
    unsigned m_targetId;
    bool m_typing = false;
};
