#pragma once
// The checkers board and its rules under the three options: plain moves and captures of men and
// kings, the flying king's walk, whether a side or a piece can capture or move at all, and how a
// move changes the board. Every rule query names the side it is asked for, so the leader can ask
// them from White's side to check White's actions.
//
//     CCheckersRules rules;
//     rules.SetInitialPosition();
//     if (rules.CheckMove(CheckersSide::Black, code, 2, 1, 3, 2, rules.CanAnyCapture(side)) != 0) ...

#include "games/checkers/model/CheckersCodes.h"
#include "games/checkers/model/CheckersMove.h"

#include <array>
#include <cstdint>

// What CheckMove finds; the values are the Part's results.
enum CheckersMoveKind : int32_t
{
    kCheckersIllegal = 0,
    kCheckersPlainMove = 1,
    kCheckersCapture = 2,
};

class CCheckersRules
{
public:
    void SetInitialPosition();
    void Clear() { m_board.fill(kCheckersEmpty); }

    int32_t Cell(int row, int column) const { return m_board[row * kCheckersColumns + column]; }
    void SetCell(int row, int column, int32_t code) { m_board[row * kCheckersColumns + column] = code; }
    const std::array<int32_t, kCheckersSquares>& Board() const { return m_board; }

    const CheckersOptions& Options() const { return m_options; }
    void SetOptions(const CheckersOptions& options) { m_options = options; }

    // Plain move, capture or illegal for `side`'s piece `code` (in hand or not); captureOnly
    // refuses plain moves. On a capture the jumped square goes to *captured.
    CheckersMoveKind CheckMove(CheckersSide side, int32_t code, int r1, int c1, int r2, int c2,
                               bool captureOnly, CheckersSquare* captured = nullptr) const;
    // The flying king's walk from the square after the start up to the target (not included).
    CheckersMoveKind CheckKingPath(CheckersSide side, int r1, int c1, int r2, int c2,
                                   CheckersSquare* captured = nullptr) const;
    bool CanCaptureFrom(CheckersSide side, int row, int column) const;
    bool CanAnyCapture(CheckersSide side) const;
    bool CanAnyMove(CheckersSide side) const;
    int CountPieces(CheckersSide side) const;
    // How far a piece's capture, and its plain move, may reach under the options.
    int CaptureReach(int32_t code) const
    {
        return IsKing(code) && m_options.flyingKings ? kCheckersRows - 1 : 2;
    }
    int StepReach(int32_t code) const
    {
        return IsKing(code) && m_options.flyingKings ? kCheckersRows - 1 : 1;
    }

    // The piece code after a move to `toRow`: a man reaching its far row is crowned.
    static int32_t CodeAfterMove(int32_t code, int toRow);
    // Applies a move record: the start empties, a capture empties the jumped square, a man on the
    // far row is crowned, and a move that continues a sequence leaves the piece in hand.
    void ApplyMove(const CheckersMove& move);

private:
    bool IsOwnPiece(CheckersSide side, int row, int column) const;

    std::array<int32_t, kCheckersSquares> m_board{};
    CheckersOptions m_options;
};
