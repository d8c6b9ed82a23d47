/*
 * Plays dice games between several members in one process and checks the messages, cards and
 * totals that come out. Each test seats its members on the bus, leader first, then acts through a
 * member's table as clicks would or posts raw bytes in a member's name, and Deliver empties the
 * queue so that the results reach everybody. Requests go to the leader, which checks them and
 * relays the accepted ones to the group, so what the other members hold is compared with the
 * leader's card. The bus keeps one shared list of sent messages; ClearSent starts a fresh count
 * where a test needs one.
 */
#include "DiceTableFixture.h"
#include "DiceWords.h"

#include "games/dice/model/DiceRecords.h"
#include "games/framework/GameMessages.h"
#include "testing/dice/DiceWire.h"

namespace {

// Adds a standard seating and a filter over the sent messages to the fixture's turn helpers.
class DiceTableGameTest : public DiceTableFixture
{
protected:
    // The leader, players at seats 1 and 2, and a viewer.
    void SeatFour()
    {
        // The leader has to be seated first, because the bus makes the first member the leader.
        // Host seats count from 1 and table seats from 0, so host seat 3 is table seat 2 and the
        // viewer's host seat 5 is table seat 4. The different seeds give each member its own dice.
        bus.Seat(kLeader, 1, 101);
        bus.Seat(12, 2, 102);
        bus.Seat(13, 3, 103);
        bus.Seat(15, 5, 105);
        bus.Deliver();
    }
    std::vector<DiceBusMessage> SentOfType(uint32_t type) const
    {
        // The matches are copied, so the result stays usable after ClearSent. A message to the
        // group counts once here, however many members receive it.
        std::vector<DiceBusMessage> found;
        for (const DiceBusMessage& message : bus.Sent())
            if (message.Type() == type)
                found.push_back(message);
        return found;
    }
};

TEST_F(DiceTableGameTest, WholeGameKeepsEveryCardEqual)
{
    SeatFour();
    // The check runs when Deliver has emptied the queue, so cards are compared at rest and not
    // between a request and its relay, when they may rightly differ.
    bus.SetCheck([this] { ExpectCardsEqual("after a delivery"); });
    EXPECT_TRUE(bus.Member(12).table.IsPlayer());
    EXPECT_TRUE(bus.Member(13).table.IsPlayer());
    EXPECT_FALSE(bus.Member(15).table.IsPlayer());
    EXPECT_EQ(bus.Member(15).table.OwnSeat(), 4);

    // The leader's own roll goes to itself as 2000 and back to everybody as 2001, shown once.
    bus.ClearSent();
    bus.Leader().table.Roll();
    // Read before Deliver: the roller's table holds its new dice at once, and the request carries
    // these same values. The relay must then leave them as they are.
    const DiceValues rolled = bus.Leader().table.Dice();
    bus.Deliver();
    ASSERT_GE(bus.Sent().size(), 2u);
    // Three little-endian words: the game id, the type 2000 (D0 07) and seat 0. The five dice
    // words follow, which makes 32 bytes with the 8-byte header.
    std::vector<uint8_t> expected = Hex("EA800000 D0070000 00000000");
    const std::vector<uint8_t> dice = WriteWords(rolled);
    expected.insert(expected.end(), dice.begin(), dice.end());
    EXPECT_EQ(bus.Sent()[0].bytes, expected);
    EXPECT_EQ(bus.Sent()[0].toId, kLeader);
    EXPECT_EQ(bus.Sent()[1].Type(), MSG_ROLL);
    EXPECT_EQ(bus.Sent()[1].toId, DiceTableBus::kGroupId);
    for (DiceBusMember* member : bus.Members()) {
        EXPECT_EQ(member->rollsShown, 1) << member->id;
        EXPECT_EQ(member->table.Dice(), rolled) << member->id;
    }
    ASSERT_TRUE(bus.Leader().table.ChooseCell(kDiceRowChance));
    bus.Deliver();
    // The reports name host seats, so member 12 at table seat 1 is "joined 2 12". The viewer at
    // host seat 5 gives no such line.
    EXPECT_EQ(bus.Leader().service, (std::vector<std::string>{"joined 2 12", "joined 3 13", "started"}));

    // A hold from seat 2 is shown once at seat 2 and once everywhere else.
    ASSERT_TRUE(bus.Member(12).table.IsOwnTurn());
    // The seed matters. The viewer's holdsShown below counts from the start of the test, so member
    // 12's random turn must pass without a hold for that count to be 1.
    std::mt19937 choice(7);
    PlayTurn(bus.Member(12), choice);
    DiceBusMember& seat2 = bus.Member(13);
    ASSERT_TRUE(seat2.table.IsOwnTurn());
    seat2.table.Roll();
    bus.Deliver();
    seat2.table.ToggleHold(3);
    bus.Deliver();
    // A held die is stored as its negated face. DiceFace gives the face without the sign, so a
    // held 4 must read -4 at each member, the one who clicked included.
    for (DiceBusMember* member : bus.Members())
        EXPECT_EQ(member->table.Dice()[3], -DiceFace(seat2.table.Dice()[3])) << member->id;
    EXPECT_EQ(seat2.holdsShown, 1);
    EXPECT_EQ(bus.Member(15).holdsShown, 1);
    ASSERT_TRUE(seat2.table.ChooseCell(EmptyRows(seat2).front()));
    bus.Deliver();

    const int turns = PlayUntilOver(choice);
    // Seats 0, 1 and 2 have each played one turn by now. With thirteen rounds, 3 * 13 - 3 = 36
    // turns are left.
    EXPECT_EQ(turns, 3 * kDiceRounds - 3);
    EXPECT_EQ(bus.Leader().table.RoundsCompleted(), kDiceRounds);
    EXPECT_EQ(Dropped(), 0);
    ASSERT_EQ(SentOfType(MSG_GAME_OVER).size(), 1u);

    // Totals and bests of the first game are each seat's own sum; the cheering goes only to the
    // best player.
    int32_t best = 0;
    // The best is worked out with the fixture's own sum, so a mistake in the table's totals can't
    // hide itself in the comparison below.
    for (int seat = 0; seat < 3; ++seat)
        best = std::max(best, ColumnTotal(bus.Leader().table.Card().Column(seat)));
    // This loop also covers seat 3, which nobody took: it has no chosen cell, ColumnTotal gives 0,
    // and its three total rows must be 0 too. After one game the running total and the best can
    // only equal the game total.
    for (int seat = 0; seat < kDicePlayerSeats; ++seat) {
        const DiceColumn& column = bus.Leader().table.Card().Column(seat);
        EXPECT_EQ(column[kDiceRowGameTotal], ColumnTotal(column)) << seat;
        EXPECT_EQ(column[kDiceRowRunningTotal], column[kDiceRowGameTotal]) << seat;
        EXPECT_EQ(column[kDiceRowBestGame], column[kDiceRowGameTotal]) << seat;
    }
    for (DiceBusMember* member : bus.Members()) {
        EXPECT_FALSE(member->table.IsOwnTurn()) << member->id;
        const int32_t seat = member->table.OwnSeat();
        // The seat is tested first because the viewer's seat 4 has no column to read. Players who
        // tie for the best total are all expected to be cheered.
        const bool top = seat < 3 && bus.Leader().table.Card().Column(seat)[kDiceRowGameTotal] == best;
        EXPECT_EQ(member->newBests, top ? 1 : 0) << member->id;
    }
    const DiceColumn& c0 = bus.Leader().table.Card().Column(0);
    const DiceColumn& c1 = bus.Leader().table.Card().Column(1);
    const DiceColumn& c2 = bus.Leader().table.Card().Column(2);
    // The seat without a player is reported as -1, which keeps it apart from a player who scored
    // 0.
    EXPECT_EQ(bus.Leader().service.back(), "result " + std::to_string(c0[kDiceRowGameTotal]) + " " +
                                               std::to_string(c1[kDiceRowGameTotal]) + " " +
                                               std::to_string(c2[kDiceRowGameTotal]) + " -1");
    // The leader saved after every roll, score and the end.
    ASSERT_FALSE(bus.Leader().saves.empty());
    EXPECT_EQ(bus.Leader().saves.back().card, bus.Leader().table.Card());
    EXPECT_EQ(bus.Leader().saves.back().roundsCompleted, kDiceRounds);

    // A second game: the running totals add up, the best stays the greater.
    const std::array<int32_t, 3> firstTotals{c0[kDiceRowGameTotal], c1[kDiceRowGameTotal],
                                             c2[kDiceRowGameTotal]};
    // The first totals are held as plain numbers by now, so the sums below don't depend on what
    // c0, c1 and c2 show once the card is played anew.
    bus.Leader().table.RequestNewGame();
    bus.Deliver();
    EXPECT_EQ(bus.Leader().table.GameNumber(), 2);
    PlayUntilOver(choice);
    for (int seat = 0; seat < 3; ++seat) {
        const DiceColumn& column = bus.Leader().table.Card().Column(seat);
        // With 200 in the first game and 180 in the second, the running total is 380 and the best
        // stays 200.
        EXPECT_EQ(column[kDiceRowRunningTotal], firstTotals[seat] + column[kDiceRowGameTotal]) << seat;
        EXPECT_EQ(column[kDiceRowBestGame], std::max(firstTotals[seat], column[kDiceRowGameTotal])) << seat;
    }
    EXPECT_EQ(Dropped(), 0);
}

// Random holds and choices, bonuses included: the leader relays every request of the others.
class DiceTableRandomGameTest : public DiceTableFixture, public ::testing::WithParamInterface<uint32_t>
{
};

TEST_P(DiceTableRandomGameTest, LeaderDropsNoRequest)
{
    // The seed fixes the dice, the choices and the number of players, so a failing case can be
    // repeated by its parameter. Seed 7 gives 7 % 4 = 3 players beside the leader, with ids 20 to
    // 22 at host seats 2 to 4; seed 4 leaves the leader to play alone with the viewer watching.
    const uint32_t seed = GetParam();
    bus.Seat(kLeader, 1, seed * 10 + 1);
    const int players = int(seed % 4);
    for (int p = 0; p < players; ++p)
        bus.Seat(20 + p, 2 + p, seed * 10 + 2 + p);
    bus.Seat(30, 6, seed);
    bus.Deliver();
    bus.SetCheck([this] { ExpectCardsEqual("after a delivery"); });
    std::mt19937 choice(seed);
    // Three players and the leader make 4 * 13 = 52 turns. PlayUntilOver gives up only at 56, so a
    // game that runs on shows as a wrong count here instead of a hang.
    EXPECT_EQ(PlayUntilOver(choice), (players + 1) * kDiceRounds);
    EXPECT_EQ(Dropped(), 0);
    int gameOvers = 0;
    // Nothing has been cleared, so this goes through all messages since the seating.
    for (const DiceBusMessage& message : bus.Sent())
        gameOvers += message.Type() == MSG_GAME_OVER;
    EXPECT_EQ(gameOvers, 1);
    for (int seat = 0; seat <= players; ++seat) {
        const DiceColumn& column = bus.Leader().table.Card().Column(seat);
        EXPECT_EQ(column[kDiceRowGameTotal], ColumnTotal(column)) << seat;
    }
}

// The end of the range is left out: the seeds are 1 to 40, ten for each number of players.
INSTANTIATE_TEST_SUITE_P(Seeds, DiceTableRandomGameTest, ::testing::Range(1u, 41u));

// Another player's control scores five of a kind, a later one elsewhere and the upper bonus:
// the leader relays each column as the player counted it, the rules' table counted apart.
TEST_F(DiceTableGameTest, TheLeaderRelaysScoresWithEveryBonus)
{
    bus.Seat(kLeader, 1, 3);
    bus.Seat(12, 2, 4);
    bus.Seat(15, 5, 5);
    bus.Deliver();
    bus.SetCheck([this] { ExpectCardsEqual("after a delivery"); });
    struct Turn
    {
        dicewire::Faces faces;
        int row;
        // What the column must show after this turn, not what the turn adds. The upper total
        // includes the 35 once it is earned.
        int32_t rowValue, upperTotal, fiveOfAKind, gameTotal;
    };
    // Only upper rows and row 13 are used, so the game total is always the upper total plus row
    // 13. After the fourth turn the upper rows give 30 + 20 + 16 = 66, with the bonus 101, and 101
    // + 150 = 251.
    const Turn turns[] = {
        {{6, 6, 6, 6, 6}, 13, 50, 0, 50, 50},
        {{6, 6, 6, 6, 6}, 5, 30, 30, 150, 180}, // 100 more in row 13 and the total
        {{5, 5, 5, 5, 1}, 4, 20, 50, 150, 200},
        {{4, 4, 4, 4, 2}, 3, 16, 101, 150, 251}, // the upper rows reach 66: 35 more once
        {{3, 3, 1, 1, 1}, 0, 3, 104, 150, 254},  // and never again
        {{2, 2, 2, 2, 2}, 1, 10, 114, 250, 364}, // the 100 goes to rows 13 and 14 only
    };
    // Lives across the turns because a score message carries the whole column, with the cells of
    // earlier turns in it.
    dicewire::Column counted;
    std::mt19937 choice(5);
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.row);
        // The leader's own turn, by its clicks.
        ASSERT_TRUE(bus.Leader().table.IsOwnTurn());
        bus.Leader().table.Roll();
        bus.Deliver();
        ASSERT_TRUE(bus.Leader().table.ChooseCell(EmptyRows(bus.Leader()).front()));
        bus.Deliver();
        // Seat 1 must have the turn before its messages are posted, or the leader would drop them.
        ASSERT_EQ(bus.Leader().table.CurrentPlayer(), 1);

