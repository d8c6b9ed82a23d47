#pragma once
// What chess and checkers share of their boards' codes: eight rows of eight squares, a piece's
// code signed by its state (a lifted piece is stored negative).

#include <cstdint>

constexpr int kEightByEightRows = 8;
constexpr int kEightByEightColumns = 8;

constexpr int32_t AbsCode(int32_t code)
{
    return code < 0 ? -code : code;
}

constexpr bool IsOnBoard(int row, int column)
{
    return row >= 0 && row < kEightByEightRows && column >= 0 && column < kEightByEightColumns;
}
