// The game messages at a table: who may send each type, the leader's relay of the players'
// requests (seat 2's moves checked against the leader's own board first), and what every member
// does with the leader's dispatches.

#include "games/backgammon/board/CTrelvGame.h"
#include "games/framework/CGameGroup.h"
#include "platform/base/Trace.h"

#include <cstdlib>
#include <string>

namespace {

constexpr char kInvalidMessageText[] = "Invalid game message !";

bool IsRequest(uint32_t type)
{
    // The stop request is left out because it is not tied to the side to move; IsEntitled and
    // OnGameMessage name it separately.
    return type == kLorvexSelectRequest || type == kLorvexDeselectRequest || type == kLorvexMoveRequest ||
           type == kLorvexRollRequest || type == kLorvexPassRequest;
}

// The requests whose word 0 names the acting side.
bool CarriesSide(uint32_t type)
{
    return type != kLorvexPassRequest;
}

int32_t FirstWord(std::span<const uint8_t> payload)
{
    // Reads the word low byte first, so bytes 1, 0, 0, 0 give 1. A payload under four bytes gives
    // -1, which is neither side 0 nor side 1.
    return payload.size() >= 4 ? int32_t(uint32_t(payload[0]) | uint32_t(payload[1]) << 8 |
                                         uint32_t(payload[2]) << 16 | uint32_t(payload[3]) << 24)
                               : -1;
}

} // namespace

void CTrelvGame::Drop(uint32_t type, int32_t senderId, const char* why) const
{
    win::trace::Write("Lorvex: message " + std::to_string(type) + " from " + std::to_string(senderId) +
                      " dropped: " + why);
}

void CTrelvGame::Trace(const std::string& what) const
{
    // The table as this member took it, for whoever reads the trace (a test driving two programs
    // on a display).
    win::trace::Write("Lorvex member " + std::to_string(Group() ? Group()->GetMembership().GetMyId() : 0) + ": " +
                      what);
}

void CTrelvGame::SendToLeader(uint32_t type, std::span<const uint8_t> payload)
{
    // Without a group the message is silently not sent, and the caller gets no sign of it.
    if (Group())
        Group()->SendGameMessage(payload.data(), uint32_t(payload.size()), type,
                                 Group()->GetMembership().GetLeaderId());
}

void CTrelvGame::SendToTable(uint32_t type, std::span<const uint8_t> payload)
{
    // Addressed to the group's id instead of the leader's, which is what sets a dispatch apart
    // from a request.
    if (Group())
        Group()->SendGameMessage(payload.data(), uint32_t(payload.size()), type,
                                 Group()->GetMembership().GetGroupId());
}

// Decides from the type, the sender and, for most requests, the side named in the payload. It uses
// Group() unchecked, so the caller must have made sure there is one, as OnGameMessage does.
bool CTrelvGame::IsEntitled(uint32_t type, std::span<const uint8_t> payload, int32_t senderId) const
{
    const int32_t leaderId = Group()->GetMembership().GetLeaderId();
    // Either seated player may ask to stop, whoever is to move. The test for a positive id keeps a
    // zero or negative one from matching a seat.
    if (type == kLorvexStopRequest)
        return m_leader && senderId > 0 && (senderId == IdAtSeat(1) || senderId == IdAtSeat(2));
    if (!IsRequest(type))
        return senderId == leaderId;
    // A request comes to the leader from the seated player whose side is to move.
    if (!m_leader)
        return false;
    // Sides count from 0 and seats from 1, so side 1 to move means the request must come from seat
    // 2.
    const int32_t mover = IdAtSeat(m_sideToMove + 1);
    if (mover <= 0 || senderId != mover)
        return false;
    // A pass names no side and rests on the sender check alone. The others must also name the side
    // to move.
    return !CarriesSide(type) || FirstWord(payload) == m_sideToMove;
}

// The order of the checks matters: OnRequest and OnDispatch test neither sender nor group, and
// rely on both having been settled here. An unknown type brings up a notice, while an unentitled
// sender leaves just a trace line.
void CTrelvGame::OnGameMessage(const uint8_t* data, uint32_t length, uint32_t type, int32_t senderId)
{
    if (!m_acceptMessages || !Group())
        return;
    if (!IsLorvexGameMessage(type)) {
        ShowNotice(kInvalidMessageText);
        return;
    }
    const std::span<const uint8_t> payload(data, length);
    if (!IsEntitled(type, payload, senderId))
        return Drop(type, senderId, "not from the member entitled to send it");
    if (IsRequest(type) || type == kLorvexStopRequest)
        return OnRequest(type, payload, senderId);
    OnDispatch(type, payload);
}

