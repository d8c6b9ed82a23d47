// Seeded random games under each of the eight option combinations, played by clicks on the
// squares of the leader's and White's boards at a table of real game hosts, with a viewer
// watching: every pick, put-down and move is chosen among the legal ones (capture sequences
// included). After each click the messages the table carried are exactly those of the action,
// White's requests each relayed by the leader, and the three boards show the test's board.

#include "games/checkers/model/CheckersTurns.h"
#include "tests/games/checkers/dolk/DolkTable.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace dolktest;

constexpr uint32_t kGameId = 33004;
constexpr int kPlyCap = 500;

struct Message
{
    uint32_t senderId;
    uint32_t targetId;
    uint32_t type;
    std::vector<int32_t> words;
    bool operator==(const Message&) const = default;
};

std::string Describe(const std::vector<Message>& messages)
{
    std::string text;
    for (const Message& m : messages) {
        text += std::to_string(m.senderId) + "->" + std::to_string(m.targetId) + " " + std::to_string(m.type) + " [";
        for (int32_t w : m.words)
            text += " " + std::to_string(w);
        text += " ]\n";
    }
    return text;
}

std::vector<int32_t> RecordWords(const CheckersMove& m)
{
    return {m.seat, m.fromRow, m.fromColumn, m.toRow, m.toColumn, m.piece, m.end, m.kind,
            m.capturedRow, m.capturedColumn, m.capturedPiece};
}

// What a game showed, so that the test knows the games met sequences, crownings and both ends.
struct Seen
{
    int plies = 0;
    int sequences = 0;
    int crownings = 0;
    int putDowns = 0;
    int endsByCapture = 0;
    int endsByBlock = 0;
};

// One game: the test's board follows the game as the test makes it, one click at a time.
class RandomGame
{
public:
    RandomGame(DolkTable& table, const CheckersOptions& options, uint32_t seed) : m_table(table), m_random(seed)
    {
        m_board.SetInitialPosition();
        m_board.SetOptions(options);
    }

    // Plays to the end or the ply cap; false after the first fault, which it reports.
    bool Play(Seen& seen)
    {
        while (!m_over && seen.plies < kPlyCap)
            if (!Step(seen))
                return false;
        return true;
    }

private:
    bool Step(Seen& seen)
    {
        const int32_t seat = int32_t(m_turn);
        const uint32_t player = m_turn == CheckersSide::Black ? kLeader : kWhite;
        std::vector<CheckersTurn> turns = LegalCheckersTurns(m_board, m_turn);
        if (m_hand)
            std::erase_if(turns, [&](const CheckersTurn& t) {
                return t[0].fromRow != m_hand->row || t[0].fromColumn != m_hand->column;
            });
        if (turns.empty()) {
            ADD_FAILURE() << "no legal turn for the side to play";
            return false;
        }
        const CheckersTurn& turn = turns[m_random() % turns.size()];
        std::vector<Message> expected;
        if (m_hand && !m_sequence && m_random() % 8 == 0) {
            const int32_t code = AbsCode(m_board.Cell(m_hand->row, m_hand->column));
            expected.push_back({kLeader, kGroup, 2003, {seat, m_hand->row, m_hand->column, code}});
            m_table.Click(player, m_hand->row, m_hand->column);
            m_board.SetCell(m_hand->row, m_hand->column, code);
            m_hand.reset();
            ++seen.putDowns;
        } else if (!m_hand) {
            const CheckersMove& first = turn[0];
            expected.push_back({kLeader, kGroup, 2001, {seat, first.fromRow, first.fromColumn, first.piece}});
            m_table.Click(player, first.fromRow, first.fromColumn);
            m_board.SetCell(first.fromRow, first.fromColumn, -first.piece);
            m_hand = CheckersSquare{first.fromRow, first.fromColumn};
        } else {
            CheckersMove move = turn[0];
            m_board.ApplyMove(move);
            if (move.end == kCheckersTurnPasses && m_board.CountPieces(OtherSide(m_turn)) == 0)
                move.end = kCheckersGameOver;
            expected.push_back({kLeader, kGroup, 2005, RecordWords(move)});
            seen.sequences += move.end == kCheckersSequenceContinues;
            seen.crownings += !IsKing(move.piece) && IsKing(m_board.Cell(move.toRow, move.toColumn));
            m_sequence = move.end == kCheckersSequenceContinues;
            m_hand.reset();
            if (m_sequence)
                m_hand = CheckersSquare{move.toRow, move.toColumn};
            if (move.end == kCheckersGameOver) {
                m_over = true;
                ++seen.endsByCapture;
            }
            if (move.end == kCheckersTurnPasses) {
                ++seen.plies;
                m_turn = OtherSide(m_turn);
                expected.push_back({kLeader, kGroup, 2006, {int32_t(m_turn)}});
                if (LegalCheckersTurns(m_board, m_turn).empty()) {
                    // The blocked player loses at once: White asks the leader, who tells the group.
                    if (m_turn == CheckersSide::White)
                        expected.push_back({kWhite, kLeader, 2008, {1}});
                    expected.push_back({kLeader, kGroup, 2007, {int32_t(m_turn)}});
                    m_over = true;
                    ++seen.endsByBlock;
                }
            }
            m_table.Click(player, move.toRow, move.toColumn);
        }
        // White's actions go to the leader first, with the payload the leader relays.
        if (player == kWhite) {
            const uint32_t request = expected.front().type - 1;
            expected.insert(expected.begin(), {kWhite, kLeader, request, expected.front().words});
        }
        return Check(expected);
    }

