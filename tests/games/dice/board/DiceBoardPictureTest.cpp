// The five-dice board as a person sees it mid-game, from a player's and from a viewer's side,
// saved as pictures and compared with the references looked at; and its dialogs.
#include "tests/games/dice/board/DiceBoardKit.h"

#include "games/dice/model/DiceTableState.h"
#include "games/framework/CGameAboutDlg.h"
#include "games/framework/CToggleButton.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/platform/present/ReferencePicture.h"

namespace diceboardtest {
namespace {

using namespace diceboard;

// Two players four rounds in, the second to move with two dice held after a roll.
DiceTableState MidGame(int32_t role)
{
    DiceTableState state;
    state.currentPlayer = 1;
    state.role = role;
    state.gameNumber = 4;
    state.dice = {3, -3, 5, 2, -3};
    state.seatStates = {kDiceSeatPlaying, kDiceSeatPlaying, kDiceSeatFree, kDiceSeatFree};
    DiceColumn& first = state.card.Column(0);
    first[2] = 9; // threes
    first[kDiceRowFullHouse] = 25;
    first[kDiceRowChance] = 22;
    first[kDiceRowFiveOfAKind] = 50;
    first[kDiceRowGameTotal] = 106;
    first[kDiceRowRunningTotal] = 245;
    first[kDiceRowBestGame] = 245;
    DiceColumn& second = state.card.Column(1);
    second[kDiceRowOnes] = 2;
    second[kDiceRowSixes] = 24;
    second[kDiceRowUpperTotal] = 26;
    second[kDiceRowSmallStraight] = 30;
    second[kDiceRowGameTotal] = 56;
    return state;
}

class DiceBoardPictureTest : public DiceBoardTest
{
protected:
    void LooksAsBefore(const std::string& name)
    {
        const std::string shot = testing::TempDir() + name;
        ASSERT_TRUE(present::HeadlessPresenter::SaveWindowPng(BoardWindow(), shot));
        const std::string reference = ZX_TEST_DATA_DIR "/reference/" + name;
        if (!test::UpdateReference(shot, reference, /*writeMissing=*/true)) {
            EXPECT_TRUE(test::SamePicture(reference, shot));
        }
    }
};

TEST_F(DiceBoardPictureTest, MidGameFromThePlayersSide)
{
    Open(/*leader=*/false, /*memberSeat=*/2);
    FromLeader(1010, WriteTableState(MidGame(kDiceRolePlayer)));
    ASSERT_TRUE(Game().Table().IsOwnTurn());
    EXPECT_EQ(Board().FindLabel(kGameNumberLabel)->Text(), "04");
    EXPECT_EQ(CellText(0, kDiceRowGameTotal), "106");
    EXPECT_EQ(Board().FindLabel(CellLabelId(1, kDiceRowGameTotal))->Text(), "  56");
    // The own turn starts afresh: blank dice, no roll yet.
    EXPECT_EQ(DieState(1), 0);
    LooksAsBefore("dice_board_player.png");
}

TEST_F(DiceBoardPictureTest, MidGameFromAViewersSide)
{
    Open(/*leader=*/false, /*memberSeat=*/5);
    FromLeader(1010, WriteTableState(MidGame(kDiceRoleViewer)));
    EXPECT_FALSE(Game().Table().IsPlayer());
    EXPECT_TRUE(Board().FindButton(kRollButton)->IsDisabled());
    EXPECT_EQ(DieState(1), 9);
    LooksAsBefore("dice_board_viewer.png");
}

TEST_F(DiceBoardPictureTest, TheAboutBoxNamesTheBuild)
{
    Open(/*leader=*/true);
    Game().OnMenuCommand(CDiceBoardGame::ID_ABOUT);
    ASSERT_NE(Game().AboutBox(), nullptr);
    char text[32] = {};
    GetDlgItemText(Game().AboutBox()->GetSafeHwnd(), CDiceBoardGame::kBuildControl, text, sizeof text);
    EXPECT_STREQ(text, "Build 21");
    Game().AboutBox()->DestroyWindow();
    Pump();
    EXPECT_EQ(Game().AboutBox(), nullptr);
}

} // namespace
} // namespace diceboardtest
