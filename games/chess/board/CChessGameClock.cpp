// CChessGame: the clock. The leader sets it and starts it with the first lifted piece; each member
// counts the seconds of the player to move on the injectable monotonic clock, and takes the
// leader's clock state with every move. A player whose time runs out loses at each member.

#include "games/chess/board/CChessClockDlg.h"
#include "games/chess/board/CChessGame.h"
#include "games/chess/model/ChessMessages.h"
#include "games/chess/model/ChessSounds.h"

#include "games/framework/CBoardWnd.h"
#include "platform/base/Clock.h"

#include <array>
#include <cstdio>

using namespace chessmsg;

namespace {

constexpr int32_t kPeriodBonusSeconds = 3600;

std::string FormatTime(int32_t seconds)
{
    if (seconds < 1)
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%01d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string FormatCount(int32_t count)
{
    char text[32];
    std::snprintf(text, sizeof text, count > 99 ? "%3d" : "%02d", count);
    return text;
}

} // namespace

int32_t CChessGame::PresetCode(int32_t minutes, int32_t movesPerPeriod)
{
    if (movesPerPeriod == 40)
        return -2;
    if (movesPerPeriod == 30)
        return -1;
    return minutes;
}

void CChessGame::OnClock()
{
    OpenClockDialog(m_leader && !m_inProgress);
}

void CChessGame::OpenClockDialog(bool editable)
{
    if (Board())
        m_dialogs.Open(
            new CChessClockDlg(Board(), PresetCode(m_clock.minutes, m_clock.movesPerPeriod), editable),
            *this);
}

void CChessGame::ChooseClock(int32_t presetCode)
{
    if (!m_leader || !Group())
        return;
    if (presetCode == -1) {
        m_clock.minutes = 90;
        m_clock.movesPerPeriod = 30;
    } else if (presetCode == -2) {
        m_clock.minutes = 120;
        m_clock.movesPerPeriod = 40;
    } else if (presetCode >= 0 && presetCode <= kMostMinutes) {
        m_clock.minutes = presetCode;
        m_clock.movesPerPeriod = -1;
    } else {
        return;
    }
    const std::array<int32_t, kClockSettingEntries> record{m_player, m_clock.minutes, m_clock.movesPerPeriod};
    SendToTable(MSG_CLOCK_SETTING, record);
    ShowClock(m_clock.minutes * 60, 0, m_clock.minutes * 60, 0);
}

void CChessGame::OnClockSetting(int32_t minutes, int32_t movesPerPeriod)
{
    m_clock.minutes = minutes;
    m_clock.movesPerPeriod = movesPerPeriod;
    ShowClock(minutes * 60, 0, minutes * 60, 0);
    OpenClockDialog(/*editable=*/false);
}

void CChessGame::StartClock()
{
    SendToTable(MSG_CLOCK_START, {});
    m_clock.running = true;
    m_clock.seconds[0] = m_clock.seconds[1] = m_clock.minutes * 60;
    m_clock.lastTick = win::clock::NowMs();
}

void CChessGame::OnClockStart()
{
    if (m_clock.minutes == 0)
        return;
    ShowClock(m_clock.minutes * 60, 0, m_clock.minutes * 60, 0);
    m_clock.running = true;
    m_clock.seconds[0] = m_clock.seconds[1] = m_clock.minutes * 60;
    // Whole seconds from now: every member takes the first second one second after the start.
    m_clock.lastTick = win::clock::NowMs();
}

void CChessGame::TakeClockState(std::span<const int32_t> state)
{
    m_clock.seconds[0] = state[0];
    m_clock.seconds[1] = state[1];
    m_clock.moves[0] = state[2];
    m_clock.moves[1] = state[3];
}

void CChessGame::CountMove(int player)
{
    ++m_clock.moves[player];
    if (m_clock.movesPerPeriod > 0 && m_clock.moves[player] == m_clock.movesPerPeriod)
        m_clock.seconds[player] += kPeriodBonusSeconds;
}

void CChessGame::ShowClockState()
{
    // Stopped, the clock shows the move counts without times.
    if (m_clock.running)
        ShowSides(m_clock.seconds[0], m_clock.seconds[1]);
    else
        ShowSides(-1, -1);
}

void CChessGame::ShowSides(int32_t whiteTime, int32_t blackTime)
{
    // The local player's own time on labels 0 and 1; observers see white there.
    if (m_player == 1)
        ShowClock(blackTime, m_clock.moves[1], whiteTime, m_clock.moves[0]);
    else
        ShowClock(whiteTime, m_clock.moves[0], blackTime, m_clock.moves[1]);
}

void CChessGame::ShowFullClock()
{
    ShowClock(m_clock.minutes * 60, 0, m_clock.minutes * 60, 0);
}

void CChessGame::ShowClock(int32_t timeA, int32_t countA, int32_t timeB, int32_t countB)
{
    CBoardWnd* board = Board();
    if (!board)
        return;
    board->SetLabelText(kOwnTimeLabel, FormatTime(timeA));
    board->SetLabelText(kOwnMovesLabel, FormatCount(countA));
    board->SetLabelText(kOpponentTimeLabel, FormatTime(timeB));
    board->SetLabelText(kOpponentMovesLabel, FormatCount(countB));
}

void CChessGame::TickClock()
{
    if (!m_clock.running)
        return;
    const uint64_t now = win::clock::NowMs();
    if (now < m_clock.lastTick + 1000)
        return;
    // One second per tick taken; a late tick catches up on its next calls.
    m_clock.lastTick += 1000;
    const int mover = m_turn == 1 ? 1 : 0;
    --m_clock.seconds[mover];
    if (m_clock.seconds[mover] < 0) {
        m_clock.running = false;
        PlaySound(mover == m_player ? kChessSoundOwnTimeOut : kChessSoundTimeOut);
        GameOver(1 - mover, false);
    }
    ShowSides(m_clock.seconds[0], m_clock.seconds[1]);
}
