// The first screen of the chat client, end to end and headless: the program in this process on an
// 800 x 600 screen, the test server with the start place, and two members (child processes)
// standing in its room. The client signs on and lands in the room; "Hello room" typed into the
// chat input goes to the server as a room line and comes back, shown in the room page in the own
// colour and in a balloon by the own avatar; a member's line comes up in black with its balloon by
// the member's avatar; the screen's picture shows all of it where the windows say it is.

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/balloons/CBalloonWnd.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/tabrows/CTextTab.h"
#include "client/room/tabs/CChatTabHost.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/Clock.h"
#include "platform/gdi/Surface.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/core/WinUser.h"
#include "resources/ZxRes.h"
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "widgets/TranscriptModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace firstscreen;

std::string Text(const win::RECT& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + "}";
}

bool Same(const win::RECT& a, const win::RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The balloon standing by the member's avatar; null when none.
CBalloonWnd* BalloonBy(ProgramChatWindow& chat, ZxMember* member)
{
    CMemberWnd* owner = member ? CMemberWnd::WindowOf(member) : nullptr;
    if (!owner || !chat.Balloons())
        return nullptr;
    for (const CBalloonEntry& entry : chat.Balloons()->Entries())
        if (entry.owner == owner)
            return entry.balloon;
    return nullptr;
}

// A u32 in the frames' hex.
std::string Hex32(uint32_t v)
{
    return zxserver::hexText(zxserver::WireWriter().u32(v).take());
}

TEST(FirstScreenTest, HelloRoomGoesOutComesBackAndEveryLineShowsByItsAvatar)
{
    win::test::TempFolder folder("firstscreen");
    FirstScreenOptions options;
    options.folder = folder.path();
    FirstScreenScenario scenario(options);
    ASSERT_EQ(scenario.Start(), "");
    ASSERT_EQ(scenario.WaitForRoom(), "");

    FirstScreenRects rects = scenario.Rects();
    // The settings place the window over the whole screen.
    EXPECT_TRUE(Same(rects.window, win::RECT{0, 0, 800, 600})) << Text(rects.window);
    // The avatars stand where their locators put them in the place's view.
    struct AvatarCase
    {
        const char* who;
        win::RECT rect;
        uint16_t x, y;
    };
    const AvatarCase avatars[] = {
        {"own", rects.ownAvatar, options.ownX, options.ownY},
        {kMembers[0].nickname, rects.memberAvatars[0], kMembers[0].x, kMembers[0].y},
        {kMembers[1].nickname, rects.memberAvatars[1], kMembers[1].x, kMembers[1].y},
    };
    for (const AvatarCase& c : avatars) {
        const win::RECT expected = LocatorRect(rects.view, c.x, c.y);
        EXPECT_TRUE(Same(c.rect, expected)) << c.who << ": " << Text(c.rect) << " instead of " << Text(expected);
    }

    // "Hello room" and Enter, typed into the chat input.
    ASSERT_EQ(scenario.TypeLine("Hello room"), "");
    // The server reads a room line of kind 5 on the place: type 15 (a place operation) with its
    // flag byte, the place's handle, the own member's id, opcode 17, the place as the target,
    // kind 5, the text, and an empty data block.
    CPlace* place = scenario.Program().App().GetPlace();
    ASSERT_NE(place, nullptr);
    const uint32_t ownId = scenario.Server().Model()->memberId(options.nickname);
    const std::string say = "00 0f 00 00 01 " + Hex32(ownId) + " 00 11 " + Hex32(place->id()) +
                            " 00 05 00 0a 48 65 6c 6c 6f 20 72 6f 6f 6d 00 00 00 00";
    const std::string sayHead = "00 0f 00 00 01 " + Hex32(ownId) + " 00 11";
    ASSERT_TRUE(scenario.Until([&] { return !scenario.Server().FramesOf(options.nickname, sayHead).empty(); }))
        << "no room line reached the server";
    EXPECT_EQ(scenario.Server().FramesOf(options.nickname, sayHead), std::vector<std::string>{say});

    // It comes back: under the own name in the resource library's colour 5, and in a balloon by
    // the own avatar, a child of the place's view.
    ASSERT_EQ(scenario.WaitForLine(-1, "Hello room"), "");
    CChatInputPage* page = scenario.RoomPage();
    ASSERT_NE(page, nullptr);
    const TranscriptModel& model = page->transcript.Model();
    const std::string ownName = scenario.Program().App().GetMemberName(scenario.MemberElement(-1));
    EXPECT_EQ(ownName, options.nickname);
    ASSERT_GE(model.LineCount(), 1u);
    const win::COLORREF ownColour = ::GetColor(5);
    EXPECT_NE(ownColour, 0u) << "colour 5 is black: the check would not tell the lines apart";
    bool ownShown = false;
    for (size_t i = 0; i < model.LineCount(); ++i)
        if (model.Name(i) == ownName && model.Line(i).text.find("Hello room") != std::string::npos) {
            ownShown = true;
            EXPECT_EQ(model.Line(i).colour, ownColour);
        }
    EXPECT_TRUE(ownShown);
    ProgramChatWindow& chat = scenario.Program().Program().ChatWindow();
    CBalloonWnd* ownBalloon = BalloonBy(chat, scenario.MemberElement(-1));
    ASSERT_NE(ownBalloon, nullptr);
    EXPECT_EQ(ownBalloon->text, "Hello room");
    EXPECT_EQ(win::GetParent(ownBalloon->m_hWnd), chat.PlaceView()->m_hWnd);
    EXPECT_TRUE(ownBalloon->IsWindowVisible());

    // A member says a line: black, with its balloon by its avatar.
    ASSERT_EQ(scenario.MemberSays(0, "Hello from Mira"), "");
    ASSERT_EQ(scenario.WaitForLine(0, "Hello from Mira"), "");
    const std::string miraName = scenario.Program().App().GetMemberName(scenario.MemberElement(0));
    // The run's server shows guests by their nicknames.
    EXPECT_EQ(miraName, "Mira");
    bool miraShown = false;
    for (size_t i = 0; i < model.LineCount(); ++i)
        if (model.Name(i) == miraName && model.Line(i).text.find("Hello from Mira") != std::string::npos) {
            miraShown = true;
            EXPECT_EQ(model.Line(i).colour, 0u);
        }
    EXPECT_TRUE(miraShown);
    CBalloonWnd* miraBalloon = BalloonBy(chat, scenario.MemberElement(0));
    ASSERT_NE(miraBalloon, nullptr);
    EXPECT_EQ(win::GetParent(miraBalloon->m_hWnd), chat.PlaceView()->m_hWnd);
    EXPECT_TRUE(miraBalloon->IsWindowVisible());
    // The own balloon still stands.
    EXPECT_EQ(BalloonBy(chat, scenario.MemberElement(-1)), ownBalloon);

    rects = scenario.Rects();
    for (int side : {rects.ownBalloonSide, rects.memberBalloonSide})
        EXPECT_GE(side, 0);

    const std::string png = std::string(ZX_TEST_OUTPUT) + "/first-screen.png";
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(png)) << png;
    const ScreenPixels screen = HeadlessScreen();
    ASSERT_EQ(screen.width, 800);
    ASSERT_EQ(screen.height, 600);

    // The three avatars at their locators' rectangles, drawn over the view's white.
    const uint32_t viewColour = screen.at(rects.view.left + 2, rects.view.top + 2);
    EXPECT_EQ(viewColour, 0xffffffu);
    for (const AvatarCase& c : avatars)
        EXPECT_EQ(CheckAvatarDrawn(screen, LocatorRect(rects.view, c.x, c.y), viewColour), "") << c.who;
    // Both balloons: white, framed in black, their tails' gaps towards their avatars.
    EXPECT_EQ(CheckBalloon(screen, rects.ownBalloon, rects.ownBalloonSide), "") << Text(rects.ownBalloon);
    EXPECT_EQ(CheckBalloon(screen, rects.memberBalloon, rects.memberBalloonSide), "") << Text(rects.memberBalloon);

    // The transcript's two rows: text in each band, the own line in colour 5, the member's in black.
    ASSERT_EQ(rects.transcriptRows.size(), 2u);
    const uint32_t ownPixel = win::gdi::PixelFromRgb(ownColour);
    struct RowCase
    {
        const char* text;
        uint32_t pixel;
        uint32_t absent;
    };
    const RowCase rows[] = {{"Hello room", ownPixel, 0x000000}, {"Hello from Mira", 0x000000, ownPixel}};
    for (size_t i = 0; i < 2; ++i) {
        const TranscriptBand& band = rects.transcriptRows[i];
        SCOPED_TRACE(band.text);
        EXPECT_NE(band.text.find(rows[i].text), std::string::npos);
        EXPECT_GT(NonWhiteRows(screen, band.band), 3);
        EXPECT_GT(PixelsOfColour(screen, band.band, rows[i].pixel), 20);
        EXPECT_EQ(PixelsOfColour(screen, band.band, rows[i].absent), 0);
    }
    // Under the rows the transcript is white.
    const win::RECT below{rects.transcript.left + 2, rects.transcriptRows[1].band.bottom, rects.transcript.right - 2,
                          rects.transcript.bottom - 2};
    EXPECT_EQ(NonWhiteRows(screen, below), 0) << Text(below);

    // The "Chat Room" tab is the active one, drawn larger than its place: its white left edge and
    // black right edge stand two pixels outside it, its label in black inside.
    CChatTabHost* host = chat.Window()->GetTabHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetActivePage(), page);
    CTextTab* roomTab = nullptr;
    for (int i = 0; CTabItem* item = host->GetTab(i); ++i)
        if (auto* tab = dynamic_cast<CTextTab*>(item); tab && tab->label == "Chat Room")
            roomTab = tab;
    ASSERT_NE(roomTab, nullptr);
    EXPECT_TRUE(roomTab->active);
    EXPECT_EQ(CheckActiveTab(screen, rects.roomTab), "") << Text(rects.roomTab);

    EXPECT_EQ(scenario.Stop(), "");
}

} // namespace

