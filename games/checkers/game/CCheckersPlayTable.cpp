// The members of CCheckersPlay's table: arrivals, departures, the state for late members.

#include "games/checkers/game/CCheckersPlay.h"

#include "games/checkers/game/CheckersPlayIds.h"
#include "games/framework/GameMessages.h"
#include "platform/base/Trace.h"

#include <algorithm>

// Keeps the seat of each member and brings late members up to date. A seat can become known before
// or after the member's state request, so requests from unseated members wait in a list that the
// seat report clears. On the leader, White counts as present only once both his seat and his
// request are known, and this is what opens the board to the leader's clicks. White's departure
// closes it again.
void CCheckersPlay::NoteMemberSeat(int32_t memberId, int32_t hostSeat)
{
    m_memberSeats[memberId] = hostSeat;
    if (hostSeat == 2)
        m_whiteId = memberId;
    const auto waiting = std::find(m_unseatedRequests.begin(), m_unseatedRequests.end(), memberId);
    if (waiting == m_unseatedRequests.end())
        return;
    m_unseatedRequests.erase(waiting);
    if (m_leader && hostSeat == 2) {
        m_opponentPresent = true;
        TraceWhenTakingMove();
    }
}

void CCheckersPlay::OnMemberJoined(int32_t memberId, int32_t hostSeat)
{
    NoteMemberSeat(memberId, hostSeat);
    if (m_leader && (hostSeat == 1 || hostSeat == 2))
        m_link.ServiceMemberJoined(hostSeat, memberId);
}

void CCheckersPlay::OnMemberEnumerated(int32_t hostSeat, int32_t memberId)
{
    NoteMemberSeat(memberId, hostSeat);
}

void CCheckersPlay::OnMemberLeft(int32_t memberId)
{
    m_memberSeats.erase(memberId);
    std::erase(m_unseatedRequests, memberId);
    // A viewer's departure changes nothing more, nor does White's program act on its own
    // departure.
    if (memberId != m_whiteId || memberId == m_seating.myId)
        return;
    m_whiteId = 0;
    if (!m_leader)
        return;
    m_opponentPresent = false;
    m_link.ServiceSessionEnd(checkers::kSessionEndWhiteLeft);
    // The leader's board is not reset here: that happens when the new game message reaches
    // OnNewGameDispatch.
    RequestNewGame();
}

void CCheckersPlay::OnStateRequest(int32_t senderId)
{
    if (!m_leader)
        return;
    const auto seat = m_memberSeats.find(senderId);
    // An unseated sender is listed once, however often he asks, and still gets the state below.
    if (seat == m_memberSeats.end()) {
        if (std::find(m_unseatedRequests.begin(), m_unseatedRequests.end(), senderId) == m_unseatedRequests.end())
            m_unseatedRequests.push_back(senderId);
    }
    else if (seat->second == 2) {
        m_opponentPresent = true;
        TraceWhenTakingMove();
    }
    const CheckersState state{m_currentSeat, m_rules.Board(), m_rules.Options()};
    m_link.SendGameMessage(senderId, gamemsg::MSG_STATE_DISPATCH, WriteCheckersState(state));
}

void CCheckersPlay::OnStateDispatch(std::span<const uint8_t> payload)
{
    if (m_leader)
        return;
    const std::optional<CheckersState> state = ReadCheckersState(payload);
    if (!state)
        return Drop(gamemsg::MSG_STATE_DISPATCH, LeaderId(), "bad payload");
    m_messagesAccepted = true;
    // Options and cells must be in place before SetTurn, which works out from them whether a
    // capture is compulsory.
    m_rules.SetOptions(state->options);
    // A player keeps his own board and takes only the turn and the options.
    if (!m_player) {
        for (int row = 0; row < kCheckersRows; ++row)
            for (int column = 0; column < kCheckersColumns; ++column)
                m_rules.SetCell(row, column, state->board[row * kCheckersColumns + column]);
        m_view.BoardReset();
    }
    SetTurn(state->currentSeat);
    m_view.ShowRulesDialog(state->options, /*editable=*/false);
}