        // Seat 1's control sends its roll and its column as it counts them.
        std::vector<int32_t> roll{1};
        roll.insert(roll.end(), turn.faces.begin(), turn.faces.end());
        counted.Choose(turn.row, turn.faces);
        std::vector<int32_t> score{1};
        score.insert(score.end(), counted.cells.begin(), counted.cells.end());
        // The roll is delivered before the score, since the leader checks a score against the dice
        // it has relayed. Posting the bytes in member 12's name lets the test pick the faces,
        // which its seeded generator would not.
        for (const auto& [type, words] : {std::pair{2000, roll}, std::pair{2002, score}}) {
            const std::string bytes = dicewire::Message(type, words);
            bus.Post({12, kLeader, std::vector<uint8_t>(bytes.begin(), bytes.end())});
            bus.Deliver();
        }
        // Read at the viewer, whose card changes only through what the leader relays.
        const DiceColumn& relayed = bus.Member(15).table.Card().Column(1);
        EXPECT_EQ(relayed[size_t(turn.row)], turn.rowValue);
        EXPECT_EQ(relayed[kDiceRowUpperTotal], turn.upperTotal);
        EXPECT_EQ(relayed[kDiceRowFiveOfAKind], turn.fiveOfAKind);
        EXPECT_EQ(relayed[kDiceRowGameTotal], turn.gameTotal);
    }
    EXPECT_EQ(Dropped(), 0);
}

