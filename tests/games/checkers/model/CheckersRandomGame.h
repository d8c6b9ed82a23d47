#pragma once
// A seeded random game for the tests that play the checkers control from outside: the side to play
// picks a piece that has a legal turn, sometimes puts it back, and moves it along a legal turn
// (capture sequences jump by jump), one square at a time. Each action comes with the messages it
// must bring on the table, written from the message tables, and the test's board follows it.

#include "games/checkers/model/CheckersTurns.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace checkerstest {

// A message an action brings: White's request to the leader, or the leader's message to the group.
struct CheckersExpected
{
    bool whiteRequest = false;
    uint32_t type = 0;
    std::vector<int32_t> words;
    bool operator==(const CheckersExpected&) const = default;
};

struct CheckersAction
{
    CheckersSide side = CheckersSide::Black;
    // The square the player clicks.
    CheckersSquare square;
    std::vector<CheckersExpected> messages;
};

// What the games met, so that a test knows it saw sequences, crownings and each kind of end.
struct CheckersGameTally
{
    int plies = 0;
    int sequenceJumps = 0;
    int crownings = 0;
    int putDowns = 0;
    int endsByCapture = 0;
    int endsByBlock = 0;
    void Add(const CheckersGameTally& other)
    {
        plies += other.plies, sequenceJumps += other.sequenceJumps, crownings += other.crownings;
        putDowns += other.putDowns, endsByCapture += other.endsByCapture, endsByBlock += other.endsByBlock;
    }
};

inline std::vector<int32_t> CheckersRecordWords(const CheckersMove& m)
{
    return {m.seat, m.fromRow, m.fromColumn,  m.toRow,          m.toColumn,     m.piece,
            m.end,  m.kind,    m.capturedRow, m.capturedColumn, m.capturedPiece};
}

class CheckersRandomGame
{
public:
    // From the board (its options included) with `turn` to play and no piece in hand.
    CheckersRandomGame(const CCheckersRules& board, CheckersSide turn, uint32_t seed)
        : m_board(board), m_turn(turn), m_random(seed)
    {
    }

    const CCheckersRules& Board() const { return m_board; }
    CheckersSide Turn() const { return m_turn; }
    bool Over() const { return m_over; }
    const CheckersGameTally& Tally() const { return m_tally; }

    // The next action of the side to play, applied to the test's board; none when that side has
    // no legal turn (the game is then over).
    std::optional<CheckersAction> Next()
    {
        std::vector<CheckersTurn> turns = LegalCheckersTurns(m_board, m_turn);
        if (m_hand)
            std::erase_if(turns, [&](const CheckersTurn& t) {
                return t[0].fromRow != m_hand->row || t[0].fromColumn != m_hand->column;
            });
        if (turns.empty() || m_over)
            return std::nullopt;
        CheckersAction action;
        action.side = m_turn;
        const int32_t seat = int32_t(m_turn);
        const CheckersTurn& turn = turns[m_random() % turns.size()];
        if (m_hand && !m_sequence && m_random() % 8 == 0) {
            const int32_t code = AbsCode(m_board.Cell(m_hand->row, m_hand->column));
            action.square = *m_hand;
            Add(action, 2003, {seat, m_hand->row, m_hand->column, code});
            m_board.SetCell(m_hand->row, m_hand->column, code);
            m_hand.reset();
            ++m_tally.putDowns;
        } else if (!m_hand) {
            const CheckersMove& first = turn[0];
            action.square = {first.fromRow, first.fromColumn};
            Add(action, 2001, {seat, first.fromRow, first.fromColumn, first.piece});
            m_board.SetCell(first.fromRow, first.fromColumn, -first.piece);
            m_hand = action.square;
        } else {
            Move(action, turn[0]);
        }
        return action;
    }

private:
    // The leader's message to the group, after White's request when White acts.
    void Add(CheckersAction& action, uint32_t type, std::vector<int32_t> words)
    {
        if (action.messages.empty() && action.side == CheckersSide::White)
            action.messages.push_back({true, type - 1, words});
        action.messages.push_back({false, type, std::move(words)});
    }

    void Move(CheckersAction& action, CheckersMove move)
    {
        action.square = {move.toRow, move.toColumn};
        m_board.ApplyMove(move);
        if (move.end == kCheckersTurnPasses && m_board.CountPieces(OtherSide(m_turn)) == 0)
            move.end = kCheckersGameOver;
        Add(action, 2005, CheckersRecordWords(move));
        m_tally.sequenceJumps += move.end == kCheckersSequenceContinues;
        m_tally.crownings += !IsKing(move.piece) && IsKing(m_board.Cell(move.toRow, move.toColumn));
        m_sequence = move.end == kCheckersSequenceContinues;
        m_hand.reset();
        if (m_sequence)
            m_hand = CheckersSquare{move.toRow, move.toColumn};
        if (move.end == kCheckersGameOver) {
            m_over = true;
            ++m_tally.endsByCapture;
        }
        if (move.end != kCheckersTurnPasses)
            return;
        ++m_tally.plies;
        m_turn = OtherSide(m_turn);
        Add(action, 2006, {int32_t(m_turn)});
        if (!LegalCheckersTurns(m_board, m_turn).empty())
            return;
        // The blocked player loses at once: White asks the leader, who tells the group.
        if (m_turn == CheckersSide::White)
            action.messages.push_back({true, 2008, {1}});
        action.messages.push_back({false, 2007, {int32_t(m_turn)}});
        m_over = true;
        ++m_tally.endsByBlock;
    }

    CCheckersRules m_board;
    CheckersSide m_turn;
    std::mt19937 m_random;
    std::optional<CheckersSquare> m_hand;
    bool m_sequence = false;
    bool m_over = false;
    CheckersGameTally m_tally;
};

} // namespace checkerstest