// Runs on the leader alone, as IsEntitled refuses requests elsewhere. A request that passes is
// sent on to the whole table, and the opponent's selections and moves are also applied here,
// because OnDispatch skips those on the leader.
void CTrelvGame::OnRequest(uint32_t type, std::span<const uint8_t> payload, int32_t senderId)
{
    switch (type) {
    case kLorvexSelectRequest:
    case kLorvexDeselectRequest: {
        const std::optional<LorvexSelection> selection = ReadLorvexSelection(payload);
        if (!selection)
            return Drop(type, senderId, "bad payload");
        const bool own = selection->side == OwnSide();
        // The leader's own requests come from its own checked clicks, and may arrive after the
        // piece has moved on.
        if (!own && type == kLorvexSelectRequest &&
            SettledBoard().Count(selection->location) * LorvexDirection(selection->side) <= 0)
            return Drop(type, senderId, "no piece of the mover there");
        // Relies on each of the two dispatch types being numbered one above its request. Taking
        // the first bytes needs a payload at least that long, so it must come after the successful
        // read; anything behind them is not passed on.
        SendToTable(type + 1, payload.first(kLorvexSelectionBytes));
        if (own)
            return;
        if (type == kLorvexSelectRequest)
            SelectPoint(selection->location, true, true);
        else
            DeselectPoint(true, true);
        return;
    }
    case kLorvexMoveRequest: {
        const std::optional<LorvexMoveRecord> record = ReadLorvexMoveRecord(payload);
        if (!record)
            return Drop(type, senderId, "bad payload");
        const bool own = record->side == OwnSide();
        // The check has to come before the relay, since members apply a dispatched move without
        // checking its legality themselves.
        if (!own && !IsLegalOpponentMove(*record))
            return Drop(type, senderId, "not a legal move on the leader's board");
        if (own)
            m_ownMoveUnderWay = false;
        SendToTable(kLorvexMoveDispatch, payload.first(kLorvexMoveBytes));
        if (!own)
            OnMoveDispatch(*record);
        // The turn or the result follows the move, so members get the move first. With any other
        // end code neither is sent, and the same side stays to move.
        if (record->end == kLorvexTurnOver)
            SendToTable(kLorvexTurnDispatch, WriteLorvexWords({NextSide()}));
        else if (record->end >= kLorvexSingleGame)
            ReportResult(*record);
        return;
    }
    case kLorvexRollRequest: {
        const std::optional<LorvexRollRecord> roll = ReadLorvexRoll(payload);
        if (!roll)
            return Drop(type, senderId, "bad payload");
        // The values are taken as the dispatch comes back; the leader shows them then.
        SendToTable(kLorvexRollDispatch, payload.first(kLorvexRollBytes));
        // Set ahead of the returning dispatch; OnRollDispatch later sets the same value again.
        m_model.SetDoubletState(roll->doubletState);
        return;
    }
    case kLorvexPassRequest:
        SendToTable(kLorvexTurnDispatch, WriteLorvexWords({NextSide()}));
        return;
    case kLorvexStopRequest:
        SendToTable(kLorvexStopDispatch, {});
        return;
    default:
        return;
    }
}

// Runs on the members, the leader included. Selections and moves are skipped by the leader and by
// the side that made them, while rolls, turns and stops are taken by all. A bad payload is logged
// under the leader's id because IsEntitled lets dispatches through from no one else.
void CTrelvGame::OnDispatch(uint32_t type, std::span<const uint8_t> payload)
{
    const int32_t leaderId = Group()->GetMembership().GetLeaderId();
    switch (type) {
    case kLorvexSelectDispatch:
    case kLorvexDeselectDispatch: {
        const std::optional<LorvexSelection> selection = ReadLorvexSelection(payload);
        if (!selection)
            return Drop(type, leaderId, "bad payload");
        Trace("side " + std::to_string(selection->side) + (type == kLorvexSelectDispatch ? " selected " : " let go of ") +
              std::to_string(selection->location));
        if (m_leader || selection->side == OwnSide())
            return;
        if (type == kLorvexSelectDispatch)
            SelectPoint(selection->location, true, true);
        else
            DeselectPoint(true, true);
        return;
    }
    case kLorvexMoveDispatch: {
        const std::optional<LorvexMoveRecord> record = ReadLorvexMoveRecord(payload);
        if (!record)
            return Drop(type, leaderId, "bad payload");
        Trace("side " + std::to_string(record->side) + " moved " + std::to_string(record->from) + " to " +
              std::to_string(record->to));
        if (!m_leader && record->side != OwnSide())
            OnMoveDispatch(*record);
        // Saving is outside the condition, so members that did not apply the move here save as
        // well. It comes after OnMoveDispatch so that the saved game is not one move behind.
        SaveGame();
        return;
    }
    case kLorvexRollDispatch: {
        const std::optional<LorvexRollRecord> roll = ReadLorvexRoll(payload);
        if (!roll)
            return Drop(type, leaderId, "bad payload");
        Trace("side " + std::to_string(roll->side) + " rolled " + std::to_string(roll->die1) + " " +
              std::to_string(roll->die2) + " doublet state " + std::to_string(roll->doubletState));
        OnRollDispatch(*roll);
        SaveGame();
        return;
    }
    case kLorvexTurnDispatch: {
        const std::optional<int32_t> side = ReadLorvexTurn(payload);
        if (!side)
            return Drop(type, leaderId, "bad payload");
        // The doublet state and the pending roll belong to the turn that is over, so they are
        // cleared before SetTurn begins the next one.
        m_model.SetDoubletState(kLorvexNoDoublet);
        m_rollPending = false;
        SetTurn(*side);
        SaveGame();
        return;
    }
    case kLorvexStopDispatch:
        m_mayAct = false;
        return;
    default:
        return;
    }
}