TEST_F(DiceTableGameTest, HostileMessagesChangeNothing)
{
    // Brings the table to seat 1's turn after one roll, so that a request from member 12 can fail
    // only for the reason its case names.
    SeatFour();
    bus.Leader().table.Roll();
    bus.Deliver();
    bus.Leader().table.ChooseCell(kDiceRowChance);
    bus.Deliver();
    bus.Member(12).table.Roll();
    bus.Deliver();
    ASSERT_EQ(bus.Leader().table.CurrentPlayer(), 1);
    const DiceValues relayed = bus.Member(12).table.Dice();

    DiceColumn column = bus.Member(12).table.Card().Column(1);
    // Each call changes its own copy of seat 1's column, so one case can't leak into the next.
    auto scoreOf = [&](std::function<void(DiceColumn&)> change) {
        DiceColumn changed = column;
        change(changed);
        return WriteScoreRequest({1, changed});
    };
    const int32_t face0 = DiceFace(relayed[0]);
    const int32_t chance = RuleValue(kDiceRowChance, relayed);
    // Both cells have the right value for the dice and the totals agree with them; the second
    // filled cell is all that is wrong.
    std::vector<uint8_t> twoCells = scoreOf([&](DiceColumn& c) {
        c[kDiceRowChance] = chance;
        c[kDiceRowOnes] = RuleValue(kDiceRowOnes, relayed);
        c[kDiceRowGameTotal] = chance + c[kDiceRowOnes];
        c[kDiceRowUpperTotal] = c[kDiceRowOnes];
    });
    struct Case
    {
        const char* what;
        int32_t sender;
        int32_t to;
        uint32_t type;
        // Without the 8-byte header, which the loop below puts in front.
        std::vector<uint8_t> payload;
    };
    const int32_t group = DiceTableBus::kGroupId;
    // Each case differs from an acceptable message in what its text names. A roll is six words, 24
    // bytes, so 23 is one byte short. For the hold of another face, face0 % 6 + 1 turns 3 into 4
    // and 6 into 1: still a valid face, but never the die's own. The relayed types are the
    // leader's to send, so they must fail on their sender even when well formed.
    const Case cases[] = {
        {"roll for another seat", 12, kLeader, MSG_ROLL_REQUEST, Words({2, 1, 2, 3, 4, 5})},
        {"roll out of turn", 13, kLeader, MSG_ROLL_REQUEST, Words({2, 1, 2, 3, 4, 5})},
        {"roll for the current seat by another member", 13, kLeader, MSG_ROLL_REQUEST,
         Words({1, 1, 2, 3, 4, 5})},
        {"roll from the viewer", 15, kLeader, MSG_ROLL_REQUEST, Words({1, 6, 6, 6, 6, 6})},
        {"roll for seat 4", 12, kLeader, MSG_ROLL_REQUEST, Words({4, 1, 2, 3, 4, 5})},
        {"roll value 7", 12, kLeader, MSG_ROLL_REQUEST, Words({1, 7, 2, 3, 4, 5})},
        {"short roll", 12, kLeader, MSG_ROLL_REQUEST, std::vector<uint8_t>(23, 1)},
        {"hold for another seat", 13, kLeader, MSG_HOLD_REQUEST, Words({1, 0, -face0})},
        {"hold die 5", 12, kLeader, MSG_HOLD_REQUEST, Words({1, 5, -face0})},
        {"hold value 7", 12, kLeader, MSG_HOLD_REQUEST, Words({1, 0, 7})},
        {"hold of another face", 12, kLeader, MSG_HOLD_REQUEST, Words({1, 0, -(face0 % 6 + 1)})},
        {"short hold", 12, kLeader, MSG_HOLD_REQUEST, Words({1, 0})},
        {"score of two cells", 12, kLeader, MSG_SCORE_REQUEST, twoCells},
        {"score with another value", 12, kLeader, MSG_SCORE_REQUEST, scoreOf([&](DiceColumn& c) {
             // Cell and total agree with each other, so only the comparison with the dice can
             // refuse this.
             c[kDiceRowChance] = chance + 1;
             c[kDiceRowGameTotal] = chance + 1;
         })},
        {"score touching rows 15 and 16", 12, kLeader, MSG_SCORE_REQUEST, scoreOf([&](DiceColumn& c) {
             // The score itself is right; only the running total and the best game, which a player
             // may not set, are altered.
             c[kDiceRowChance] = chance;
             c[kDiceRowGameTotal] = chance;
             c[kDiceRowRunningTotal] = 500;
             c[kDiceRowBestGame] = 500;
         })},
        {"score from the viewer", 15, kLeader, MSG_SCORE_REQUEST, scoreOf([&](DiceColumn& c) {
             // A correct score for seat 1, refused because of who sends it.
             c[kDiceRowChance] = chance;
             c[kDiceRowGameTotal] = chance;
         })},
        {"short score", 12, kLeader, MSG_SCORE_REQUEST, std::vector<uint8_t>(71, 0)},
        {"relayed roll from a player", 12, group, MSG_ROLL, Words({2, 6, 6, 6, 6, 6})},
        {"relayed score from a player", 12, group, MSG_SCORE, WriteScore({1, column, 2})},
        {"relayed hold from a player", 12, group, MSG_HOLD, Words({1, 0, -face0})},
        {"game over from a player", 12, group, MSG_GAME_OVER, std::vector<uint8_t>(32, 9)},
        {"seat waiting from a player", 12, group, MSG_SEAT_WAITING, Words({2})},
        {"seat left from a player", 12, group, MSG_SEAT_LEFT, Words({1, 2})},
        {"you play from a player", 12, 15, MSG_YOU_PLAY, {}},
        {"new game request from the viewer", 15, kLeader, gamemsg::MSG_NEW_GAME_REQUEST, {}},
    };
    // Takes each member's state as bytes, with its role and its counts of shown rolls, holds and
    // waiting strips, so that a message that only disturbs the display is noticed too.
    auto picture = [this] {
        std::vector<std::vector<uint8_t>> all;
        for (DiceBusMember* member : bus.Members()) {
            all.push_back(WriteSavedGame(member->table.Snapshot()));
            all.push_back({uint8_t(member->table.IsPlayer()), uint8_t(member->rollsShown),
                           uint8_t(member->holdsShown), uint8_t(member->waitingStrips.size())});
        }
        return all;
    };
    // Taken once, so each case is held against the same starting point and a small change can't
    // pass into the next comparison.
    const auto before = picture();
    for (const Case& c : cases) {
        const size_t sent = bus.Sent().size();
        DiceBusMessage message{c.sender, c.to, Words({int32_t(kDiceGameId), int32_t(c.type)})};
        message.bytes.insert(message.bytes.end(), c.payload.begin(), c.payload.end());
        bus.Post(message);
        bus.Deliver();
        // The one more is the posted message itself: the leader neither relays nor answers it.
        EXPECT_EQ(bus.Sent().size(), sent + 1) << c.what;
        EXPECT_EQ(picture(), before) << c.what;
    }
    // The player's own correct requests still pass.
    bus.Member(12).table.ToggleHold(0);
    bus.Deliver();
    EXPECT_EQ(bus.Member(13).table.Dice()[0], -face0);
    bus.Member(12).table.ChooseCell(kDiceRowChance);
    bus.Deliver();
    EXPECT_EQ(bus.Leader().table.Card().Column(1)[kDiceRowChance], chance);
    EXPECT_EQ(bus.Leader().table.CurrentPlayer(), 2);
}

