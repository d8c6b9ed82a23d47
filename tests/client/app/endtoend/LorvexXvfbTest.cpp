// The backgammon variant between two real kivrooms programs on a private X server, as scripts/run
// --second starts them: the first opens the table by the menus as its leader; the second
// double-clicks the table's free seat 2 where its room shows it, and its board shows.

#include "games/backgammon/plugin/LorvexIds.h"
#include "tests/client/app/endtoend/ProgramOnDisplay.h"
#include "tests/client/app/endtoend/TwoPlayersOnDisplay.h"

#include <gtest/gtest.h>

#include <string>

namespace lorvexxvfb {
namespace {

using namespace firstscreen;

TEST(LorvexXvfbTest, TheSecondProgramSitsAtTheFreeSeatByADoubleClick)
{
    if (const std::string missing = TwoPlayersOnDisplay::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    TwoPlayersOnDisplay two("lorvex-xvfb");
    ASSERT_EQ(two.Start(lorvex::kModuleName), "");
    ASSERT_EQ(two.OpenTable(), "");
    ASSERT_EQ(two.TakeSeat(2), "");
    EXPECT_TRUE(two.SavePicture(two.first, std::string(ZX_TEST_OUTPUT) + "/lorvex-xvfb-first.png"));
    EXPECT_TRUE(two.SavePicture(two.second, std::string(ZX_TEST_OUTPUT) + "/lorvex-xvfb-second.png"));
    EXPECT_EQ(two.Stop(), "");
}

} // namespace
} // namespace lorvexxvfb
