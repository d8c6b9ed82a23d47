// The game host's service requests against the test server: a signed-on place finds the game
// service and carries the control's request to it.

#include "client/core/commands/PlaceCommand.h"
#include "platform/controls/Dialogs.h"
#include "tests/client/core/games/SampleGameServerKit.h"

#include <gtest/gtest.h>

namespace {

using GameHostServerTest = coretest::SampleGameServerTest;

TEST_F(GameHostServerTest, TheControlFindsAndReachesTheGameService)
{
    ASSERT_TRUE(ConnectAndSignOn());
    CGameHost& host = fakes.gameHost;
    ASSERT_TRUE(host.CreateFromClsidText(win::GuidToString(samplegame::CLSID_SampleGame)));
    struct Case
    {
        uint32_t id;
        int16_t type;
        const char* answer;
    };
    // By id and number, by id alone, by number alone; then a number the server does not offer.
    const Case cases[] = {{7, 328, "0 7 328"}, {7, 0, "0 7 328"}, {0, 328, "0 7 328"}, {0, 329, "703 0 329"}};
    for (const Case& c : cases) {
        samplegame::TakePluginLog();
        samplegame::Ask(host, "query", c.id, c.type);
        EXPECT_EQ(samplegame::TakePluginLog(),
                  samplegame::Asked("query", c.id, c.type) + " | QueryService -> " + c.answer)
            << c.id << " " << c.type;
    }
    samplegame::Ask(host, "service", 7, 2, "\x01\x02");
    EXPECT_EQ(samplegame::TakePluginLog(),
              samplegame::Asked("service", 7, 2, "\x01\x02") + " | SendToService -> 0");
}

// A game address names its game by the games key's subkey, in any letter case: the control is
// created, describes the table, and the local member asks the server for a new game table at its
// spot. Sitting in a group, the same address does nothing.
TEST_F(GameHostServerTest, AGameAddressOpensATableForTheNamedGame)
{
    fakes.defaultPosition = ZxLocator::ofPair(300, 400);
    ASSERT_TRUE(SignOnAndEnter());
    pump->settle();
    int dialogs = 0;
    win::SetDialogScript([&](const win::DialogShown& shown) {
        ++dialogs;
        shown.setText(764, "4");
        shown.setText(765, "quick one");
        shown.click(win::IDOK);
    });
    PlaceCommand game;
    game.gameName = "sAMPLE";
    app->RunUrlCommand(game, 0);
    ZxMember* me = Place().myself();
    ASSERT_TRUE(Until([&] { return me->parentIsGroup(); }));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(me->parent()->type() & 0xFFF, 0x206u);
    EXPECT_EQ(me->parent()->name(), "Rolf's Chess");
    // At the spot the room view gives (the member stood at none): a group info of 4 seats that
    // dissolves when empty (0x01) and when its owner leaves (0x04), type 0x206, the room as
    // container, tag 1, no partner, the pair locator 300, 400.
    const std::vector<std::string> ops = SentBy(1, "00 0f");
    ASSERT_FALSE(ops.empty());
    const std::string tail =
        "00 04 00 05 02 06 " + coretest::HexU32(Place().list0()->id()) + " 00 01 00 02 01 2c 01 90";
    ASSERT_GE(ops.back().size(), tail.size());
    EXPECT_EQ(ops.back().substr(ops.back().size() - tail.size()), tail) << ops.back();
    EXPECT_EQ(places->model()->view("Rolf"), "room#" + std::to_string(Place().list0()->id()) +
                                                ":400{Rolf's Chess#" + std::to_string(me->parent()->id()) +
                                                ":206@p300,400{Rolf#100@n1*}} | ");

    const size_t opsAtTable = ops.size();
    app->RunUrlCommand(game, 0);
    pump->settle();
    EXPECT_EQ(dialogs, 1) << "no table is opened from a table";
    EXPECT_EQ(SentBy(1, "00 0f").size(), opsAtTable);
    win::SetDialogScript(nullptr);
}

} // namespace