TEST_F(DiceTableGameTest, StateRequestAndVersionCheck)
{
    bus.Seat(kLeader, 1);
    bus.ClearSent();
    bus.Seat(12, 2);
    // The member asks with its version word; the leader answers with the whole state.
    ASSERT_EQ(bus.Sent().size(), 1u);
    // The type word F1 03 is 1009 and the last word is the version, 1. The request is in the list
    // before any delivery because seating the member sends it.
    EXPECT_EQ(bus.Sent()[0].bytes, Hex("EA800000 F1030000 01000000"));
    bus.Deliver();
    const auto states = SentOfType(gamemsg::MSG_STATE_DISPATCH);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].bytes.size(), 8 + kDiceStateSize);
    EXPECT_EQ(states[0].toId, 12);
    EXPECT_TRUE(bus.Leader().notices.empty());
    EXPECT_FALSE(bus.Member(12).table.FollowsOlderLeader());

    // An older member's 8-byte request brings the notice and still its state.
    bus.Seat(13, 3);
    bus.Deliver();
    bus.ClearSent();
    // Only the header, with no version word: that is how the leader tells an older member.
    bus.Post({13, kLeader, Hex("EA800000 F1030000")});
    bus.Deliver();
    EXPECT_EQ(bus.Leader().notices,
              (std::vector<std::string>{
                  "member13 has an older version of Vezuvarori which is not compatible with this version"}));
    EXPECT_EQ(SentOfType(gamemsg::MSG_STATE_DISPATCH).size(), 1u);

    // A 320-byte state from an older leader is applied and remembered.
    DiceTableState state;
    state.role = kDiceRolePlayer;
    state.gameNumber = 5;
    state.currentPlayer = 1;
    // Member 12 sits at table seat 1, which is also the current player here, so IsOwnTurn below
    // shows that the turn was taken over too.
    state.seatStates = {3, 3, 1, 1};
    state.card.Column(0)[kDiceRowChance] = 17;
    std::vector<uint8_t> older = Hex("EA800000 F2030000");
    const std::vector<uint8_t> body = WriteTableState(state);
    // The older form is the beginning of the present one, so cutting the written state at the
    // older size is enough to make it.
    older.insert(older.end(), body.begin(), body.begin() + kDiceOlderStateSize);
    bus.Post({kLeader, 12, older});
    bus.Deliver();
    EXPECT_TRUE(bus.Member(12).table.FollowsOlderLeader());
    EXPECT_EQ(bus.Member(12).table.GameNumber(), 5);
    EXPECT_EQ(bus.Member(12).table.Card().Column(0)[kDiceRowChance], 17);
    EXPECT_TRUE(bus.Member(12).table.IsOwnTurn());
}

TEST_F(DiceTableGameTest, UnknownGameMessageShowsTheNotice)
{
    bus.Seat(kLeader, 1);
    // Type DA 07 is 2010. It comes from the leader, so the sender is no ground for refusing it and
    // only the type is unknown.
    bus.Post({kLeader, DiceTableBus::kGroupId, Hex("EA800000 DA070000")});
    bus.Deliver();
    EXPECT_EQ(bus.Leader().notices, (std::vector<std::string>{"Invalid game message !"}));
}

} // namespace
