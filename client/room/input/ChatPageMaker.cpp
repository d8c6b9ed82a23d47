/*
 * Creates the tab host's pages with new and hands them back as raw pointers, passing on the
 * references it was built with. For an existing page it recovers the input page by a runtime cast
 * and forwards the call. On a page of another class, lines and separators are dropped and the two
 * measurements are 0.
 */
#include "client/room/input/ChatPageMaker.h"

#include "client/room/input/CChatInputPage.h"
#include "client/room/tabs/CBroadcastTabPage.h"

#include <string>

namespace {

// The page as an input page; none for the broadcast page.
CChatInputPage* AsInputPage(CChatTabPage& page)
{
    return dynamic_cast<CChatInputPage*>(&page);
}

} // namespace

ChatPageMaker::ChatPageMaker(IChatInputSite& inputSite, IBroadcastPageSite& broadcastSite,
                             IMessageBoxes& boxes, IChatLines& lines, IModalState& modal, IRoomApp& app)
    : m_inputSite(inputSite), m_broadcastSite(broadcastSite), m_boxes(boxes), m_lines(lines), m_modal(modal),
      m_app(app)
{
}

// The same dialog and class serve each input page; only the page type and the title tell them
// apart.
CChatTabPage* ChatPageMaker::MakeInputPage(int pageType, const std::string& title)
{
    return new CChatInputPage(CChatInputPage::kDialogId, pageType, title, m_inputSite, m_boxes, m_lines,
                              m_modal, m_app);
}

CChatTabPage* ChatPageMaker::MakeBroadcastPage()
{
    return new CBroadcastTabPage(m_broadcastSite, m_app, m_lines);
}

CChatTabPage* ChatPageMaker::MakeImPage(const ImSenderRecord& /*sender*/, const std::string& title)
{
    return MakeInputPage(CChatTabPage::kImPage, title);
}

void ChatPageMaker::AddLine(CChatTabPage& page, const std::string& name, const std::string& text,
                            win::COLORREF color)
{
    // The text is handed on unfiltered, since the page itself runs the word filter.
    if (CChatInputPage* input = AsInputPage(page))
        input->AddLine(name, text, color);
}

void ChatPageMaker::WriteSeparator(CChatTabPage& page, const std::string& title)
{
    if (CChatInputPage* input = AsInputPage(page))
        input->OnPlaceChanged(title);
}

int ChatPageMaker::GetTranscriptTop(CChatTabPage& page)
{
    CChatInputPage* input = AsInputPage(page);
    // An input page whose transcript has no window yet also answers 0, so a caller cannot tell the
    // two cases apart.
    return input ? input->GetTranscriptTop() : 0;
}

int ChatPageMaker::GetInputHeight(CChatTabPage& page)
{
    CChatInputPage* input = AsInputPage(page);
    return input ? input->GetInputHeight() : 0;
}
