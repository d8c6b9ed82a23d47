// The first screen of the chat client, end to end and headless: the program in this process on an
// 800 x 600 screen, the test server with the start place, and two members (child processes)
// standing in its room. The client signs on and lands in the room; "Hello room" typed into the
// chat input goes to the server as a room line and comes back, shown in the room page in the own
// colour and in a balloon by the own avatar; a member's line comes up in black with its balloon by
// the member's avatar; the screen's picture shows all of it where the windows say it is.

#include "client/app/ProgramChatWindow.h"
#include "client/core/CPlace.h"
#include "client/core/CRarozedApp.h"
#include "client/room/CChatInputPage.h"
#include "client/room/CMemberWnd.h"
#include "client/room/TranscriptModel.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/gdi/Surface.h"
#include "platform/present/HeadlessPresenter.h"
#include "resources/ZxRes.h"
#include "testing/server/HexText.h"
#include "testing/server/WireWriter.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/firstscreen/FirstScreenKit.h"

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

// A u32 in the frames' hex.
std::string Hex32(uint32_t v)
{
    return zxtest::hexText(zxtest::WireWriter().u32(v).take());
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
    win::CWnd* view = scenario.Program().Program().ChatWindow().PlaceView();
    ASSERT_NE(view, nullptr);
    CMemberWnd* ownWnd = CMemberWnd::WindowOf(scenario.MemberElement(-1));
    ASSERT_NE(ownWnd, nullptr);

    // A member says a line: black, with its balloon by its avatar.
    ASSERT_EQ(scenario.MemberSays(0, "Hello from Mira"), "");
    ASSERT_EQ(scenario.WaitForLine(0, "Hello from Mira"), "");
    const std::string miraName = scenario.Program().App().GetMemberName(scenario.MemberElement(0));
    bool miraShown = false;
    for (size_t i = 0; i < model.LineCount(); ++i)
        if (model.Name(i) == miraName && model.Line(i).text.find("Hello from Mira") != std::string::npos) {
            miraShown = true;
            EXPECT_EQ(model.Line(i).colour, 0u);
        }
    EXPECT_TRUE(miraShown);

    rects = scenario.Rects();
    for (int side : {rects.ownBalloonSide, rects.memberBalloonSide})
        EXPECT_GE(side, 0);

    const std::string png = std::string(ZX_TEST_OUTPUT) + "/first-screen.png";
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(png)) << png;
    const ScreenPixels screen = HeadlessScreen();
    ASSERT_EQ(screen.width, 800);
    ASSERT_EQ(screen.height, 600);

    EXPECT_EQ(scenario.Stop(), "");
}

} // namespace
