// The chat window in a session: chat lines and event transcripts through the tab host, the idle
// count on the window's own timer, the directory program's records through WM_COPYDATA, the
// client core's messages and the avatar commands, what closing and the end of the desktop session
// mean, and the reset when the place disconnects.

#include "client/browser/links/DirectoryChannel.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "client/room/chatwnd/CPplManager.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/room/chatwnd/IdleCount.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/CChatTabPage.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/Clock.h"
#include "platform/ipc/Ipc.h"
#include "resources/ZxRes.h"
#include "tests/client/room/chatwnd/ChatWndTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace chatwnd {
namespace {

using ChatWndSessionTest = ChatWndTest;

void RunMinutes(int minutes)
{
    for (int i = 0; i < minutes; ++i) {
        win::clock::Advance(IdleCount::kMinuteMs);
        win::test::Pump();
    }
}

bool Logged(const CallLog& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// A line said in the room goes to the room page in the colour of its speaker: the own member's,
// a stage member's in an auditorium, anyone else's black.
TEST_F(ChatWndSessionTest, ChatLinesGoToTheirPageInTheSpeakersColour)
{
    CChatWnd& wnd = Make();
    struct Case
    {
        uint32_t type;
        bool ownMark;
        bool auditorium;
        win::COLORREF color;
    };
    const Case cases[] = {
        {0x101, false, false, 0},
        {0x101, true, false, ::GetColor(5)},
        {0x111, false, true, CChatTabHost::kHostLineColor},
        {0x112, false, false, 0},
        {0x101, false, true, 0},
    };
    for (const Case& c : cases) {
        site.maker.lines.clear();
        site.auditorium = c.auditorium;
        ZxMember speaker;
        speaker.setType(c.type, c.ownMark);
        wnd.ShowChatLine(site.tabSite.placeId, speaker, "Hello room");
        EXPECT_EQ(site.maker.lines,
                  std::vector<std::string>{"Chat Room | Bob | Hello room | " + std::to_string(c.color)})
            << std::hex << c.type;
    }
    // A line for an element without a page is dropped.
    site.maker.lines.clear();
    ZxMember speaker;
    wnd.ShowChatLine(4242, speaker, "lost");
    EXPECT_TRUE(site.maker.lines.empty());
}

// An event transcript: its lines with their stage marks between the two separators; an empty one
// gives one separator.
TEST_F(ChatWndSessionTest, EventTranscriptWritesItsLinesBetweenSeparators)
{
    CChatWnd& wnd = Make();
    const uint32_t room = site.tabSite.placeId;
    wnd.ShowPlaceText(room, "  2 Host Welcome to the show\n1 Ann   Hi there\n2 Host Bye");
    EXPECT_EQ(site.maker.lines, (std::vector<std::string>{
                                    "Chat Room | separator Event Transcript",
                                    "Chat Room | Host | Welcome to the show | 32768",
                                    "Chat Room | Ann | Hi there | 0",
                                    "Chat Room | Host | Bye | 32768",
                                    "Chat Room | separator End Event Transcript",
                                }));
    site.maker.lines.clear();
    wnd.ShowPlaceText(room, " \r\n ");
    EXPECT_EQ(site.maker.lines,
              std::vector<std::string>{"Chat Room | separator No Transcript for this Event"});
    // A flag other than 0 writes no separator.
    site.maker.lines.clear();
    wnd.AddRoomSeparator(1, "ignored");
    EXPECT_TRUE(site.maker.lines.empty());
}

// The idle count runs on the window's timer: OK on the warning starts it again; a warning left
// open closes a minute later and the session ends with the notice; a limit of 0 never warns;
// the member's activity starts the count again.
TEST_F(ChatWndSessionTest, IdleMinutesRunOnTheWindowsTimer)
{
    CChatWnd& wnd = Make();
    site.log.clear();
    site.idle.limit = 2;
    wnd.StartIdleTimer();
    RunMinutes(2);
    EXPECT_EQ(site.log, (CallLog{"modal 1", "warn", "modal 0"}));
    EXPECT_EQ(wnd.GetIdleCount().GetMinutes(), 0);
    site.log.clear();

    site.idle.okAnswer = false;
    RunMinutes(2);
    EXPECT_EQ(site.log, (CallLog{"modal 1", "warn", "close warning", "disconnect with notice", "idle end shown",
                               "modal 0"}));
    wnd.StopIdleTimer();
    site.log.clear();

    site.idle.limit = 0;
    wnd.StartIdleTimer();
    RunMinutes(5);
    EXPECT_TRUE(site.log.empty());
    wnd.StopIdleTimer();

    site.idle.limit = 2;
    wnd.StartIdleTimer();
    RunMinutes(1);
    wnd.ResetIdleCount();
    RunMinutes(1);
    EXPECT_TRUE(site.log.empty());
    RunMinutes(1);
    EXPECT_TRUE(Logged(site.log, "warn"));
}

// A record of the directory program is copied while it is sent, handled when the window reaches
// the copy it posted, and freed whatever its code or size.
TEST_F(ChatWndSessionTest, DirectoryRecordsAreCopiedPostedAndFreed)
{
    CChatWnd& wnd = Make();
    struct Case
    {
        uint32_t code;
        std::string block;
        CallLog answer;
    };
    const Case cases[] = {
        {DirectoryChannel::kShowAddress,
         std::string("http://x.example/p\0", 19),
         {"directory 0x607 'http://x.example/p'"}},
        {DirectoryChannel::kShowHome, std::string("http://dir.example/home/\0", 24), {"directory 0x608 ''"}},
        {0x7777, std::string("what\0", 5), {}},
        {DirectoryChannel::kShowAddress, std::string(), {"directory 0x607 ''"}},
        {0x7777, std::string(win::kMaxCopyDataBytes, 'x'), {}},
    };
    for (const Case& c : cases) {
        site.log.clear();
        win::COPYDATASTRUCT record{c.code, win::DWORD(c.block.size()),
                                   c.block.empty() ? nullptr : const_cast<char*>(c.block.data())};
        EXPECT_EQ(wnd.SendMessage(win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&record)), 1)
            << Hex(c.code);
        // Nothing is answered while the sender waits; the copy waits for the window.
        EXPECT_TRUE(site.log.empty()) << Hex(c.code);
        EXPECT_EQ(wnd.GetDirectoryChannel().GetWaitingCount(), 1u) << Hex(c.code);
        win::test::Pump();
        EXPECT_EQ(site.log, c.answer) << Hex(c.code);
        EXPECT_EQ(wnd.GetDirectoryChannel().GetWaitingCount(), 0u) << Hex(c.code);
    }
    // Another program's 0x50A points at nothing the window made: it is ignored.
    site.log.clear();
    EXPECT_EQ(wnd.SendMessage(DirectoryChannel::kWmDirectoryRecord, 0, 0x1234), 1);
    EXPECT_TRUE(site.log.empty());
}

// The client core's private messages go to the application; the Avatars menu's commands too.
TEST_F(ChatWndSessionTest, CoreMessagesAndAvatarCommandsGoToTheApplication)
{
    CChatWnd& wnd = Make();
    site.log.clear();
    for (const win::UINT message :
         {0x500u, 0x501u, 0x502u, 0x503u, 0x506u, 0x507u, 0x508u, 0x50Bu, 0x50Cu, 0x614u, 0x61Au})
        wnd.SendMessage(message, 0, 0);
    EXPECT_EQ(site.log,
              (CallLog{"core 0x500", "core 0x501", "core 0x502", "core 0x503", "core 0x506", "core 0x507",
                       "core 0x508", "core 0x50b", "core 0x50c", "core 0x614", "core 0x61a"}));
    EXPECT_EQ(wnd.SendMessage(0x507, 0, 0), 1);
    site.log.clear();
    for (const win::UINT command : {32861u, 32862u, 32793u, 32794u, 32807u, 32806u})
        wnd.SendMessage(win::WM_COMMAND, command, 0);
    EXPECT_EQ(site.log, (CallLog{"avatar 32861", "avatar 32862", "avatar 32793", "avatar 32794",
                                 "avatar 32807", "avatar 32806"}));
}

// Closing and the end of the desktop session: with the embedded browser the directory program is
// told to hide and quit and the program quits; with the edition's switch the browser window
// closes and the program quits; otherwise closing is a user disconnect.
TEST_F(ChatWndSessionTest, ClosingAndEndOfSessionByTheBrowserInUse)
{
    struct Case
    {
        win::UINT message;
        bool embedded;
        bool closeBrowser;
        CallLog calls;
        bool hidden;
    };
    const Case cases[] = {
        {win::WM_CLOSE, true, false, {"directory 0x602 ''", "directory 0x600 ''", "quit"}, true},
        {win::WM_CLOSE, false, true, {"hide browser", "close browser", "quit"}, false},
        {win::WM_CLOSE, false, false, {"hide browser", "disconnect"}, false},
        {win::WM_QUERYENDSESSION, true, false, {"directory 0x602 ''", "directory 0x600 ''", "quit"}, true},
        {win::WM_QUERYENDSESSION, false, true, {"close browser", "quit"}, false},
        {win::WM_QUERYENDSESSION, false, false, {"close browser", "quit"}, false},
    };
    CChatWnd& wnd = Make();
    for (const Case& c : cases) {
        wnd.ShowWindow(win::SW_SHOW);
        site.log.clear();
        site.embeddedBrowser = c.embedded;
        site.closeBrowserOnExit = c.closeBrowser;
        const win::LRESULT answer = wnd.SendMessage(c.message, 0, 0);
        EXPECT_EQ(site.log, c.calls) << c.message << " " << c.embedded << c.closeBrowser;
        EXPECT_EQ(!(wnd.GetStyle() & win::WS_VISIBLE), c.hidden) << c.message << " " << c.embedded;
        // The window stays until the program's end destroys it.
        EXPECT_TRUE(win::IsWindow(wnd.m_hWnd));
        if (c.message == win::WM_QUERYENDSESSION) {
            EXPECT_EQ(answer, 1);
        }
    }
}

// When the place disconnects the window resets itself in order, the tab host keeping only its
// room and broadcast pages with the room page active (which ends the game page's mode).
TEST_F(ChatWndSessionTest, DisconnectingResetsTheWindowInOrder)
{
    site.peoplePane = [this] { return std::make_unique<LoggingPeoplePane>(site.log); };
    CChatWnd& wnd = Make();
    CPplManager& people = *wnd.GetPeopleManager();
    wnd.SetWindowText("Pomerly Chat - [chat.example]");
    wnd.OpenTourPage(601);
    wnd.OpenGamePage(602);
    ASSERT_EQ(wnd.GetTabHost()->GetPageCount(), 4);
    site.log.clear();

    wnd.OnDisconnecting();
    EXPECT_EQ(site.log, (CallLog{"page Reset 1", "separator ''", "destroy places window",
                                 "remove member windows", "hide own avatar", "current page Chat Room",
                                 "close transfer", "status picture 3"}));
    EXPECT_EQ(people.GetToolBar(), nullptr);
    CChatTabHost& host = *wnd.GetTabHost();
    EXPECT_EQ(host.GetPageCount(), 2);
    EXPECT_EQ(host.GetActivePage(), host.GetRoomPage());
    EXPECT_EQ(wnd.GetWindowText(), "Pomerly Chat");
    EXPECT_EQ(people.GetWindowText(), "Pomerly Chat");
    EXPECT_FALSE(wnd.IsGameMode());

    // Outside the running application nothing happens.
    site.log.clear();
    state.running = false;
    wnd.OnDisconnecting();
    EXPECT_TRUE(site.log.empty());
}

// The status bar shows texts given and texts by number.
TEST_F(ChatWndSessionTest, StatusTextsReachTheFirstPane)
{
    CChatWnd& wnd = Make();
    wnd.SetStatusText("Connecting to chat.example...", TRUE);
    EXPECT_EQ(wnd.GetStatusBar()->paneText, "Connecting to chat.example...");
    wnd.SetStatusTextById(CChatWnd::kCaptionString, TRUE);
    EXPECT_EQ(wnd.GetStatusBar()->paneText, "Pomerly Chat");
}

// A move of the window takes the balloons of the side pane's row and its seats away (they stand
// where the window was); the room's balloons stay.
TEST_F(ChatWndSessionTest, MovingTakesTheSidePaneRowsBalloonsAway)
{
    CChatWnd& wnd = Make();
    win::CWnd* chatFrame = wnd.GetInnerSplitter().GetPane(1, 0);
    win::CWnd* view = wnd.GetSpyWnd();
    const win::DWORD child = win::WS_CHILD | win::WS_VISIBLE;
    win::CWnd row, seat, avatar;
    ASSERT_TRUE(row.CreateEx(0, nullptr, "", child, win::CRect(0, 0, 300, 40), chatFrame, 0));
    ASSERT_TRUE(seat.CreateEx(0, nullptr, "", child, win::CRect(120, 5, 150, 35), &row, 0));
    ASSERT_TRUE(avatar.CreateEx(0, nullptr, "", child, win::CRect(200, 150, 240, 190), view, 0));
    wnd.SetSidePane(&row);
    CBalloonManager& balloons = *wnd.GetBalloonManager();
    balloons.AddBalloon(&seat, &wnd, 23, win::RGB(255, 255, 255), 8, "seat", nullptr);
    balloons.AddBalloon(&avatar, view, 23, win::RGB(255, 255, 255), 8, "room", nullptr);
    ASSERT_EQ(balloons.Entries().size(), 2u);

    wnd.SetWindowPos(nullptr, 60, 50, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER);
    win::test::Pump();
    ASSERT_EQ(balloons.Entries().size(), 1u);
    EXPECT_EQ(balloons.Entries().front().owner, &avatar);

    wnd.RemoveSidePane(&row);
    balloons.RemoveBalloons(&avatar, true);
    win::test::Pump();
    avatar.DestroyWindow();
    row.DestroyWindow();
}

} // namespace
} // namespace chatwnd