namespace {

// On the virtual clock (the server's too, the pumps moving it in steps while the program waits),
// the first screen comes out the same: the rectangles a run on a display is checked against do not
// hang on the clock.
TEST(FirstScreenTest, TheVirtualClockGivesTheSameRectangles)
{
    win::test::TempFolder realFolder("firstscreen-real");
    FirstScreenOptions real;
    real.folder = realFolder.path();
    FirstScreenRects onRealClock;
    ASSERT_EQ(FindFirstScreenRects(real, onRealClock), "");

    win::test::TempFolder virtualFolder("firstscreen-virtual");
    FirstScreenOptions onVirtual;
    onVirtual.folder = virtualFolder.path();
    onVirtual.serverClock = [] { return win::clock::NowMs(); };
    onVirtual.virtualStepMs = 10;
    win::clock::UseVirtual();
    FirstScreenRects onVirtualClock;
    const std::string error = FindFirstScreenRects(onVirtual, onVirtualClock);
    win::clock::UseReal();
    ASSERT_EQ(error, "");

    struct Case
    {
        const char* what;
        win::RECT real, virtualClock;
    };
    const Case cases[] = {
        {"window", onRealClock.window, onVirtualClock.window},
        {"own avatar", onRealClock.ownAvatar, onVirtualClock.ownAvatar},
        {"Mira", onRealClock.memberAvatars[0], onVirtualClock.memberAvatars[0]},
        {"Teo", onRealClock.memberAvatars[1], onVirtualClock.memberAvatars[1]},
        {"own balloon", onRealClock.ownBalloon, onVirtualClock.ownBalloon},
        {"Mira's balloon", onRealClock.memberBalloon, onVirtualClock.memberBalloon},
        {"transcript", onRealClock.transcript, onVirtualClock.transcript},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Same(c.real, c.virtualClock)) << c.what << ": " << Text(c.real) << " and " << Text(c.virtualClock);
    EXPECT_EQ(onRealClock.transcriptRows.size(), onVirtualClock.transcriptRows.size());
}

} // namespace
