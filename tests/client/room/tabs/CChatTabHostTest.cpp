// The chat tab host headless, with a recording chat window: its standing pages, the openers and
// their tab texts, where chat lines go and in which colour, attention, activation and room modes,
// closing and resetting pages, the lower pane's heights and the tab menu's states.

#include "client/core/place/CMsgBlock.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/tabrows/CTextTab.h"
#include "tests/client/room/TabHostTestKit.h"

#include <functional>
#include <regex>

namespace tabhost {
namespace {

using win::CRect;

// Both standing pages exist before any opener runs. Creation leaves the broadcast page active and
// visible, and the site then has no current chat page.
TEST_F(TabHostTest, CreationMakesTheStandingPagesAndActivatesTheBroadcastPage)
{
    WithHost([](HostBench& b) {
        ASSERT_EQ(b.host.GetPageCount(), 2);
        struct Expect
        {
            CChatTabPage* page;
            int type;
            const char* label;
            const char* tip;
        };
        for (const Expect& e : {Expect{b.Room(), CChatTabPage::kRoomPage, "Chat Room", "Chat to Room"},
                                Expect{b.Broadcast(), CChatTabPage::kBroadcastPage, "What's Hot",
                                       "What's hot in the community"}}) {
            ASSERT_NE(e.page, nullptr);
            EXPECT_EQ(e.page->pageType, e.type);
            // Both standing pages carry tag 0, while the pages opened by these tests get a
            // non-zero id as their tag.
            EXPECT_EQ(e.page->tag, 0u);
            EXPECT_FALSE(e.page->exploded);
            CTextTab* tab = b.TabOf(e.page);
            ASSERT_NE(tab, nullptr);
            EXPECT_EQ(tab->label, e.label);
            EXPECT_EQ(tab->tipText, e.tip);
            EXPECT_TRUE(tab->attentionMode) << "every page tab shows its picture only on attention";
            EXPECT_NE(tab->picture, nullptr) << "bitmap 280";
        }
        EXPECT_EQ(b.host.GetActivePage(), b.Broadcast());
        EXPECT_EQ(b.host.GetSelectedTabPage(), b.Broadcast());
        EXPECT_TRUE(b.Broadcast()->IsWindowVisible());
        EXPECT_FALSE(b.Room()->IsWindowVisible());
        EXPECT_EQ(b.site.currentPage, nullptr) << "no current chat page on the broadcast page";
        EXPECT_EQ(b.site.paneComputations, 1);

        // The row along the bottom of the chat frame, the pages above it.
        const int h = b.host.GetRowHeight();
        // The rectangles split a client area of 600 x 260 without gap or overlap, because a
        // rectangle's bottom edge is exclusive. With a row height of 20 the row would span 240 to
        // 260 and the pages 0 to 240.
        EXPECT_EQ(b.host.tabRowRect, CRect(0, 260 - h, 600, 260));
        EXPECT_EQ(b.host.pageArea, CRect(0, 0, 600, 260 - h));
        CRect room;
        b.Room()->GetWindowRect(&room);
        // GetWindowRect answers in screen coordinates, so the rectangle is mapped into the pane's
        // client area, the system pageArea is given in, before the two are compared.
        b.pane.ScreenToClient(&room);
        EXPECT_EQ(room, b.host.pageArea);
    });
}

// All cases run against one host and their pages stay open, so the tags must differ for the lookup
// by id to find the right page.
TEST_F(TabHostTest, OpenersGiveTypesTitlesTipsTagsAndCutTabTexts)
{
    struct Case
    {
        const char* what;
        std::function<CChatTabPage*(CChatTabHost&)> open;
        int type;
        const char* title;
        // Tab text holds 15 bytes at most before it is cut and gets "..". The cut moves back
        // rather than split a UTF-8 character: in "abcdefghijklmn" plus a two-byte character, byte
        // 15 is that character's first half, so 14 bytes remain.
        const char* label;
        const char* tip;
        uint32_t tag;
        bool activated;
    };
    // Partner names are cut twice. The title keeps 12 bytes of the name, then the tab text applies
    // its 15-byte limit to the whole title. Eleven letters plus a two-byte character make 13
    // bytes, so the title is "IM>abcdefghijk..", 16 bytes long; its first 15 bytes plus ".." give
    // a label with three dots. The tip keeps the full name.
    const Case cases[] = {
        {"tour", [](CChatTabHost& h) { return h.OpenTourPage(501); }, 3, "Tour", "Tour", "Chat Into Tour",
         501, false},
        {"game", [](CChatTabHost& h) { return h.OpenGamePage(502); }, 5, "Game", "Game", "Chat Into Game",
         502, true},
        {"stage", [](CChatTabHost& h) { return h.OpenStagePage(503); }, 6,
         "Stage: ", "Stage: ", "Chat Into Stage: ", 503, false},
        {"row of 15 bytes", [](CChatTabHost& h) { return h.OpenRowPage(504, "Row fifteen 15b"); }, 3,
         "Row fifteen 15b", "Row fifteen 15b", "Chat Into &Row", 504, false},
        {"row of 16 bytes", [](CChatTabHost& h) { return h.OpenRowPage(505, "Row sixteen 16by"); }, 3,
         "Row sixteen 16by", "Row sixteen 16b..", "Chat Into &Row", 505, false},
        {"row with a character over byte 15",
         [](CChatTabHost& h) { return h.OpenRowPage(506, "abcdefghijklmn\xC3\xA9x"); }, 3,
         "abcdefghijklmn\xC3\xA9x", "abcdefghijklmn..", "Chat Into &Row", 506, false},
        {"partner of 12 bytes", [](CChatTabHost& h) { return h.OpenPairPage(507, "Twelve bytes"); }, 3,
         "IM>Twelve bytes", "IM>Twelve bytes", "Chat with Twelve bytes", 507, false},
        {"partner of 13 bytes", [](CChatTabHost& h) { return h.OpenPairPage(508, "Thirteen byte"); }, 3,
         "IM>Thirteen byt..", "IM>Thirteen byt..", "Chat with Thirteen byte", 508, false},
        {"partner with a character over byte 12",
         [](CChatTabHost& h) { return h.OpenPairPage(509, "abcdefghijk\xC3\xA9"); }, 3, "IM>abcdefghijk..",
         "IM>abcdefghijk...", "Chat with abcdefghijk\xC3\xA9", 509, false},
    };
    WithHost([&](HostBench& b) {
        for (const Case& c : cases) {
            // The active page is read afresh for each case, since the game opener changes it: the
            // tour case must leave the broadcast page active, the cases after the game must leave
            // the game page active.
            CChatTabPage* before = b.host.GetActivePage();
            CChatTabPage* page = c.open(b.host);
            ASSERT_NE(page, nullptr) << c.what;
            EXPECT_EQ(page->pageType, c.type) << c.what;
            EXPECT_EQ(page->title, c.title) << c.what;
            EXPECT_EQ(page->tag, c.tag) << c.what;
            EXPECT_EQ(b.host.FindPageByMemberId(c.tag), page) << c.what;
            CTextTab* tab = b.TabOf(page);
            ASSERT_NE(tab, nullptr) << c.what;
            EXPECT_EQ(tab->label, c.label) << c.what;
            EXPECT_EQ(tab->tipText, c.tip) << c.what;
            EXPECT_EQ(b.host.GetActivePage(), c.activated ? page : before) << c.what;
            // Comparing with FALSE turns the integer BOOL into a bool, so any non-zero value
            // counts as visible.
            EXPECT_EQ(page->IsWindowVisible() != FALSE, c.activated) << c.what;
        }
        // The openers that follow the game page don't activate their pages, so its mode is still
        // the last one recorded.
        EXPECT_EQ(b.site.roomModes.back(), 3) << "the game page sets room mode 3";
    });
}

TEST_F(TabHostTest, TabIdsAreTheLowestFreeAndComeBackWhenTheirTabGoes)
{
    WithHost([](HostBench& b) {
        CChatTabPage* tour = b.host.OpenTourPage(501);
        // The second tour page keeps a higher id in use. Without it, reusing the lowest free id
        // could not be told apart from counting on from the highest remaining one.
        b.host.OpenTourPage(502);
        const win::UINT tourId = b.host.GetEntry(b.host.IndexOfPage(tour))->tabId;
        // The standing pages hold the two lower ids, so the first opened page gets 2.
        EXPECT_EQ(tourId, 2u);
        b.host.ClosePage(tour);
        CChatTabPage* next = b.host.OpenStagePage(503);
        EXPECT_EQ(b.host.GetEntry(b.host.IndexOfPage(next))->tabId, tourId);
        EXPECT_EQ(b.host.IndexOfTabId(tourId), b.host.IndexOfPage(next));
        EXPECT_EQ(b.host.IndexOfTabId(99), -1);
        // Valid indexes run from 0 to the page count minus one; the positions just outside both
        // ends give null.
        EXPECT_EQ(b.host.GetPage(-1), nullptr);
        EXPECT_EQ(b.host.GetPage(b.host.GetPageCount()), nullptr);
    });
}

TEST_F(TabHostTest, ChatLinesGoToThePageOfTheirTargetInTheirColour)
{
    // The recording chat window writes colours as decimal text, so the expected own colour is
    // converted the same way.
    const std::string own = std::to_string(GetColor(5));
    struct Case
    {
        const char* what;
        // The same target 1001 is routed by this flag: outside an auditorium it goes to the room
        // page, inside one to the stage page with that tag, and without such a page the line is
        // dropped instead of falling back to the room.
        bool auditorium;
        bool stagePage;
        uint32_t target;
        bool own;
        bool stage;
        const char* page; // none: dropped
        std::string color;
    };
    const Case cases[] = {
        {"the room container", false, false, 1001, false, false, "Chat Room", "0"},
        {"the place itself", false, false, 1000, false, false, "Chat Room", "0"},
        {"a group by its tag", false, false, 501, false, false, "Tour", "0"},
        {"no page", false, false, 999, false, false, nullptr, ""},
        {"the stage of an auditorium", true, true, 1001, false, false, "Stage: ", "0"},
        {"the stage without a stage page", true, false, 1001, false, false, nullptr, ""},
        {"the auditorium's host line", true, false, 1000, false, true, "Chat Room", "32768"},
        {"a stage flag to a group", true, false, 501, false, true, "Tour", "0"},
        {"the host line outside an auditorium", false, false, 1000, false, true, "Chat Room", "32768"},
        {"an own line", false, false, 1000, true, true, "Chat Room", own},
        {"an own group line", false, false, 501, true, false, "Tour", own},
    };
    WithHost([&](HostBench& b) {
        // This page stays open through the whole loop as the target of the group cases; the stage
        // page comes and goes with its case.
        b.host.OpenTourPage(501);
        for (const Case& c : cases) {
            b.site.auditorium = c.auditorium;
            if (c.stagePage)
                b.host.OpenStagePage(1001);
            b.maker.lines.clear();
            b.host.AddImLine(c.target, "Pal", c.own, c.stage, "hello");
            if (c.page)
                EXPECT_EQ(b.maker.lines,
                          std::vector<std::string>{std::string(c.page) + " | Pal | hello | " + c.color})
                    << c.what;
            else
                EXPECT_TRUE(b.maker.lines.empty()) << c.what;
            // Closing the stage page here keeps the following case honest: it sends to 1001 again
            // and must find no page. In the cases that opened none, the call does nothing.
            b.host.ClosePageById(1001);
        }
    });
}

TEST_F(TabHostTest, InstantMessagesOpenTheirPageAndShowTheIgnoreModeSeparator)
{
    WithHost([](HostBench& b) {
        // The separator needs both settings together, so they are switched on as a pair here and
        // one is taken away further down.
        b.site.showImsWhenAway = true;
        b.site.ignoreAllIms = true;
        const CMsgBlock gesture = *MakeTextBlock("wave.zxa");
        b.host.OpenImPage({42, "pal42"}, "hi", &gesture, "earlier", 0, "Pal");
        CChatTabPage* page = b.host.FindPageByMemberId(42);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->pageType, CChatTabPage::kImPage);
        EXPECT_FALSE(page->exploded) << "ImInternal keeps the page in the chat pane";
        // The title contains the time the conversation started, so it is matched by pattern; the
        // text read back from the page then serves as the prefix of the expected lines.
        EXPECT_TRUE(std::regex_match(page->title, std::regex(R"(IM>pal42 \[Started at: \d\d:\d\d:\d\d\])")))
            << page->title;
        EXPECT_TRUE(std::regex_match(b.TabOf(page)->tipText,
                                     std::regex(R"(Chat with pal42 \[Started at: \d\d:\d\d:\d\d\])")));
        const std::string t = page->title;
        const std::string own = std::to_string(GetColor(5));
        // The order matters: the local member's earlier text comes first in the own colour, then
        // the incoming message, and a separator follows each of them. The gesture file "wave.zxa"
        // shows up as the name "Wave" in brackets after the text.
        EXPECT_EQ(b.maker.lines, (std::vector<std::string>{
                                     t + " | Myself | earlier | " + own,
                                     t + " | separator You are in Ignore mode (IMs are off)",
                                     t + " | pal42 | hi (Wave) | 0",
                                     t + " | separator You are in Ignore mode (IMs are off)",
                                 }));

        // One setting alone writes no separator; nicknames name the partner; the same sender
        // keeps its page.
        b.site.ignoreAllIms = false;
        // With names shown the sender appears as "Pal" instead of the account name "pal42", while
        // the page keeps the title it was opened with.
        b.site.showsNames = true;
        b.maker.lines.clear();
        const CMsgBlock missing = *MakeTextBlock("gone.zxa");
        b.host.OpenImPage({42, "pal42"}, "again", &missing, "", 0, "Pal");
        EXPECT_EQ(b.maker.lines, std::vector<std::string>{t + " | Pal | again | 0"})
            << "no such gesture: no name";
        // The count is the two standing pages plus the one conversation, which shows that the
        // second message opened no further page.
        EXPECT_EQ(b.host.GetPageCount(), 3);

        // Nothing to show: no line; the local member's own message is its own colour.
        b.maker.lines.clear();
        // Text, gesture and earlier text are all empty, so neither a message nor a separator is
        // written.
        b.host.OpenImPage({42, "pal42"}, "", nullptr, "", 0, "Pal");
        EXPECT_TRUE(b.maker.lines.empty());
        b.host.OpenImPage({77, "myself"}, "note", nullptr, "", 0, "Myself");
        EXPECT_EQ(b.maker.lines.back(), b.host.FindPageByMemberId(77)->title + " | Myself | note | " + own);

        // Without ImInternal a new conversation starts torn off.
        b.site.imInternal = false;
        // A new sender is needed, because member 42 already has a docked page that would be reused
        // whatever the setting says.
        b.host.OpenImPage({43, "pal43"}, "yo", nullptr, "", 0, "Pal43");
        CChatTabPage* floating = b.host.FindPageByMemberId(43);
        ASSERT_NE(floating, nullptr);
        EXPECT_TRUE(floating->exploded);
        EXPECT_TRUE(floating->floatingWnd.IsWindowVisible());
        // A torn-off page keeps its tab in the row, shown greyed.
        EXPECT_TRUE(b.TabOf(floating)->greyed);
    });
}

TEST_F(TabHostTest, AttentionIsNotSetOnASeenPageAndRedrawsTheRowWhenItChanges)
{
    WithHost([](HostBench& b) {
        CChatTabPage* tour = b.host.OpenTourPage(501);
        b.host.AddImLine(0, "Pal", false, false, "to the void"); // no page: nothing marked
        b.host.AddImLine(1000, "Pal", false, false, "room line");
        EXPECT_TRUE(b.Room()->attention) << "the room page is hidden";
        EXPECT_TRUE(b.TabOf(b.Room())->attention);
        EXPECT_FALSE(tour->attention);

        b.host.ActivatePage(b.Room(), true);
        EXPECT_FALSE(b.Room()->attention) << "activation clears it";
        EXPECT_FALSE(b.TabOf(b.Room())->attention) << "selecting the tab clears it";
        b.host.AddImLine(1000, "Pal", false, false, "seen line");
        EXPECT_FALSE(b.Room()->attention) << "the active page is seen";
        EXPECT_FALSE(b.TabOf(b.Room())->attention);

        // A change redraws the row at once; setting it again does not.
        const win::CRect row = strips::ClientOf(b.host);
        // Fills the row with magenta behind the host's back and then validates it, so no pending
        // paint can wipe the colour. If the magenta is gone afterwards, the row was redrawn by the
        // call under test.
        auto smudge = [&] {
            win::CDC* dc = b.host.GetDC();
            dc->FillSolidRect(&row, win::RGB(255, 0, 255));
            b.host.ReleaseDC(dc);
            b.host.ValidateRect(nullptr);
        };
        smudge();
        tour->SetAttention(true);
        // No messages are pumped between the change and this reading, so the redraw has to happen
        // inside SetAttention itself and not through a later paint message.
        EXPECT_NE(strips::ScreenPixel(b.host, row.right - 2, row.bottom / 2), win::RGB(255, 0, 255));
        smudge();
        tour->SetAttention(true);
        // The attention was already set, so the second call changes nothing and the magenta must
        // survive.
        EXPECT_EQ(strips::ScreenPixel(b.host, row.right - 2, row.bottom / 2), win::RGB(255, 0, 255));
    });
}

TEST_F(TabHostTest, ActivationSetsTheRoomModeAndTheCurrentChatPage)
{
    struct Case
    {
        bool auditorium;
        uint32_t placeType;
        bool gamePage;
        // The auditorium is decided first and gives 1 even for the game page; next the game page
        // gives 3 for any place type listed. Otherwise 2 needs both bits of 0x820: 0xA21 contains
        // them and gives 2, while 0x800 or 0x020 alone gives 0.
        int mode;
    };
    const Case cases[] = {
        {true, 0x801, false, 1},  {true, 0x801, true, 1},   {false, 0x800, true, 3},
        {false, 0x820, true, 3},  {false, 0x820, false, 2}, {false, 0xA21, false, 2},
        {false, 0x800, false, 0}, {false, 0x020, false, 0},
    };
    WithHost([&](HostBench& b) {
        CChatTabPage* game = b.host.OpenGamePage(502);
        for (const Case& c : cases) {
            b.site.auditorium = c.auditorium;
            b.site.placeType = c.placeType;
            CChatTabPage* page = c.gamePage ? game : b.Room();
            // Going through the broadcast page first makes the next activation a real change of
            // page, even when two cases in a row use the same one.
            b.host.ActivatePage(b.Broadcast(), true);
            b.host.ActivatePage(page, true);
            EXPECT_EQ(b.site.roomModes.back(), c.mode) << std::hex << c.placeType << " game " << c.gamePage;
            EXPECT_EQ(b.site.currentPage, page);
        }

        // The pages hear when they stop and start being active, show and hide, and get the focus.
        auto* room = b.Room();
        auto* broadcast = b.Broadcast();
        room->activations.clear();
        broadcast->activations.clear();
        // The focus counter has already moved during the loop, so the test compares the increase
        // and not an absolute count.
        const int focused = broadcast->focused;
        b.host.ActivatePage(broadcast, true);
        // The recorded values are the new state passed to a page: 0 when it stops being active, 1
        // when it becomes active.
        EXPECT_EQ(room->activations, std::vector<int>{0});
        EXPECT_EQ(broadcast->activations, std::vector<int>{1});
        EXPECT_EQ(broadcast->focused, focused + 1);
        EXPECT_TRUE(broadcast->IsWindowVisible());
        EXPECT_FALSE(room->IsWindowVisible());
        EXPECT_EQ(b.site.currentPage, nullptr);
        EXPECT_EQ(b.host.GetSelectedTabPage(), broadcast);

        // Before start-up has finished no mode is set.
        b.state.running = false;
        // Comparing the number of recorded modes catches a repeated value too, which a look at the
        // last entry would miss.
        const size_t modes = b.site.roomModes.size();
        b.host.ActivatePage(room, true);
        EXPECT_EQ(b.site.roomModes.size(), modes);
    });
}

TEST_F(TabHostTest, ClickingATabActivatesItsPageAndTellsTheGesturePalette)
{
    WithHost([](HostBench& b) {
        CChatTabPage* tour = b.host.OpenTourPage(501);
        const CRect tab = b.TabOf(tour)->rect;
        strips::ClickOn(b.host, tab.CenterPoint().x, tab.CenterPoint().y);
        EXPECT_EQ(b.host.GetActivePage(), tour);
        EXPECT_EQ(b.site.gestureTargets, std::vector<CChatTabPage*>{tour});
        EXPECT_TRUE(b.chatWindow.commands.empty()) << "the row posts no command";

        // Waiting out the double-click time makes the next press count as a separate single click.
        strips::PastDoubleClick();
        const CRect broadcast = b.TabOf(b.Broadcast())->rect;
        strips::ClickOn(b.host, broadcast.CenterPoint().x, broadcast.CenterPoint().y);
        EXPECT_EQ(b.host.GetActivePage(), b.Broadcast());
        EXPECT_EQ(b.site.gestureTargets.size(), 1u) << "the broadcast page is no gesture target";
    });
}

TEST_F(TabHostTest, ClosingThePagesActivatesTheNextDockedOneOrDocksTheRoomPage)
{
    WithHost([](HostBench& b) {
        CChatTabPage* tour = b.host.OpenTourPage(501);
        CChatTabPage* pair = b.host.OpenPairPage(502, "Pal");
        // The setting keeps the conversation docked, which puts it last in the entry order: room,
        // broadcast, tour, pair, conversation.
        b.site.imInternal = true;
        b.host.OpenImPage({43, "pal43"}, "yo", nullptr, "", 0, "Pal43");

        // The next docked page after it; from the first entry when it is the last.
        b.host.ActivatePage(tour, true);
        b.host.ClosePage(tour);
        EXPECT_EQ(b.host.GetActivePage(), pair);
        EXPECT_EQ(b.host.FindPageByMemberId(501), nullptr);
        b.host.ClosePageById(43);
        EXPECT_EQ(b.site.removedPending, std::vector<uint32_t>{43})
            << "an instant-message page ends its conversation";
        b.host.ClosePageById(12345); // no such page: nothing
        // With the conversation gone the pair page is the last entry, so the search wraps to the
        // first entry and finds the docked room page.
        b.host.ClosePage(pair);
        EXPECT_EQ(b.host.GetActivePage(), b.Room());
        // Closing the tour and pair pages added nothing to the list; the single entry is still the
        // one from member 43.
        EXPECT_EQ(b.site.removedPending.size(), 1u);

        // With every other page torn off the room page is docked and activated.
        CChatTabPage* game = b.host.OpenGamePage(503);
        ASSERT_EQ(b.host.Explode(b.Room()), 1);
        ASSERT_EQ(b.host.Explode(b.Broadcast()), 1);
        // The game page became active when it was opened, and tearing off the two others leaves it
        // so. Closing it therefore leaves no docked page to move to.
        ASSERT_EQ(b.host.GetActivePage(), game);
        b.host.ClosePage(game);
        EXPECT_EQ(b.host.GetActivePage(), b.Room());
        EXPECT_FALSE(b.Room()->exploded);
        EXPECT_EQ(b.Room()->GetParent(), &b.pane);
        EXPECT_TRUE(b.Room()->IsWindowVisible());
        EXPECT_TRUE(b.Broadcast()->exploded);
        EXPECT_EQ(b.host.GetPageCount(), 2);
    });
}

TEST_F(TabHostTest, ResetPagesKeepsOnlyTheStandingPagesDockedWithTheRoomPageActive)
{
    WithHost([](HostBench& b) {
        b.host.OpenTourPage(501);
        b.host.OpenGamePage(502);
        // The conversation starts torn off, so the reset has to remove a floating page as well as
        // docked ones.
        b.site.imInternal = false;
        b.host.OpenImPage({43, "pal43"}, "yo", nullptr, "", 0, "Pal43");
        b.host.AddImLine(1000, "Pal", false, false, "kept");
        ASSERT_EQ(b.host.Explode(b.Room()), 1);
        // Two standing pages, the tour, the game and the conversation; the torn-off ones still
        // count as entries.
        ASSERT_EQ(b.host.GetPageCount(), 5);

        b.host.ResetPages();
        ASSERT_EQ(b.host.GetPageCount(), 2);
        EXPECT_EQ(b.host.GetPage(0), b.Room());
        EXPECT_EQ(b.host.GetPage(1), b.Broadcast());
        EXPECT_EQ(b.host.GetActivePage(), b.Room());
        EXPECT_FALSE(b.Room()->exploded);
        EXPECT_EQ(b.host.GetSelectedTabPage(), b.Room());
        EXPECT_EQ(b.host.tabs.size(), 2u);
        EXPECT_EQ(b.host.FindPageByMemberId(43), nullptr);
        // The freed tab ids are taken again from the lowest.
        CChatTabPage* tour = b.host.OpenTourPage(504);
        EXPECT_EQ(b.host.GetEntry(b.host.IndexOfPage(tour))->tabId, 2u);
    });
}

TEST_F(TabHostTest, TheLowerPaneHeightIsComputedFromTheRealHost)
{
    WithHost([](HostBench& b) {
        // A changed border style reaches the window's measurements after the frame is
        // recalculated, which SWP_FRAMECHANGED asks for. The border adds one pixel at the top and
        // one at the bottom.
        b.pane.ModifyStyle(0, win::WS_BORDER, win::SWP_FRAMECHANGED);
        CAppSettings settings;
        settings.SetInputPaneHost(&b.host);
        settings.ComputeInputPaneHeight();
        // 2 x transcript top + 8 + the frame's border (2 x 1) + the row's height + the input's height.
        EXPECT_EQ(settings.inputPaneHeight, 2 * 7 + 8 + 2 + b.host.GetRowHeight() + 23);
        EXPECT_TRUE(b.host.HasTabHost());
        EXPECT_EQ(b.host.GetHeaderHeight(), b.host.GetRowHeight());
        EXPECT_GT(b.host.GetHeaderHeight(), 0);
    });
}

TEST_F(TabHostTest, TheTabMenuShowsTheStatesOfEachPageType)
{
    struct Case
    {
        const char* what;
        std::function<CChatTabPage*(HostBench&)> page;
        // These four inputs are set on the bench before the menu opens. The tour and game flags
        // are left true on pages of other types to show that the page type has to match as well.
        bool inRoom, tourGuest, gameGuest, lines;
        // Expected item states: leaving a tour or game needs a guest on a page of that type, and
        // closing a conversation needs an instant-message page. Saving is offered on the room and
        // conversation pages, which have lines here.
        bool closeIm, leaveTour, leaveGame, saveAs, exploded;
        // The text follows whether the member is in the room, not the page type. The ampersand
        // marks the access key in a Windows menu.
        const char* roomText;
    };
    const Case cases[] = {
        {"room page", [](HostBench& b) { return b.Room(); }, true, true, true, true, false, false, false,
         true, false, "L&eave Room"},
        {"broadcast page", [](HostBench& b) { return b.Broadcast(); }, false, true, true, false, false, false,
         false, false, false, "&Enter Room"},
        {"tour page of a guest", [](HostBench& b) { return b.host.OpenTourPage(501); }, true, true, false,
         false, false, true, false, false, false, "L&eave Room"},
        {"tour page of its guide", [](HostBench& b) { return b.host.OpenTourPage(502); }, true, false, true,
         false, false, false, false, false, false, "L&eave Room"},
        {"game page of a player", [](HostBench& b) { return b.host.OpenGamePage(503); }, false, true, true,
         false, false, false, true, false, false, "&Enter Room"},
        {"game page of its owner", [](HostBench& b) { return b.host.OpenGamePage(504); }, false, true, false,
         false, false, false, false, false, false, "&Enter Room"},
        {"instant-message page torn off",
         [](HostBench& b) {
             b.site.imInternal = false;
             b.host.OpenImPage({43, "pal43"}, "yo", nullptr, "", 0, "Pal43");
             return b.host.FindPageByMemberId(43);
         },
         true, true, true, true, true, false, false, true, true, "L&eave Room"},
        {"stage page", [](HostBench& b) { return b.host.OpenStagePage(505); }, true, true, true, false, false,
         false, false, false, false, "L&eave Room"},
    };
    WithHost([&](HostBench& b) {
        for (const Case& c : cases) {
            // The cast is unchecked, so the pages made by the bench must be of this type; a null
            // result stays null and is caught by the next line.
            auto* page = static_cast<PlainTabPage*>(c.page(b));
            ASSERT_NE(page, nullptr) << c.what;
            b.site.inRoom = c.inRoom;
            b.site.tourGuest = c.tourGuest;
            b.site.gameGuest = c.gameGuest;
            page->hasLines = c.lines;
            // The rectangle is read after the page has been opened, since a new tab changes the
            // row.
            const CRect tab = b.TabOf(page)->rect;
            strips::PastDoubleClick();
            win::present::HeadlessPresenter::Click(
                strips::ScreenPoint(b.host, tab.CenterPoint().x, tab.CenterPoint().y),
                win::wm::MouseButton::Right);
            win::test::PumpPending();
            ASSERT_TRUE(page->read) << c.what;
            // The states are looked up by menu command id; the expected fields show which item
            // each id stands for.
            EXPECT_EQ(page->enabled[32821], c.closeIm) << c.what;
            EXPECT_EQ(page->enabled[32825], c.leaveTour) << c.what;
            EXPECT_EQ(page->enabled[32637], c.leaveGame) << c.what;
            EXPECT_EQ(page->enabled[32824], c.saveAs) << c.what;
            EXPECT_EQ(page->explodeChecked, c.exploded) << c.what;
            EXPECT_EQ(page->roomText, c.roomText) << c.what;
            EXPECT_EQ(page->contextMenu, nullptr) << c.what;
        }

        // Not signed on: no menu.
        b.site.signedOn = false;
        auto* room = b.Room();
        // The room case above has already set this flag, so it must be cleared for the final check
        // to mean anything.
        room->read = false;
        const CRect tab = b.TabOf(room)->rect;
        strips::PastDoubleClick();
        win::present::HeadlessPresenter::Click(
            strips::ScreenPoint(b.host, tab.CenterPoint().x, tab.CenterPoint().y),
            win::wm::MouseButton::Right);
        win::test::PumpPending();
        EXPECT_FALSE(room->read);
    });
}

// On the page of the one-on-one the member is in, the tour's item reads and ends the pair; on a
// pair page the member is no longer in it stays the greyed tour item.
TEST_F(TabHostTest, TheTabMenuOfTheMembersOneOnOneOffersToLeaveIt)
{
    struct Case
    {
        const char* what;
        // The pair the member is currently in, compared with the page's tag 506; 0 stands for no
        // pair.
        uint32_t memberPair;
        bool enabled;
        const char* text;
    };
    const Case cases[] = {
        {"in the pair", 506, true, "&Leave One-on-One"},
        {"the pair left", 0, false, "Leave Tour"},
        {"in another pair", 507, false, "Leave Tour"},
    };
    WithHost([&](HostBench& b) {
        auto* page = static_cast<PlainTabPage*>(b.host.OpenPairPage(506, "Mira"));
        ASSERT_NE(page, nullptr);
        for (const Case& c : cases) {
            b.site.pairId = c.memberPair;
            // One page serves all the cases, so the flag is cleared each time; otherwise a menu
            // that failed to open would go unnoticed from the second case on.
            page->read = false;
            const CRect tab = b.TabOf(page)->rect;
            strips::PastDoubleClick();
            win::present::HeadlessPresenter::Click(
                strips::ScreenPoint(b.host, tab.CenterPoint().x, tab.CenterPoint().y),
                win::wm::MouseButton::Right);
            win::test::PumpPending();
            ASSERT_TRUE(page->read) << c.what;
            // Leaving a tour and leaving a one-on-one share command 32825, so the text and the
            // enabled state are what tell the cases apart.
            EXPECT_EQ(page->enabled[32825], c.enabled) << c.what;
            EXPECT_EQ(page->leaveTourText, c.text) << c.what;
        }
    });
}

} // namespace
} // namespace tabhost
