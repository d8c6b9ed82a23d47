// CChessGame's feedback on the timer: the check and last-move flashes, the turn markers and the
// own marker's blink.

#include "games/chess/board/CChessGame.h"

#include "games/framework/CBoardButton.h"
#include "games/framework/CBoardWnd.h"

namespace {

// A flash toggles every fifth tick and ends shown after its fourth toggle.
constexpr int kFlashTicks = 4;
constexpr int kFlashToggles = 3;
// The own marker goes dark on blink counts 33 to 35 of every 36.
constexpr int kBlinkDark = 32;
constexpr int kBlinkCycle = 35;

} // namespace

void CChessGame::StartFlash(Flash& flash, ChessScreenSquare square, int32_t code)
{
    flash.running = true;
    flash.square = square;
    // This is the picture StepFlash and StopFlashing put back, so the square must already show its
    // final picture when a flash starts.
    flash.picture = PictureOn(square);
    flash.code = code;
    flash.ticks = 0;
    flash.toggles = 0;
}

void CChessGame::FlashCheck(int row, int column)
{
    if (IsOnBoard(row, column))
        StartFlash(m_checkFlash, ChessScreenOf(row, column, m_whiteSide), 0);
}

void CChessGame::FlashLastMove(int row, int column, int32_t code)
{
    if (IsOnBoard(row, column))
        StartFlash(m_moveFlash, ChessScreenOf(row, column, m_whiteSide), code);
}

// With five ticks per toggle, an occupied square goes empty on tick 5, returns on 10, goes empty
// on 15 and returns on 20, where the toggle count of 4 ends the flash.
void CChessGame::StepFlash(Flash& flash)
{
    if (!flash.running || ++flash.ticks <= kFlashTicks)
        return;
    flash.ticks = 0;
    ++flash.toggles;
    if (PictureOn(flash.square) != 0) {
        ShowOnScreenSquare(flash.square, 0);
    } else {
        ShowOnScreenSquare(flash.square, flash.picture);
        // The end is tested only where the picture is shown, so a flash cannot run out on an
        // emptied square.
        if (flash.toggles > kFlashToggles)
            flash.running = false;
    }
}

void CChessGame::StopFlashing()
{
    // Flashes that are not running are skipped, since their saved picture may no longer match the
    // square.
    for (Flash* flash : {&m_checkFlash, &m_moveFlash})
        if (flash->running) {
            flash->running = false;
            ShowOnScreenSquare(flash->square, flash->picture);
        }
}

void CChessGame::ShowTurn(int state)
{
    if (state > 3 || !m_ownMarker || !m_opponentMarker)
        return;
    CBoardWnd* board = Board();
    if (state == 0) {
        m_ownMarker->SetState(1);
        m_opponentMarker->SetState(0);
        m_input = true;
        TraceWhenTakingMove();
        // The mouse may already rest on the board when the turn arrives, so its position is
        // converted to client coordinates and passed on as if it had just moved.
        win::POINT cursor{};
        if (board && win::GetCursorPos(&cursor) && board->GetSafeHwnd()) {
            win::ScreenToClient(board->GetSafeHwnd(), &cursor);
            OnMouseMove(cursor.x, cursor.y);
        }
        return;
    }
    if (state == 1) {
        m_ownMarker->SetState(0);
        m_opponentMarker->SetState(1);
    } else {
        // Observer states 2 and 3 are treated alike: the own marker stands for player 0 and the
        // other for player 1. They read m_turn, so it must be set before this call.
        m_ownMarker->SetState(m_turn == 0 ? 1 : 0);
        m_opponentMarker->SetState(m_turn == 0 ? 0 : 1);
    }
    if (board)
        board->SetCursorByIndex(0);
    m_hover = false;
    m_input = false;
}

void CChessGame::OnTick()
{
    // Until the board is ready the clock is not counted either. A running clock then catches up
    // one second per tick, as TickClock advances its last tick by 1000 ms at a time.
    if (!m_boardReady)
        return;
    StepFlash(m_checkFlash);
    StepFlash(m_moveFlash);
    if (m_input && m_opponent && m_ownMarker) {
        ++m_blink;
        // Count 36 wraps to 0 and lights the marker again, so it is dark for three ticks in each
        // cycle.
        if (m_blink > kBlinkCycle) {
            m_blink = 0;
            m_ownMarker->SetState(1);
        } else if (m_blink > kBlinkDark) {
            m_ownMarker->SetState(0);
        }
    }
    TickClock();
}
