#pragma once
// The tab host's pages of the real classes: input pages (dialog 104) for the room, the groups and,
// until their own class lands, the instant messages; the What's Hot page for broadcasts. Lines,
// separators and heights go to the input pages; the broadcast page has none.

#include "client/room/tabs/IChatPageMaker.h"

#include <string>

class IBroadcastPageSite;
class IChatInputSite;
class IChatLines;
class IMessageBoxes;
class IModalState;
class IRoomApp;

class ChatPageMaker : public IChatPageMaker
{
public:
    // Each outlives the maker and its pages.
    ChatPageMaker(IChatInputSite& inputSite, IBroadcastPageSite& broadcastSite, IMessageBoxes& boxes,
                  IChatLines& lines, IModalState& modal, IRoomApp& app);

    CChatTabPage* MakeInputPage(int pageType, const std::string& title) override;
    CChatTabPage* MakeBroadcastPage() override;
    // An input page of type 4 (the sender's id becomes its tag when the host adds it).
    CChatTabPage* MakeImPage(const ImSenderRecord& sender, const std::string& title) override;

    void AddLine(CChatTabPage& page, const std::string& name, const std::string& text,
                 win::COLORREF color) override;
    void WriteSeparator(CChatTabPage& page, const std::string& title) override;
    int GetTranscriptTop(CChatTabPage& page) override;
    int GetInputHeight(CChatTabPage& page) override;

private:
    IChatInputSite& m_inputSite;
    IBroadcastPageSite& m_broadcastSite;

protected:
    IMessageBoxes& m_boxes;
    IChatLines& m_lines;
    IModalState& m_modal;
    IRoomApp& m_app;
};
