// The game's popup menu as every game shows it: what it refuses without showing a menu.

#include "BoardTestKit.h"

#include "platform/base/Trace.h"

namespace {

using namespace boardtest;

using CGamePopupMenuTest = BoardTest;

TEST_F(CGamePopupMenuTest, NoMenuWithoutABoardWhileOneIsOpenOrWhenItsResourceIsMissing)
{
    std::vector<std::string> traced;
    // The callback writes to a local vector, so it must be taken out again before the test
    // returns.
    trace::SetCallback([&](std::string_view line) { traced.emplace_back(line); });
    const CGame::PopupMenu missing{kMissing, TPM_RETURNCMD | TPM_RIGHTBUTTON, /*holdCursor=*/true};
    bool prepared = false;
    const auto prepare = [&](HMENU) { prepared = true; };

    EXPECT_EQ(game.ShowPopupMenu(missing, 5, 5, prepare), std::nullopt) << "no board";
    EXPECT_TRUE(traced.empty());

    MakeBoard(40, 30, 40, 30);
    traced.clear();
    std::optional<int> nested = 1;
    // The inner call runs while a menu counts as open. Starting nested at 1 makes sure that the
    // nullopt comes from that call.
    game.TrackMenu([&] { nested = game.ShowPopupMenu(missing, 5, 5, prepare); });
    EXPECT_EQ(nested, std::nullopt) << "a menu is open";
    EXPECT_TRUE(traced.empty());

    // With a board and no open menu the call gets as far as loading the resource, and only this
    // refusal is traced.
    EXPECT_EQ(game.ShowPopupMenu(missing, 5, 5, prepare), std::nullopt);
    EXPECT_EQ(traced, (std::vector<std::string>{"internal error: Failed to load popup menu"}));
    EXPECT_FALSE(prepared);
    EXPECT_FALSE(game.IsMenuOpen());
    trace::ResetToEnvironment();
}

} // namespace
