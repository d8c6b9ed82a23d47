// The chat frame with the tab host and its real pages from the resource library: how it looks with
// the room page showing three lines, the broadcast page and an instant-message page that holds an
// unseen line; the host following the frame's size; an instant-message page closed from its tab's
// menu.

#include "client/core/commands/CommandIds.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/input/ChatPageMaker.h"
#include "client/room/tabs/CBroadcastTabPage.h"
#include "client/room/tabs/CChatFrame.h"
#include "client/room/tabs/CChatTabHost.h"
#include "picture/CDib.h"
#include "picture/PictureResources.h"
#include "platform/controls/Controls.h"
#include "testing/support/MessageThreads.h"
#include "tests/client/room/ChatInputTestKit.h"
#include "tests/client/room/StripsTestSupport.h"
#include "tests/client/room/TabHostTestKit.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tools/roomassets/EmoticonSetWriter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using tabhost::RecordingBroadcastSite;
using tabhost::RecordingTabSite;

// The whole resource library, as the program has it.
const char* const kLibraryScript = "include \"" ZX_SOURCE_DIR "/platform/framework/Framework.zxr\"\n"
                                   "include \"" ZX_SOURCE_DIR "/resources/ZxRes.zxr\"\n";

// It holds references only, so it is valid just while the body runs; the host and the windows are
// taken down right after.
struct FrameBench
{
    strips::StripOwnerFrame& chatWindow;
    CChatFrame& frame;
    CChatTabHost& host;

    CChatInputPage& Room() const { return static_cast<CChatInputPage&>(*host.GetRoomPage()); }
    // Goes from the page to its index, from there to the row's entry and by the entry's tab id to
    // the tab. The answer is null without an entry or when the tab is no CTextTab; the tests
    // dereference it directly, so they pass only pages that have a text tab.
    CTextTab* TabOf(const CChatTabPage* page) const
    {
        const CPageTabRow::Entry* entry = host.GetEntry(host.IndexOfPage(page));
        return entry ? dynamic_cast<CTextTab*>(host.GetTab(host.FindTab(entry->tabId))) : nullptr;
    }
};

class ChatFramePagesTest : public strips::StripsTest
{
protected:
    // Runs body with a chat frame of 520 x 220 in a shown chat-window frame, the host in it with the
    // pages the page maker makes; the edition's background picture behind them.
    void WithChatFrame(const std::function<void(FrameBench&)>& body)
    {
        // The folder is declared outside the thread's lambda, so the emoticon files outlast the
        // pages that are given their path.
        win::test::TempFolder emoticons("zxframeemoticons");
        roomassets::EmoticonSetSpec set;
        set.codes = roomassets::SampleEmoticonCodes(5);
        ASSERT_TRUE(roomassets::WriteEmoticonSet(emoticons.path(), set));
        inputSite.emoticonPath = emoticons.path(set.settingsName);
        app.edition.strings = {
            {4, "http://idle.example/"}, {5, "http://idle.example/pic"}, {16, "Stay tuned"}};
        // A window belongs to the thread that creates it and gets its messages there, so creating,
        // running the body and destroying all happen inside this one lambda.
        win::test::RunOnThread([&] {
            // Comes first, because the background picture and the windows created below take their
            // resources from this module.
            win::fwtest::ResourceScope resources(win::fwtest::CompileModule(kLibraryScript));
            win::RegisterControlClasses();
            CDib background;
            ASSERT_TRUE(background.LoadDibResource(PictureResources().CurrentModule(),
                                                   win::ResourceId(CChatTabHost::kBackgroundBitmap)));
            // The application gets a plain pointer to a local picture, which is why it is set back
            // to null before the lambda ends.
            app.background = &background;
            auto* chatWindow = new strips::StripOwnerFrame;
            ASSERT_TRUE(chatWindow->Create(nullptr, "Chat", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                                           win::CRect(0, 0, 640, 300)));
            // The handle is kept so that the end can ask whether the window still exists without
            // touching the object, which may be gone if the body closed it.
            const win::HWND chatHandle = chatWindow->m_hWnd;
            chatWindow->SetActiveWindow();
            auto* frame = new CChatFrame(app);
            ASSERT_TRUE(frame->Create(nullptr, "", win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPCHILDREN,
                                      win::CRect(0, 0, 520, 220), chatWindow));
            tabSite.chatWindow = chatWindow;
            // One recording site plays several of the maker's roles. The maker is declared before
            // the host, so it outlives the host that uses it.
            ChatPageMaker maker(inputSite, broadcastSite, inputSite, inputSite, inputSite, app);
            auto host = std::make_unique<CChatTabHost>(tabSite, maker, app, appState);
            ASSERT_TRUE(host->Create(frame));
            frame->SetContent(host.get());
            win::test::PumpPending();
            FrameBench bench{*chatWindow, *frame, *host};
            body(bench);
            // The frame has only a plain pointer to the host, so it must let go before the host is
            // destroyed; the chat window goes last, after the host that sits in its frame.
            frame->SetContent(nullptr);
            host.reset();
            if (win::IsWindow(chatHandle))
                win::DestroyWindow(chatHandle);
            app.background = nullptr;
        });
    }

    // The sites and the state are members of the fixture, so they outlive each host that refers to
    // them.
    RecordingTabSite tabSite;
    FakeAppState appState = RunningAppState();
    chatinput::RecordingSite inputSite;
    RecordingBroadcastSite broadcastSite;
};

