#pragma once
// A chat input page made from dialog 104 in a shown frame, with a recording site, and the
// program's message loop for key presses.

#include "client/room/input/CChatInputPage.h"
#include "platform/controls/Controls.h"
#include "tests/client/room/ChatInputTestKit.h"
#include "tests/client/room/StripsTestSupport.h"

#include <cstdint>
#include <functional>

namespace chatinput {

// The page's template, its texts and menus, and the gesture pictures its buttons show.
inline const char* const kChatInputScript = "include \"" ZX_SOURCE_DIR "/resources/Menus.zxr\"\n"
                                            "include \"" ZX_SOURCE_DIR "/resources/Transcript.zxr\"\n"
                                            "include \"" ZX_SOURCE_DIR "/resources/ChatInput.zxr\"\n"
                                            "include \"" ZX_SOURCE_DIR "/resources/RoomFiles.zxr\"\n"
                                            "include \"" ZX_SOURCE_DIR "/resources/Buttons.zxr\"\n";

class ChatInputPageTest : public strips::StripsTest
{
protected:
    // Runs body with a page of that type and tag (a room page by default) made from dialog 104
    // in the frame, without a tab host.
    void WithPage(const std::function<void(CChatInputPage&)>& body, int pageType = CChatTabPage::kRoomPage,
                  uint32_t pageTag = 1)
    {
        InFrame(
            [&](strips::StripOwnerFrame& frame) {
                win::RegisterControlClasses();
                if (beforePage)
                    beforePage();
                auto* page = new CChatInputPage(CChatInputPage::kDialogId, pageType, "Room", site, site, site,
                                                site, app);
                ASSERT_TRUE(page->Attach(nullptr, &frame, pageTag, win::CRect(0, 0, 400, 150), false));
                page->ShowWindow(win::SW_SHOW);
                win::test::PumpPending();
                body(*page);
                page->DestroyWindow(); // the page deletes itself
            },
            kChatInputScript);
    }

    static win::CRect InPage(const CChatInputPage& page, const win::CWnd& child)
    {
        return strips::RectIn(child, page);
    }

    // The program's loop: the dialog's keyboard first (Enter presses the default button), then
    // key presses become characters.
    static void PumpAsTheProgram()
    {
        win::MSG m;
        while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE)) {
            if (win::CWnd::WalkPreTranslateTree(nullptr, &m))
                continue;
            win::TranslateMessage(&m);
            win::DispatchMessage(&m);
        }
    }

    RecordingSite site;
    // Runs on the page's thread just before the page is made (palettes a test gives the site).
    std::function<void()> beforePage;
};

} // namespace chatinput
