// The chess plug-in as the program loads it: registered under the games key by its name "Chess",
// and two players' controls of it at a table of real game hosts, each setting its board up from
// the module's own resources and placing the two players' avatars for its view.

#include "client/core/games/GameRegistry.h"
#include "games/chess/plugin/VeskIds.h"
#include "platform/com/ServerModule.h"
#include "testing/games/GameTableRelay.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace win;

class VeskPluginTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(com::RegisterServerModule(vesk::kModuleName, false), S_OK); }

    test::TempHome m_home{"zxvesk"};
};

TEST_F(VeskPluginTest, RegistersAsChess)
{
    const std::optional<std::vector<GameEntry>> games = ListRegisteredGames();
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 1u);
    EXPECT_EQ(games->front().name, vesk::kGameName);
    EXPECT_EQ(games->front().clsidText, GuidToString(vesk::CLSID_VeskCtrl));
    EXPECT_TRUE(IsGameRegistered(GuidToString(vesk::CLSID_VeskCtrl)));
    // The class that gives each control a context of its own is for tests only.
    EXPECT_FALSE(IsGameRegistered(GuidToString(vesk::CLSID_VeskOwnContext)));
}

TEST_F(VeskPluginTest, EachPlayersBoardPlacesTheAvatarsForItsView)
{
    GameTableRelay relay(vesk::CLSID_VeskOwnContext, "Chess (test)");
    ASSERT_TRUE(relay.Seat(5, "ann", 1));
    ASSERT_TRUE(relay.Seat(6, "bob", 2));
    relay.Deliver();
    // White's board: its own avatar near, black's far; black's board the other way round. (The
    // relay's hosts belong to no program, so they give the boards no window to live in.)
    const std::vector<std::string> expected{
        "AttachGameWindow 5 (none)",
        "DupAvatar 5 1",
        "SetAvatarPos 5 1 419 226 24 32",
        "AttachGameWindow 6 (none)",
        "DupAvatar 6 1",
        "SetAvatarPos 6 1 15 34 24 32",
        "DupAvatar 6 2",
        "SetAvatarPos 6 2 419 226 24 32",
        "DupAvatar 5 2",
        "SetAvatarPos 5 2 15 34 24 32",
    };
    std::vector<std::string> avatars;
    for (const std::string& line : relay.Noted())
        if (line.rfind("AttachGameWindow", 0) == 0 || line.rfind("DupAvatar", 0) == 0 ||
            line.rfind("SetAvatarPos", 0) == 0)
            avatars.push_back(line);
    EXPECT_EQ(avatars, expected);
    relay.Leave(6);
    relay.Leave(5);
}

} // namespace