void CTrelvGame::OnMoveDispatch(const LorvexMoveRecord& record)
{
    ApplyMove(record, true);
    m_model.SetDoubletState(record.doubletState);
    // Both dice are used up but the doublet state is still running, so the spent dice are taken
    // off. With no such state they stay in view.
    if (record.uses1 == 0 && record.uses2 == 0 && record.doubletState != kLorvexNoDoublet)
        HideDice();
}

void CTrelvGame::OnRollDispatch(const LorvexRollRecord& roll)
{
    ShowDice(roll.die1, roll.die2, true, true, true);
    m_model.SetDoubletState(roll.doubletState);
    const size_t side = size_t(roll.side);
    ++m_statistics.rolls[side];
    // A 4-4 counts as a roll and a doublet. A 1-2 counts as a one-two just when the roll's state
    // says it is being played as one; otherwise it is a plain roll.
    if (roll.die1 == roll.die2)
        ++m_statistics.doublets[side];
    else if (roll.doubletState == kLorvexOneTwoPlaying)
        ++m_statistics.oneTwos[side];
    if (m_player && roll.side == OwnSide()) {
        // The own roll is in: the player moves with the dice it shows.
        m_rolled = true;
        m_rollPending = false;
    }
}

bool CTrelvGame::IsLegalOpponentMove(const LorvexMoveRecord& record)
{
    // The opponent's rules on the leader's board as it stands after any running chain, with the
    // dice and uses of its roll as the leader dispatched and followed them.
    CLorvexModel mover(record.side);
    // The trial move is made on a separate model, so a refused request leaves the leader's own
    // board and dice as they were.
    mover.Board() = SettledBoard();
    const LorvexDice& dice = m_model.Dice();
    mover.Dice().Set(dice.Die1(), dice.Die2(), dice.Uses1(), dice.Uses2());
    mover.SetDoubletState(m_model.DoubletState());
    // Has to follow the board assignment and precede MakeMove, as the new model would otherwise
    // judge the move without knowing the borrowed position.
    mover.RecomputeAllHome();
    const std::optional<LorvexMoveRecord> legal = mover.MakeMove(record.from, record.to);
    // The whole record must agree, not just from and to: a request with the right points but a
    // different end code or count is refused. An illegal move yields no record and gives false.
    return legal && *legal == record;
}

void CTrelvGame::ReportResult(const LorvexMoveRecord& record)
{
    // The end code must be at least kLorvexSingleGame, as the caller ensures, because the
    // subtraction is stored unsigned. An end code of 3 won by side 1 reports 0 and 2.
    const uint32_t points = uint32_t(record.end - 1);
    const uint32_t result[] = {record.side == 0 ? points : 0, record.side == 1 ? points : 0};
    ServiceGameResult(2, result);
    // After the two leading values come pairs in side order: rolls, doublets and one-twos. The
    // counts are those OnRollDispatch gathered on this member.
    const uint32_t statistics[] = {kServiceGameCode,        2,
                                   m_statistics.rolls[0],    m_statistics.rolls[1],
                                   m_statistics.doublets[0], m_statistics.doublets[1],
                                   m_statistics.oneTwos[0],  m_statistics.oneTwos[1]};
    ServiceStatistics(statistics);
}
