// Seeded random games at a table of three controls: both players roll, choose doublets and move at
// random among their legal moves by clicks on their boards, to the end of each game; the leader
// relays every request of seat 2, and the members' boards, pieces and statistics agree after
// every action.
#include "tests/games/backgammon/board/LorvexTableKit.h"

#include <random>

namespace lorvextable {
namespace {

class CTrelvGameRandomTableTest : public LorvexTableTest
{
protected:
    // One action of the player to move, or a tick when nobody may act (a countdown runs).
    void Act(std::mt19937& choice)
    {
        TableSeat* player = ToMove();
        if (!player) {
            Tick();
            return;
        }
        ScriptedGame& game = player->Game();
        if (CDoubletDlg* dialog = game.DoubletDialog()) {
            const int button = lorvex::kFirstDoubletButton + int(choice() % 6);
            CheckRadioButton(dialog->GetSafeHwnd(), lorvex::kFirstDoubletButton, lorvex::kFirstDoubletButton + 5,
                             button);
            SendMessage(dialog->GetSafeHwnd(), WM_COMMAND, IDOK, 0);
            Carry();
            return;
        }
        if (!game.Rolled()) {
            game.dice.assign(1, {int32_t(choice() % 6) + 1, int32_t(choice() % 6) + 1});
            game.OnBoardCommand(lorvex::kRollButton);
            Carry();
            if (!game.Rolled())
                Tick();
            return;
        }
        CLorvexModel model = game.Model();
        const std::vector<std::pair<int, int>> moves = LegalMoves(model);
        if (moves.empty()) {
            Tick();
            return;
        }
        const auto [from, to] = moves[choice() % moves.size()];
        MoveBy(*player, from, to);
        ++moved;
    }

    int moved = 0;
};

TEST_F(CTrelvGameRandomTableTest, SeededGamesRunToTheirEndsThroughTheLeader)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeatThree();
        // Moves appear at once: the chains are the board tests' concern.
        for (size_t s = 0; s < 3; ++s)
            Seat(s).Game().OnBoardCommand(lorvex::kVisualToggle);
        std::mt19937 choice(seed);
        int games = 0;
        for (int step = 0; step < 20000 && games < 2 && !HasFailure(); ++step) {
            if (Leader().GameOver()) {
                for (size_t s = 0; s < 3; ++s)
                    EXPECT_TRUE(Seat(s).Game().GameOver()) << "member " << Seat(s).id;
                ++games;
                Leader().OnNewGame();
                Carry();
                continue;
            }
            Act(choice);
            ExpectAgree("step " + std::to_string(step));
        }
        EXPECT_EQ(games, 2);
        EXPECT_TRUE(drops.empty()) << drops.front();
        // Every move request of seat 2 came back as a dispatch.
        size_t requests = 0;
        size_t dispatches = 0;
        for (const Sent& s : sent) {
            const auto read = lorvexwire::ReadMessage(s.bytes);
            requests += s.from == 6 && read->type == kLorvexMoveRequest;
            dispatches += s.from == 5 && read->type == kLorvexMoveDispatch && read->words[0] == 1;
        }
        EXPECT_GT(requests, 30u);
        EXPECT_EQ(requests, dispatches);
        Leave(7);
        Leave(6);
        Leave(5);
        sent.clear();
    }
    EXPECT_GT(moved, 200);
}

} // namespace
} // namespace lorvextable
