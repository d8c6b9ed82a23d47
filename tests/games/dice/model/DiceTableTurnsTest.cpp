/*
 * Checks whose turn it is and who may play: rolls and holds within a turn, the order of the seats,
 * members who join late or leave, new games, restored games and the idle reminders. The tests
 * drive the tables by their own calls and let Deliver carry each step to the others before the
 * next one. The leader's table decides the turn and the state of each seat, and the other members
 * are checked for following it. Where a test needs several starting positions it builds a separate
 * bus for each, so that no card or queue carries over.
 */
#include "DiceTableFixture.h"

#include "games/dice/model/DiceRecords.h"
#include "games/framework/GameMessages.h"

namespace {

using DiceTableTurnsTest = DiceTableFixture;

// Rolls once and scores the first empty row.
void QuickTurn(DiceTableBus& bus, DiceBusMember& member)
{
    // ChooseCell returns false for total rows and for filled ones, so the loop stops at the first
    // row it can score. Thirteen such turns fill a column.
    member.table.Roll();
    bus.Deliver();
    for (int row = 0; row < kDiceRows; ++row)
        if (member.table.ChooseCell(row))
            break;
    bus.Deliver();
}

TEST_F(DiceTableTurnsTest, TurnKindsAndRolls)
{
    bus.Seat(kLeader, 1);
    bus.Seat(12, 2);
    bus.Seat(15, 5);
    bus.Deliver();
    DiceBusMember& leader = bus.Leader();
    DiceBusMember& player = bus.Member(12);
    DiceBusMember& viewer = bus.Member(15);
    // Kind 0 at the leader, 1 at the other player, 2 at the viewer.
    EXPECT_TRUE(leader.table.CanRoll());
    EXPECT_FALSE(player.table.CanRoll());
    EXPECT_FALSE(viewer.table.CanRoll());
    // Both are refused in the member's own table, without a message to the leader, which is why no
    // Deliver is needed before the counts are read.
    player.table.Roll();
    viewer.table.Roll();
    EXPECT_EQ(player.refusedRolls, 1);
    EXPECT_EQ(viewer.refusedRolls, 1);
    EXPECT_FALSE(leader.table.CanChoose(kDiceRowChance)); // before the first roll

    for (int roll = 0; roll < kDiceMaxRolls; ++roll) {
        EXPECT_TRUE(leader.table.CanRoll());
        leader.table.Roll();
        bus.Deliver();
    }
    EXPECT_FALSE(leader.table.CanRoll());
    // The fourth roll of the turn. It must be refused without raising the roll count.
    leader.table.Roll();
    EXPECT_EQ(leader.refusedRolls, 1);
    EXPECT_EQ(leader.table.RollCount(), kDiceMaxRolls);

    // Holding every die and rolling again only uses up a roll.
    DiceBusMember& second = player;
    leader.table.ChooseCell(kDiceRowChance);
    bus.Deliver();
    ASSERT_TRUE(second.table.IsOwnTurn());
    // The dice are cleared for the next player, so nobody can score on the faces the last one
    // left.
    EXPECT_EQ(second.table.Dice(), DiceValues{});
    second.table.Roll();
    bus.Deliver();
    // The five holds are queued together and delivered after the loop, so the leader has to take
    // several holds in a row from one member.
    for (int die = 0; die < kDiceCount; ++die)
        second.table.ToggleHold(die);
    bus.Deliver();
    const DiceValues held = second.table.Dice();
    second.table.Roll();
    bus.Deliver();
    // Compared with their signs, so this shows that the dice are still held as well as that the
    // faces are the same.
    EXPECT_EQ(second.table.Dice(), held);
    EXPECT_EQ(leader.table.Dice(), held);
    EXPECT_EQ(second.table.RollCount(), 2);
    // The preview is the rule's value of the dice, for empty own cells only.
    EXPECT_EQ(second.table.PreviewCell(kDiceRowChance), RuleValue(kDiceRowChance, held));
    // The preview gives no value at the leader, who is not on turn and has filled this row, and
    // none below for a total row, which can't be chosen.
    EXPECT_FALSE(leader.table.PreviewCell(kDiceRowChance));
    EXPECT_FALSE(second.table.PreviewCell(kDiceRowUpperTotal));
    EXPECT_EQ(Dropped(), 0);
}

TEST_F(DiceTableTurnsTest, NextPlayerSkipsFreeAndDepartedSeats)
{
    bus.Seat(kLeader, 1);
    bus.Seat(13, 3); // seat 2; seat 1 stays free
    bus.Seat(14, 4); // seat 3
    bus.Seat(12, 2); // seat 1
    bus.Deliver();
    // The next player goes by seat number and not by order of joining: seat 1 was taken last but
    // comes first after seat 0.
    EXPECT_EQ(bus.Leader().table.NextPlayer(), 1);
    bus.Leave(12);
    bus.Deliver();
    EXPECT_EQ(bus.Leader().table.NextPlayer(), 2);
    QuickTurn(bus, bus.Leader());
    EXPECT_EQ(bus.Leader().table.CurrentPlayer(), 2);
    QuickTurn(bus, bus.Member(13));
    EXPECT_EQ(bus.Leader().table.CurrentPlayer(), 3);
    bus.Leave(13);
    bus.Deliver();
    // Seat 3 has the turn, and with seats 1 and 2 empty the search wraps round to seat 0.
    EXPECT_EQ(bus.Leader().table.NextPlayer(), 0);
    // Joins and ends name the host seat, so member 12 leaving table seat 1 is "end 2". It stands
    // before "started" because that member left before the leader's first turn.
    EXPECT_EQ(bus.Leader().service, (std::vector<std::string>{"joined 3 13", "joined 4 14", "joined 2 12",
                                                              "end 2", "started", "end 3"}));
}

TEST_F(DiceTableTurnsTest, SinglePlayerScoresARoundEachTime)
{
    bus.Seat(kLeader, 1);
    DiceBusMember& leader = bus.Leader();
    for (int score = 1; score <= kDiceRounds; ++score) {
        ASSERT_TRUE(leader.table.IsOwnTurn()) << score;
        QuickTurn(bus, leader);
        // With nobody else playing, each score closes a round, so the count rises by one a turn.
        EXPECT_EQ(leader.table.RoundsCompleted(), score);
    }
    EXPECT_FALSE(leader.table.IsOwnTurn());
    const DiceColumn& column = leader.table.Card().Column(0);
    EXPECT_EQ(column[kDiceRowRunningTotal], column[kDiceRowGameTotal]);
    EXPECT_EQ(column[kDiceRowBestGame], column[kDiceRowGameTotal]);
    // The three seats nobody took are reported as -1.
    EXPECT_EQ(leader.service.back(), "result " + std::to_string(column[kDiceRowGameTotal]) + " -1 -1 -1");
}

TEST_F(DiceTableTurnsTest, GameNumberAndFreedSeatsAtNewGames)
{
    bus.Seat(kLeader, 1);
    bus.Seat(12, 2);
    bus.Deliver();
    DiceBusMember& leader = bus.Leader();
    QuickTurn(bus, leader);
    // Mid-game: same number, a fresh card, the leader's turn.
    leader.table.RequestNewGame();
    bus.Deliver();
    // The number stays at 1 because the first game wasn't finished; it goes up only when a new
    // game follows a completed one, as further down.
    EXPECT_EQ(leader.table.GameNumber(), 1);
    EXPECT_EQ(bus.Member(12).table.GameNumber(), 1);
    EXPECT_EQ(leader.table.Card().Filled(0), 0);
    EXPECT_TRUE(leader.table.IsOwnTurn());
    EXPECT_EQ(bus.Member(12).table.CurrentPlayer(), 0);

    // Only the leader starts one.
    bus.Member(12).table.RequestNewGame();
    // The refusal is given at once in the member's own table, so the notice is there without a
    // Deliver.
    EXPECT_EQ(bus.Member(12).notices,
              (std::vector<std::string>{"Only the Master is allowed to restart a game."}));

    for (int round = 0; round < kDiceRounds; ++round) {
        QuickTurn(bus, leader);
        QuickTurn(bus, bus.Member(12));
    }
    ASSERT_EQ(leader.table.RoundsCompleted(), kDiceRounds);
    const int32_t total = leader.table.Card().Column(1)[kDiceRowGameTotal];
    EXPECT_EQ(leader.table.Card().Column(1)[kDiceRowRunningTotal], total);
    // Leaves after the game is over, while its column still holds the running total and the best
    // that the next game must not keep.
    bus.Leave(12);
    bus.Deliver();
    leader.table.RequestNewGame();
    bus.Deliver();
    EXPECT_EQ(leader.table.GameNumber(), 2);
    EXPECT_EQ(leader.table.SeatState(1), kDiceSeatFree);
    EXPECT_EQ(leader.table.Card().Column(1)[kDiceRowRunningTotal], kDiceEmptyCell);
    EXPECT_EQ(leader.table.Card().Column(1)[kDiceRowBestGame], kDiceEmptyCell);
    // A newcomer at the freed seat: its running total after its first game is that game's.
    bus.Seat(16, 2);
    bus.Deliver();
    // Admitted at once: the new game has no scores yet, so an empty column is in step with seat 0.
    EXPECT_TRUE(bus.Member(16).table.IsPlayer());
    for (int round = 0; round < kDiceRounds; ++round) {
        QuickTurn(bus, leader);
        QuickTurn(bus, bus.Member(16));
    }
    const DiceColumn& column = leader.table.Card().Column(1);
    // Had the earlier member's total stayed in the column, the running total would be greater than
    // this game's.
    EXPECT_EQ(column[kDiceRowRunningTotal], column[kDiceRowGameTotal]);
    EXPECT_EQ(bus.Member(16).table.Card(), leader.table.Card());
}

// A saved game restored at the leader sets the card and the turn the admission reads.
DiceSavedGame CardWith(int filled0, int filledSeat, int seat, int filledCurrent, int32_t current)
{
    DiceSavedGame game;
    // The joining seat keeps state 1 although its column gets cells, so the member seated there
    // has to pass the admission check and isn't already playing.
    game.seatStates = {3, 1, 1, 1};
    // Fills the first n rows that can be chosen, skipping the totals. Only the number of filled
    // cells matters to the admission, so the value 1 does for each.
    auto fill = [&](int s, int n) {
        for (int row = 0, done = 0; row < kDiceRows && done < n; ++row)
            if (IsChoosableRow(row)) {
                game.card.Column(s)[row] = 1;
                ++done;
            }
    };
    fill(0, filled0);
    fill(seat, filledSeat);
    // Seat 0 and the joining seat are filled already, and a current player of -1 has no column, so
    // only a third seat needs its own cells here.
    if (current > 0 && current != seat) {
        game.seatStates[current] = 3;
        fill(current, filledCurrent);
    }
    game.currentPlayer = current;
    // Fewer than the thirteen rounds of a game, so the restored game is still going on.
    game.roundsCompleted = 2;
    return game;
}

TEST_F(DiceTableTurnsTest, AdmissionInStep)
{
    struct Case
    {
        const char* what;
        int filled0, filledSeat, seat, filledCurrent;
        int32_t current;
        bool inStep;
    };
    // On its own turn a seat must be exactly one cell behind seat 0, which has already scored this
    // round: 3 against 2 passes, 3 against 1 or 3 does not. On another seat's turn it must have as
    // many cells as that seat, whatever seat 0 has, so 3 against 3 passes beside seat 0's 4. With
    // nobody on turn, seat 0 is the one to match.
    const Case cases[] = {
        {"own turn, seat 0 one ahead", 3, 2, 2, 0, 2, true},
        {"own turn, seat 0 two ahead", 3, 1, 2, 0, 2, false},
        {"own turn, level with seat 0", 3, 3, 2, 0, 2, false},
        {"another's turn, level with it", 4, 3, 2, 3, 3, true},
        {"another's turn, behind it", 4, 2, 2, 3, 3, false},
        {"seat 0's turn, level with it", 3, 3, 1, 0, 0, true},
        {"seat 0's turn, behind it", 3, 2, 1, 0, 0, false},
        {"nobody's turn counts as seat 0's", 5, 5, 3, 0, -1, true},
        {"nobody's turn, behind seat 0", 5, 4, 3, 0, -1, false},
    };
    for (const Case& c : cases) {
        DiceTableBus table;
        DiceBusMember& leader = table.Seat(kLeader, 1);
        // A saved game is taken only as the answer to an open question. Both calls come before the
        // second member is seated, so its request meets the restored card.
        leader.table.BeginSavedGameQuestion();
        const DiceSavedGame saved = CardWith(c.filled0, c.filledSeat, c.seat, c.filledCurrent, c.current);
        leader.table.EndSavedGameQuestion(&saved);
        EXPECT_EQ(leader.table.CurrentPlayer(), c.current) << c.what;
        EXPECT_EQ(leader.table.IsInStep(c.seat), c.inStep) << c.what;
        // Asking for the state at that seat: playing at once, or waiting with a reset column.
        DiceBusMember& member = table.Seat(50, c.seat + 1);
        table.Deliver();
        EXPECT_EQ(member.table.IsPlayer(), c.inStep) << c.what;
        // A seat that isn't in step keeps nothing of its saved column: it waits with no filled
        // cells, and the leader shows its waiting strip once.
        EXPECT_EQ(leader.table.SeatState(c.seat), c.inStep ? kDiceSeatPlaying : kDiceSeatWaiting) << c.what;
        EXPECT_EQ(leader.table.Card().Filled(c.seat), c.inStep ? c.filledSeat : 0) << c.what;
        EXPECT_EQ(leader.waitingStrips, c.inStep ? std::vector<int>{} : std::vector<int>{c.seat}) << c.what;
        EXPECT_EQ(member.table.Card(), leader.table.Card()) << c.what;
    }
}

TEST_F(DiceTableTurnsTest, LateMemberWaitsForTheNextGame)
{
    bus.Seat(kLeader, 1);
    bus.Seat(12, 2);
    bus.Deliver();
    QuickTurn(bus, bus.Leader());
    QuickTurn(bus, bus.Member(12));
    bus.Seat(13, 3);
    bus.Deliver();
    DiceBusMember& late = bus.Member(13);
    // Seats 0 and 1 have one cell each and the newcomer none, so it is out of step on seat 0's
    // turn and has to wait.
    EXPECT_FALSE(late.table.IsPlayer());
    for (DiceBusMember* member : bus.Members()) {
        // All members are told, the waiting one included, and the strip names table seat 2.
        ASSERT_FALSE(member->waitingStrips.empty()) << member->id;
        EXPECT_EQ(member->waitingStrips.back(), 2) << member->id;
    }
    // The turn passes it by.
    QuickTurn(bus, bus.Leader());
    QuickTurn(bus, bus.Member(12));
    EXPECT_EQ(bus.Leader().table.CurrentPlayer(), 0);
    bus.ClearSent();
    bus.Leader().table.RequestNewGame();
    bus.Deliver();
    bool youPlay = false;
    // Looks for the message that makes a waiting member a player. It goes to member 13 alone and
    // is just the 8-byte header.
    for (const DiceBusMessage& message : bus.Sent())
        youPlay =
            youPlay || (message.Type() == MSG_YOU_PLAY && message.toId == 13 && message.bytes.size() == 8);
    EXPECT_TRUE(youPlay);
    EXPECT_TRUE(late.table.IsPlayer());
    EXPECT_EQ(bus.Leader().table.SeatState(2), kDiceSeatPlaying);
    QuickTurn(bus, bus.Leader());
    QuickTurn(bus, bus.Member(12));
    EXPECT_TRUE(late.table.IsOwnTurn());
    // The join is reported although the member only waits, and the restarted game reports its
    // start again.
    EXPECT_EQ(bus.Leader().service,
              (std::vector<std::string>{"joined 2 12", "started", "joined 3 13", "started"}));
}

TEST_F(DiceTableTurnsTest, CurrentPlayerLeavingHandsTheTurnOn)
{
    bus.Seat(kLeader, 1);
    bus.Seat(12, 2);
    bus.Seat(13, 3);
    bus.Seat(15, 5);
    bus.Deliver();
    QuickTurn(bus, bus.Leader());
    // The roll puts dice on the table, so the check below can show that they are cleared when
    // their owner leaves.
    bus.Member(12).table.Roll();
    bus.Deliver();
    bus.Leave(12);
    bus.Deliver();
    for (DiceBusMember* member : bus.Members()) {
        // The viewer is in this loop too: the change of turn, the cleared dice and the emptied
        // column must reach those who don't play.
        EXPECT_EQ(member->table.CurrentPlayer(), 2) << member->id;
        EXPECT_EQ(member->table.Dice(), DiceValues{}) << member->id;
        EXPECT_EQ(member->table.Card().Filled(1), 0) << member->id;
    }
    EXPECT_TRUE(bus.Member(13).table.IsOwnTurn());
    QuickTurn(bus, bus.Member(13));
    EXPECT_TRUE(bus.Leader().table.IsOwnTurn());
    // The round counts as complete with the scores of seats 0 and 2, although seat 1 left without
    // one.
    EXPECT_EQ(bus.Leader().table.RoundsCompleted(), 1);
    EXPECT_EQ(Dropped(), 0);
}

TEST_F(DiceTableTurnsTest, LastPlayerLeavingClosesTheRound)
{
    bus.Seat(kLeader, 1);
    bus.Seat(12, 2);
    bus.Deliver();
    for (int round = 0; round < kDiceRounds; ++round) {
        QuickTurn(bus, bus.Leader());
        // Member 12 skips its turn in the last round, so it is on turn with twelve cells when it
        // leaves, while the leader has thirteen.
        if (round < kDiceRounds - 1)
            QuickTurn(bus, bus.Member(12));
    }
    // Seat 1 leaves in its thirteenth turn: the game ends instead of waiting for seat 0's
    // fourteenth.
    bus.Leave(12);
    bus.Deliver();
    EXPECT_EQ(bus.Leader().table.RoundsCompleted(), kDiceRounds);
    EXPECT_FALSE(bus.Leader().table.IsOwnTurn());
    const DiceColumn& column = bus.Leader().table.Card().Column(0);
    // The totals of the finished game are entered here as well, as they are when the last score
    // ends it.
    EXPECT_EQ(column[kDiceRowRunningTotal], column[kDiceRowGameTotal]);
}

TEST_F(DiceTableTurnsTest, StateRequestWaitsForTheSeat)
{
    bus.Seat(kLeader, 1);
    // The leader doesn't learn of the join yet, so the state request arrives from a member with no
    // seat.
    bus.SetJoinsDeferred(true);
    DiceBusMember& early = bus.Seat(12, 2);
    bus.Deliver();
    // The request is kept and not refused: once TellJoined names the seat, the member gets its
    // state without asking again.
    EXPECT_FALSE(early.table.IsPlayer());
    EXPECT_EQ(bus.Leader().table.SeatState(1), kDiceSeatFree);
    bus.TellJoined(12);
    bus.Deliver();
    EXPECT_TRUE(early.table.IsPlayer());
    EXPECT_EQ(bus.Leader().table.SeatMember(1), 12);

    // A member who leaves before its seat is known is never answered.
    bus.Seat(13, 3);
    bus.Deliver();
    bus.ClearSent();
    // The request of member 13 is still waiting at this point and must go with it. Member 14 then
    // joins in the usual way, so one state is expected, and only for 14.
    bus.Leave(13);
    bus.SetJoinsDeferred(false);
    bus.Seat(14, 4);
    bus.Deliver();
    int states = 0;
    for (const DiceBusMessage& message : bus.Sent())
        if (message.Type() == gamemsg::MSG_STATE_DISPATCH) {
            ++states;
            EXPECT_EQ(message.toId, 14);
        }
    EXPECT_EQ(states, 1);
    EXPECT_EQ(bus.Leader().table.SeatState(2), kDiceSeatFree);
}

TEST_F(DiceTableTurnsTest, SavedGameRestoresCardTurnAndNumber)
{
    bus.Seat(kLeader, 1);
    bus.Seat(12, 2);
    bus.Deliver();
    QuickTurn(bus, bus.Leader());
    bus.Member(12).table.Roll();
    bus.Deliver();
    // The leader's last save was made after member 12's roll, so it holds seat 1's turn with dice
    // on the table.
    const DiceSavedGame saved = bus.Leader().saves.back();
    EXPECT_EQ(saved.currentPlayer, 1);
    EXPECT_NE(saved.dice, DiceValues{});

    struct Case
    {
        const char* what;
        int32_t rounds;
        bool yes;
    };
    for (const Case c :
         {Case{"yes", 0, true}, Case{"yes after the end", kDiceRounds, true}, Case{"no", 0, false}}) {
        DiceTableBus table;
        DiceBusMember& leader = table.Seat(kLeader, 1);
        DiceSavedGame game = saved;
        // The same card serves both kinds of restored game: 0 rounds means play goes on, and
        // kDiceRounds marks the game as finished, whatever the cells show.
        game.roundsCompleted = c.rounds;
        game.gameNumber = 3;
        // The question must be open before the member is seated, so that its request arrives while
        // the leader's card is still undecided. Until the answer comes the member stays without a
        // role.
        leader.table.BeginSavedGameQuestion();
        // A state request during the question is answered after it, with the answer's card.
        DiceBusMember& member = table.Seat(12, 2);
        table.Deliver();
        EXPECT_FALSE(member.table.IsPlayer()) << c.what;
        leader.table.EndSavedGameQuestion(c.yes ? &game : nullptr);
        table.Deliver();
        EXPECT_EQ(member.table.Card(), leader.table.Card()) << c.what;
        if (!c.yes) {
            // With no as the answer, the leader keeps its own fresh game, number 1, with its own
            // turn, and the waiting member gets that card.
            EXPECT_EQ(leader.table.GameNumber(), 1) << c.what;
            EXPECT_TRUE(leader.table.IsOwnTurn()) << c.what;
            continue;
        }
        EXPECT_EQ(leader.table.Card(), saved.card) << c.what;
        EXPECT_EQ(leader.table.GameNumber(), 3) << c.what;
        // The saved dice are not put back: the player on turn starts the turn again with its first
        // roll.
        EXPECT_EQ(leader.table.Dice(), DiceValues{}) << c.what;
        EXPECT_EQ(member.table.GameNumber(), 3) << c.what;
        if (c.rounds < kDiceRounds) {
            EXPECT_EQ(leader.table.CurrentPlayer(), 1) << c.what;
            // Member 12 may play at once: it is on turn with no cells while seat 0 has one, which
            // is in step.
            EXPECT_TRUE(member.table.IsOwnTurn()) << c.what;
        } else {
            EXPECT_FALSE(leader.table.IsOwnTurn()) << c.what;
            EXPECT_FALSE(member.table.IsOwnTurn()) << c.what;
        }
    }
}

TEST_F(DiceTableTurnsTest, IdleRemindersOnTheVirtualClock)
{
    DiceBusMember& leader = bus.Seat(kLeader, 1);
    bus.Seat(12, 2);
    bus.Deliver();
    CDiceTable& table = leader.table;
    // The second argument of OnTick stands in for the random draw, and multiples of 80 hit: 160
    // does and 81 doesn't. The clock moves only when the test moves it.
    constexpr uint32_t kHit = 160; // a multiple of 80
    EXPECT_FALSE(table.OnTick(true, kHit)) << "not idle long enough";
    bus.now += 16;
    EXPECT_FALSE(table.OnTick(true, 81)) << "the chance missed";
    EXPECT_FALSE(table.OnTick(false, kHit)) << "the picture is busy";
    std::vector<int> stages;
    for (int reminder = 0; reminder < DiceIdleReminder::kStages; ++reminder) {
        // A reminder that doesn't come is noted as -1, so the comparison after the loop shows
        // which stage failed. Each one starts the wait anew, so the same draw gives nothing until
        // the clock has moved on by 16.
        stages.push_back(table.OnTick(true, kHit).value_or(-1));
        EXPECT_FALSE(table.OnTick(true, kHit)) << "just reminded";
        bus.now += 16;
    }
    EXPECT_EQ(stages, (std::vector<int>{0, 1, 2, 3, 4}));
    // After two rolls, stage 0 gives way to stage 1 and the next is stage 2.
    table.Roll();
    table.Roll();
    bus.Deliver();
    EXPECT_FALSE(table.OnTick(true, kHit)) << "a roll is an action";
    bus.now += 16;
    // The rolls start the stages over, but two of them have been made, so the first reminder is
    // stage 1 and not 0.
    EXPECT_EQ(table.OnTick(true, kHit), 1);
    bus.now += 16;
    EXPECT_EQ(table.OnTick(true, kHit), 2);
    // Not during another's turn.
    table.ChooseCell(kDiceRowChance);
    bus.Deliver();
    // Far more than the 16 used above, so the leader's silence comes from not being on turn and
    // not from the wait.
    bus.now += 100;
    EXPECT_FALSE(table.OnTick(true, kHit));
    // Each table counts its own stages, so member 12, who hasn't rolled, begins at 0 although the
    // leader was already at 2.
    EXPECT_EQ(bus.Member(12).table.OnTick(true, kHit), 0);
}

} // namespace
