#include "games/checkers/model/CheckersBoardGeometry.h"

#include <cstdlib>

namespace {

constexpr int kTopY = 19;
constexpr int kBottomY = 281;
// The lower edge of each display row.
constexpr int kRowBoundaries[kCheckersRows] = {45, 73, 103, 134, 168, 203, 240, 281};
// The left edge of the four dark squares of each display row, left to right.
constexpr int kDarkLeft[kCheckersRows][4] = {
    {85, 152, 220, 287}, {47, 114, 184, 253}, {77, 149, 220, 291}, {38, 110, 184, 257},
    {71, 145, 221, 295}, {29, 106, 184, 260}, {64, 143, 222, 300}, {19, 102, 183, 264},
};
constexpr int kPieceWidth[kCheckersRows] = {38, 38, 40, 40, 41, 41, 45, 45};
constexpr int kPieceHeight[kCheckersRows] = {38, 38, 40, 40, 45, 45, 50, 50};
// The pieces of the first four display columns stand two pixels further left.
constexpr int kLeftHalfShift = 2;
// The piece's top lies this far above the display row's upper boundary.
constexpr int kPieceRise = 8;
// The pictures in hand follow the 16 pictures on the board.
constexpr int kInHandImages = 16;

constexpr CheckersPoint kBlackAvatar{382, 224};
constexpr CheckersPoint kWhiteAvatar{348, 23};

} // namespace

int CheckersBoardGeometry::DisplayRowAt(int y)
{
    if (y < kTopY || y > kBottomY)
        return -1;
    int row = 0;
    for (int boundary : kRowBoundaries)
        row += y >= boundary ? 1 : 0;
    return row;
}

std::optional<CheckersSquare> CheckersBoardGeometry::SquareAt(int x, int y) const
{
    const int displayRow = DisplayRowAt(y);
    if (displayRow < 0 || displayRow >= kCheckersRows)
        return std::nullopt;
    // The columns' edges converge toward the far side: t is the point's distance from the left
    // edge at its depth, scaled by the row width there.
    const int dy = 283 - y;
    const long t = 1386L * (x - 13) - 169L * dy;
    if (t < 0)
        return std::nullopt;
    const long displayColumn = 4 * t / (234234L - 169L * dy);
    if (displayColumn >= kCheckersColumns)
        return std::nullopt;
    const CheckersSquare square{DisplayRow(displayRow), DisplayColumn(int(displayColumn))};
    if (!IsDarkSquare(square.row, square.column))
        return std::nullopt;
    return square;
}

CheckersRect CheckersBoardGeometry::PieceRect(int row, int column) const
{
    const int displayRow = DisplayRow(row);
    const int displayColumn = DisplayColumn(column);
    const int left = kDarkLeft[displayRow][displayColumn / 2] - (displayColumn < 4 ? kLeftHalfShift : 0);
    const int top = (displayRow == 0 ? kTopY : kRowBoundaries[displayRow - 1]) - kPieceRise;
    return CheckersRect{left, top, left + kPieceWidth[displayRow], top + kPieceHeight[displayRow]};
}

int CheckersBoardGeometry::PieceImageIndex(int32_t code, int displayRow)
{
    const int index = 4 * (AbsCode(code) - 1) + 1 + (kCheckersRows - 1 - displayRow) / 2;
    return code < 0 ? index + kInHandImages : index;
}

CheckersPoint CheckersBoardGeometry::AvatarOffset(int hostSeat) const
{
    const bool black = hostSeat == 1;
    return black != m_whiteView ? kBlackAvatar : kWhiteAvatar;
}
