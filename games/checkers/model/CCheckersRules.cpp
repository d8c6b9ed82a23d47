/*
 * Holds the board and judges moves on it under the current options. CheckMove decides on a single
 * move and hands a flying king's path to CheckKingPath. The queries about what a piece or side can
 * do try nearby or reachable diagonal squares through CheckMove, so they follow the same rules.
 * ApplyMove changes the board without testing legality, so its caller must pass a record that has
 * been checked.
 */
#include "games/checkers/model/CCheckersRules.h"

#include <cstdlib>

namespace {

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// Odd codes are White's and even ones Black's, with the sign of a piece in hand ignored.
CheckersSide SideOfCode(int32_t code)
{
    return AbsCode(code) % 2 == 1 ? CheckersSide::White : CheckersSide::Black;
}

} // namespace

// Black fills the dark squares of rows 0 to 2 and White those from row 5 on, leaving rows 3 and 4
// empty. The options are kept.
void CCheckersRules::SetInitialPosition()
{
    Clear();
    for (int row = 0; row < kCheckersRows; ++row)
        for (int column = 0; column < kCheckersColumns; ++column) {
            if (!IsDarkSquare(row, column))
                continue;
            if (row <= 2)
                SetCell(row, column, kCheckersBlackMan);
            else if (row >= 5)
                SetCell(row, column, kCheckersWhiteMan);
        }
}

bool CCheckersRules::IsOwnPiece(CheckersSide side, int row, int column) const
{
    return IsCodeOfSide(side, Cell(row, column));
}

CheckersMoveKind CCheckersRules::CheckMove(CheckersSide side, int32_t code, int r1, int c1, int r2, int c2,
                                           bool captureOnly, CheckersSquare* captured) const
{
    // The code is passed in and not read from the start square, so a piece in hand can be tested
    // as well.
    if (!IsPieceCode(AbsCode(code)) || !IsCodeOfSide(side, code) || !IsDarkSquare(r1, c1) ||
        !IsDarkSquare(r2, c2) || Cell(r2, c2) != kCheckersEmpty)
        return kCheckersIllegal;
    const int dr = r2 - r1;
    const int dc = c2 - c1;
    const int distance = std::abs(dr);
    // Only true diagonals pass: 2,1 to 4,3 gives 2 and 2, while 2,1 to 4,1 gives 2 and 0 and is
    // refused.
    if (distance == 0 || distance != std::abs(dc))
        return kCheckersIllegal;

    if (IsKing(code) && m_options.flyingKings) {
        const CheckersMoveKind kind = CheckKingPath(side, r1, c1, r2, c2, captured);
        // A flying king's path may turn out plain at any distance, so the compulsory capture is
        // enforced on the result.
        return kind == kCheckersPlainMove && captureOnly ? kCheckersIllegal : kind;
    }
    const bool forward = Sign(dr) == ForwardStep(side);
    if (distance == 1) {
        const bool allowed = IsKing(code) || forward || m_options.menStepBackwards;
        return allowed && !captureOnly ? kCheckersPlainMove : kCheckersIllegal;
    }
    // Without flying kings nothing reaches beyond two squares, and two squares are legal only as a
    // jump.
    if (distance != 2 || !(IsKing(code) || forward || m_options.menCaptureBackwards))
        return kCheckersIllegal;
    // Halving keeps the direction: from 5,2 to 3,4 the steps are -2 and 2, so the jumped square is
    // 4,3.
    const int middleRow = r1 + dr / 2;
    const int middleColumn = c1 + dc / 2;
    if (!IsCodeOfSide(OtherSide(side), Cell(middleRow, middleColumn)))
        return kCheckersIllegal;
    if (captured)
        *captured = CheckersSquare{middleRow, middleColumn};
    return kCheckersCapture;
}

