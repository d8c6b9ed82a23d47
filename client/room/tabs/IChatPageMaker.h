#pragma once
// The tab host's pages of classes built elsewhere: the input page of the room and the groups, the
// broadcast page and the instant-message page (made from the sender's record), and what the host
// asks of an input page. The real input page takes over each operation when it lands; tests make
// plain pages of the right type.

#include "platform/gdi/WinGdi.h"

#include <cstdint>
#include <string>

class CChatTabPage;

// Who wrote an instant message.
struct ImSenderRecord
{
    uint32_t id = 0;
    std::string name;
};

class IChatPageMaker
{
public:
    virtual ~IChatPageMaker() = default;

    // New pages, not yet attached; the host owns them until their window goes.
    virtual CChatTabPage* MakeInputPage(int pageType, const std::string& title) = 0;
    // Type 2, titled "What's Hot".
    virtual CChatTabPage* MakeBroadcastPage() = 0;
    // Type 4, with the sender's id as tag.
    virtual CChatTabPage* MakeImPage(const ImSenderRecord& sender, const std::string& title) = 0;

    // CChatInputPage::AddLine: one line in the page's transcript.
    virtual void AddLine(CChatTabPage& page, const std::string& name, const std::string& text,
                         win::COLORREF color) = 0;
    // CChatInputPage::OnPlaceChanged: a separator with that title in the page's transcript.
    virtual void WriteSeparator(CChatTabPage& page, const std::string& title) = 0;
    // CChatInputPage::GetTranscriptTop and GetInputHeight, in pixels.
    virtual int GetTranscriptTop(CChatTabPage& page) = 0;
    virtual int GetInputHeight(CChatTabPage& page) = 0;
};
