// The five-dice board as a person sees it mid-game, from a player's and from a viewer's side,
// saved as pictures and compared with the references looked at; and its dialogs.
#include "tests/games/dice/board/DiceBoardKit.h"

#include "games/dice/model/DiceTableState.h"
#include "games/framework/CGameAboutDlg.h"
#include "games/framework/CToggleButton.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/platform/present/ReferencePicture.h"

#include <algorithm>
#include <cmath>
#include <string>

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

// WCAG's contrast ratio of two colours.
double Contrast(COLORREF a, COLORREF b)
{
    const auto luminance = [](COLORREF c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every score cell's text stands out from its ground by 4.5:1 (the current player's light blue
// totals, the one colour no ground suits together with the others' black totals, by 3:1); the
// ground is read where a free seat's column shows it.
TEST_F(DiceBoardPictureTest, EveryScoreCellsTextStandsOutFromItsGround)
{
    Open(/*leader=*/false, /*memberSeat=*/2);
    FromLeader(1010, WriteTableState(MidGame(kDiceRolePlayer)));
    Pump();
    const HDC dc = GetDC(BoardWindow());
    for (int row = 0; row < kDiceRows; ++row) {
        const bool total = row == kDiceRowUpperTotal || row >= kDiceRowGameTotal;
        const CRect free = Board().FindLabel(CellLabelId(3, row))->Rect();
        const COLORREF ground = GetPixel(dc, (free.left + free.right) / 2, (free.top + free.bottom) / 2);
        for (int seat : {0, 1}) {
            SCOPED_TRACE("row " + std::to_string(row) + ", seat " + std::to_string(seat));
            const bool current = seat == 1;
            EXPECT_GE(Contrast(Board().FindLabel(CellLabelId(seat, row))->TextColor(), ground),
                      current && total ? 3.0 : 4.5);
        }
    }
    ReleaseDC(BoardWindow(), dc);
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

// The leader's saved game is offered in a modeless question once the table is set up.
class DiceSavedGameQuestionTest : public DiceBoardTest
{
protected:
    // A game with one score, broken off: the table closes and opens again.
    void BreakOffAGameAndReopen()
    {
        Open(/*leader=*/true);
        ClickRoll();
        Pass(1200);
        Click(Middle(CellRect(0, kDiceRowChance)));
        m_chance = Game().Table().Card().Column(0)[kDiceRowChance];
        ASSERT_NE(m_chance, kDiceEmptyCell);
        GroupOfTable().EndGame();
        Pump();
        Open(/*leader=*/true);
    }
    HWND Question() { return FindWindow(nullptr, "Vezuvarori's"); }
    std::string QuestionText()
    {
        char text[128] = {};
        GetDlgItemText(Question(), 1000, text, sizeof text);
        return text;
    }
    std::string SavedFile() { return (m_folder / "pexgm.tmp").string(); }

    int32_t m_chance = kDiceEmptyCell;
};

TEST_F(DiceSavedGameQuestionTest, YesContinuesTheCardAndNoDeletesTheFile)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        BreakOffAGameAndReopen();
        ASSERT_TRUE(Game().SavedGameQuestionOpen());
        ASSERT_NE(Question(), nullptr);
        EXPECT_EQ(QuestionText(), CDiceGame::kSavedGameQuestion);
        EXPECT_EQ(Game().Table().Card().Column(0)[kDiceRowChance], kDiceEmptyCell);
        SendMessage(Question(), WM_COMMAND, yes ? IDOK : IDCANCEL, 0);
        Pump();
        EXPECT_FALSE(Game().SavedGameQuestionOpen());
        EXPECT_EQ(Question(), nullptr);
        EXPECT_EQ(Game().Table().Card().Column(0)[kDiceRowChance], yes ? m_chance : kDiceEmptyCell);
        EXPECT_EQ(CellText(0, kDiceRowChance), yes ? diceboard::CellText(kDiceRowChance, m_chance) : "");
        EXPECT_EQ(std::filesystem::exists(SavedFile()), yes);
        std::filesystem::remove(SavedFile());
        GroupOfTable().EndGame();
        Pump();
    }
}

TEST_F(DiceSavedGameQuestionTest, AQuestionStillOpenGoesWithTheTable)
{
    BreakOffAGameAndReopen();
    ASSERT_NE(Question(), nullptr);
    GroupOfTable().EndGame();
    Pump();
    EXPECT_EQ(Question(), nullptr);
}

} // namespace
} // namespace diceboardtest