// Expects a true diagonal with an empty target, as CheckMove ensures. The loop stops on the row
// alone, so unequal distances would end on the wrong column.
CheckersMoveKind CCheckersRules::CheckKingPath(CheckersSide side, int r1, int c1, int r2, int c2,
                                               CheckersSquare* captured) const
{
    const int dr = Sign(r2 - r1);
    const int dc = Sign(c2 - c1);
    int opponents = 0;
    CheckersSquare last;
    for (int row = r1 + dr, column = c1 + dc; row != r2; row += dr, column += dc) {
        const int32_t cell = Cell(row, column);
        if (cell == kCheckersEmpty)
            continue;
        if (IsCodeOfSide(side, cell))
            return kCheckersIllegal;
        // One opponent anywhere on the way is a capture, two are not. From 7,0 to 3,4 with an
        // opponent on 5,2 the king captures it, but a second one on 4,3 makes the move illegal.
        ++opponents;
        last = CheckersSquare{row, column};
    }
    if (opponents == 0)
        return kCheckersPlainMove;
    if (opponents > 1)
        return kCheckersIllegal;
    if (captured)
        *captured = last;
    return kCheckersCapture;
}

bool CCheckersRules::CanCaptureFrom(CheckersSide side, int row, int column) const
{
    if (!IsDarkSquare(row, column) || !IsOwnPiece(side, row, column))
        return false;
    const int32_t code = Cell(row, column);
    // The search starts at distance 2, the shortest jump, and goes as far as the piece may reach
    // under the options.
    return AnyDiagonalSquare(row, column, 2, CaptureReach(code), [&](int toRow, int toColumn) {
        return CheckMove(side, code, row, column, toRow, toColumn, true) == kCheckersCapture;
    });
}

bool CCheckersRules::CanAnyCapture(CheckersSide side) const
{
    for (int row = 0; row < kCheckersRows; ++row)
        for (int column = 0; column < kCheckersColumns; ++column)
            if (CanCaptureFrom(side, row, column))
                return true;
    return false;
}

bool CCheckersRules::CanAnyMove(CheckersSide side) const
{
    for (int row = 0; row < kCheckersRows; ++row)
        for (int column = 0; column < kCheckersColumns; ++column) {
            if (!IsDarkSquare(row, column) || !IsOwnPiece(side, row, column))
                continue;
            // A flying king that can go farther can go one square, or capture over the
            // neighbouring piece onto the square after it.
            const int32_t code = Cell(row, column);
            if (AnyDiagonalSquare(row, column, 1, 2, [&](int toRow, int toColumn) {
                    // Plain moves are allowed here even when a capture is compulsory, since either
                    // kind shows that the side is not blocked.
                    return CheckMove(side, code, row, column, toRow, toColumn, false) != kCheckersIllegal;
                }))
                return true;
        }
    return false;
}

int CCheckersRules::CountPieces(CheckersSide side) const
{
    int count = 0;
    for (int32_t cell : m_board)
        count += IsCodeOfSide(side, cell) ? 1 : 0;
    return count;
}

// Returns a positive code even for a piece in hand, and a king keeps its code on every row.
int32_t CCheckersRules::CodeAfterMove(int32_t code, int toRow)
{
    const int32_t piece = AbsCode(code);
    if (!IsKing(piece) && toRow == CrowningRow(SideOfCode(piece)))
        return CrownedCode(piece);
    return piece;
}

void CCheckersRules::ApplyMove(const CheckersMove& move)
{
    SetCell(move.fromRow, move.fromColumn, kCheckersEmpty);
    if (move.kind == kCheckersCapture)
        SetCell(move.capturedRow, move.capturedColumn, kCheckersEmpty);
    // The piece comes from the record because its own square has just been emptied.
    const int32_t code = CodeAfterMove(move.piece, move.toRow);
    // During a sequence the piece lands negated, matching the hand that CCheckersPlay::ApplyMove
    // keeps for the next jump.
    SetCell(move.toRow, move.toColumn, move.end == kCheckersSequenceContinues ? -code : code);
}
