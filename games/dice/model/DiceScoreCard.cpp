/*
 * Resets score card columns and counts their filled cells; a reset puts -1 in the rows a player
 * chooses, so that a scored zero stays distinct from an empty cell.
 */
#include "games/dice/model/DiceScoreCard.h"

DiceScoreCard::DiceScoreCard()
{
    OpenTable();
}

void DiceScoreCard::OpenTable()
{
    for (int seat = 0; seat < kDicePlayerSeats; ++seat)
        ResetColumn(seat);
}

void DiceScoreCard::ResetGame()
{
    // Stops before row 15, so the running total and best game survive from one game to the next.
    for (DiceColumn& column : m_columns)
        for (int row = 0; row < kDiceRowRunningTotal; ++row)
            column[row] = IsChoosableRow(row) ? kDiceEmptyCell : 0;
}

void DiceScoreCard::ResetColumn(int seat)
{
    for (int row = 0; row < kDiceRows; ++row)
        m_columns[seat][row] = IsChoosableRow(row) ? kDiceEmptyCell : 0;
}

void DiceScoreCard::ForgetTotals(int seat)
{
    m_columns[seat][kDiceRowRunningTotal] = kDiceEmptyCell;
    m_columns[seat][kDiceRowBestGame] = kDiceEmptyCell;
}

int DiceScoreCard::Filled(int seat) const
{
    int filled = 0;
    for (int row = 0; row < kDiceRows; ++row)
        if (IsChoosableRow(row) && m_columns[seat][row] != kDiceEmptyCell)
            ++filled;
    return filled;
}