    bool Check(const std::vector<Message>& expected)
    {
        std::vector<Message> carried;
        for (const Carried& c : m_table.TakeCarried()) {
            EXPECT_EQ(c.gameId, kGameId);
            EXPECT_EQ(c.payloadBytes, c.words.size() * 4);
            carried.push_back({c.senderId, c.targetId, c.type, c.words});
        }
        // The blocked White's request may come before the leader's turn message has reached the
        // group: the order of the two senders' messages is the table's.
        if (carried != expected && std::is_permutation(carried.begin(), carried.end(), expected.begin(), expected.end()))
            carried = expected;
        EXPECT_EQ(carried, expected) << "carried:\n" << Describe(carried) << "expected:\n" << Describe(expected);
        if (carried != expected)
            return false;
        if (m_over)
            return true; // the sparkle may show on any square from now on
        const BoardShot black = m_table.Shot(kLeader);
        const BoardShot white = m_table.Shot(kWhite);
        const BoardShot viewer = m_table.Shot(kViewer);
        EXPECT_EQ(viewer, black) << "the viewer's board and the leader's differ";
        std::string differences;
        if (const std::string d = m_shown.Check(black, false, m_board.Board()); !d.empty())
            differences += "Black's board: " + d;
        if (const std::string d = m_shown.Check(white, true, m_board.Board()); !d.empty())
            differences += "White's board: " + d;
        if (const std::string d = m_shown.Check(viewer, false, m_board.Board()); !d.empty())
            differences += "the viewer's board: " + d;
        EXPECT_EQ(differences, "");
        return viewer == black && differences.empty();
    }

    DolkTable& m_table;
    std::mt19937 m_random;
    CCheckersRules m_board;
    ShownCodes m_shown;
    CheckersSide m_turn = CheckersSide::Black;
    std::optional<CheckersSquare> m_hand;
    bool m_sequence = false;
    bool m_over = false;
};

TEST(DolkRandomGamesTest, EveryOptionCombinationThroughTheTable)
{
    Seen seen;
    for (int combination = 0; combination < 8; ++combination) {
        SCOPED_TRACE("options " + std::to_string(combination));
        const CheckersOptions options{(combination & 1) != 0, (combination & 2) != 0, (combination & 4) != 0};
        DolkTable table;
        table.SeatLeader(options.menStepBackwards, options.menCaptureBackwards, options.flyingKings);
        table.Seat(kWhite, "bob", 2);
        table.Seat(kViewer, "cid", 3);
        table.VisualEffectsOff();
        table.TakeCarried();
        Seen game;
        ASSERT_TRUE(RandomGame(table, options, 7 + combination).Play(game));
        seen.plies += game.plies;
        seen.sequences += game.sequences;
        seen.crownings += game.crownings;
        seen.putDowns += game.putDowns;
        seen.endsByCapture += game.endsByCapture;
        seen.endsByBlock += game.endsByBlock;
    }
    // The games met what the table must carry.
    EXPECT_GT(seen.sequences, 0);
    EXPECT_GT(seen.crownings, 0);
    EXPECT_GT(seen.putDowns, 0);
    EXPECT_GT(seen.endsByCapture + seen.endsByBlock, 0);
    std::printf("plies %d, sequence jumps %d, crownings %d, put-downs %d, ends by capture %d, by a block %d\n",
                seen.plies, seen.sequences, seen.crownings, seen.putDowns, seen.endsByCapture, seen.endsByBlock);
}

} // namespace