TEST_F(ChatFramePagesTest, RoomPageWithThreeLinesBesideTheBroadcastAndAnUnseenInstantMessage)
{
    WithChatFrame([&](FrameBench& b) {
        // With the room page active its new lines count as seen, while the message for Ann's page
        // arrives behind it and marks that page and its tab.
        b.host.ActivatePage(&b.Room(), true);
        b.host.OpenImPage(ImSenderRecord{55, "Ann"}, "are you there?", nullptr, "", 0, "Ann");
        // Lines are directed by id: the place's id leads to the room page. Its transcript
        // therefore holds exactly the three lines below, and the instant message is not among
        // them.
        const uint32_t room = tabSite.placeId;
        b.host.AddImLine(room, "bob", false, false, "hello everyone :)");
        b.host.AddImLine(room, tabSite.localName, true, false, "hi bob, welcome back");
        b.host.AddImLine(room, "host", false, true, "The show starts at eight");
        win::test::PumpPending();

        ASSERT_EQ(b.host.GetPageCount(), 3);
        CChatTabPage* im = b.host.FindPageByMemberId(55);
        ASSERT_NE(im, nullptr);
        EXPECT_TRUE(im->attention);
        EXPECT_TRUE(b.TabOf(im)->attention);
        EXPECT_FALSE(b.TabOf(&b.Room())->attention) << "the room page is seen";
        EXPECT_EQ(b.Room().transcript.Model().Lines().size(), 3u);

        // Repaints the frame and all its children at once, so that the screen comparison does not
        // catch a half-drawn state.
        b.frame.RedrawWindow(nullptr, nullptr,
                             win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_ALLCHILDREN |
                                 win::RDW_UPDATENOW);
        win::test::PumpPending();
        EXPECT_TRUE(strips::MatchesReference(strips::ScreenRectOf(b.frame), "chat-frame"));
    });
}

TEST_F(ChatFramePagesTest, TheHostFollowsTheFramesSize)
{
    WithChatFrame([&](FrameBench& b) {
        // One size is smaller than the initial 520 x 220 and one larger, so both shrinking and
        // growing are covered.
        for (const win::SIZE size : {win::SIZE{400, 180}, win::SIZE{600, 260}}) {
            b.frame.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, win::SWP_NOZORDER | win::SWP_NOMOVE);
            win::test::PumpPending();
            // Screen rectangles are used because the host, the frame and the page each have their
            // own client origin. The host's row must end at the frame's bottom and span its width,
            // and the page must end where the row begins.
            const win::CRect row = strips::ScreenRectOf(b.host);
            const win::CRect frame = strips::ScreenRectOf(b.frame);
            EXPECT_EQ(row.bottom, frame.bottom) << size.cx;
            EXPECT_EQ(row.Width(), size.cx);
            EXPECT_EQ(strips::ScreenRectOf(b.Room()).bottom, row.top) << "the page stands on the row";
        }
    });
}

TEST_F(ChatFramePagesTest, CloseImFromTheTabsMenuClosesTheInstantMessagePage)
{
    WithChatFrame([&](FrameBench& b) {
        b.host.ActivatePage(&b.Room(), true);
        b.host.OpenImPage(ImSenderRecord{55, "Ann"}, "are you there?", nullptr, "", 0, "Ann");
        CChatTabPage* im = b.host.FindPageByMemberId(55);
        ASSERT_NE(im, nullptr);
        b.host.ActivatePage(im, true);
        // Taken beforehand, since the page object may no longer be read after the command has
        // closed it.
        const win::HWND imWindow = im->m_hWnd;
        // As the menu gives its command: posted to the page, which goes while handling it.
        im->PostMessage(win::WM_COMMAND, kCmdTabCloseIm, 0);
        // The posted command is handled only here; before this the page is still open.
        win::test::PumpPending();
        EXPECT_FALSE(win::IsWindow(imWindow));
        EXPECT_EQ(b.host.FindPageByMemberId(55), nullptr);
        // The room and broadcast pages remain of the three.
        EXPECT_EQ(b.host.GetPageCount(), 2);
        EXPECT_EQ(tabSite.removedPending, std::vector<uint32_t>{55});
        EXPECT_EQ(b.host.GetActivePage(), &b.Room()) << "the next docked page";
    });
}

TEST_F(ChatFramePagesTest, TornOffPagesDockBackThroughTheirOwnMakeTabButtons)
{
    WithChatFrame([&](FrameBench& b) {
        // There are only these two pages, so each must be docked again before the other is torn
        // off; otherwise the second Explode would be refused as the last docked page.
        CChatTabPage* pages[] = {&b.Room(), b.host.GetBroadcastPage()};
        for (CChatTabPage* page : pages) {
            ASSERT_EQ(b.host.Explode(page), 1) << page->title;
            win::test::PumpPending();
            // The two page classes have different ids for their button, so the id is chosen by
            // page.
            const int makeTab =
                page == &b.Room() ? CChatInputPage::kMakeTabId : CBroadcastTabPage::kMakeTabButton;
            EXPECT_TRUE(win::IsWindowEnabled(win::GetDlgItem(page->m_hWnd, makeTab))) << page->title;
            // The floating window's close box presses the page's own Make Tab button.
            page->floatingWnd.SendMessage(win::WM_CLOSE);
            win::test::PumpPending();
            EXPECT_FALSE(page->exploded) << page->title;
            EXPECT_EQ(b.host.GetActivePage(), page) << page->title;
        }
        // Checked after the loop, when the room page is docked again: the button that was enabled
        // while it floated must now be disabled.
        EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(b.Room().m_hWnd, CChatInputPage::kMakeTabId)))
            << "the input page's Make Tab works only torn off";
    });
}

} // namespace
