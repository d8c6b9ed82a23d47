/*
 * Carries a turn from the roll to the next step and turns the local player's moves into records.
 * MakeMove checks a move by the rules, uses up its die, describes the change in a record and
 * applies that record through the same ApplyMove that serves the other members' records. The
 * all-home flag is refreshed at the end of each applied move, because the next check of bearing
 * off reads it.
 */
#include "games/backgammon/model/CLorvexModel.h"

#include <cstdlib>

CLorvexModel::CLorvexModel(int mySide) : m_mySide(mySide) {}

void CLorvexModel::ResetPosition(ILorvexPieceDisplay* show)
{
    m_board.ResetPosition(show);
    m_dice.Clear();
    m_allHome = false;
}

LorvexNextStep CLorvexModel::StepAfterRoll()
{
    if (AnyLegalMove())
        return LorvexNextStep::Move;
    m_doubletState = kLorvexNoDoublet;
    return LorvexNextStep::Pass;
}

std::optional<LorvexMoveRecord> CLorvexModel::MakeMove(int from, int to)
{
    int distance = 0;
    // A viewer computes as side 0, so without this test it could move that side's pieces.
    if (m_mySide == kLorvexViewer || !MaySelect(from) || from == to)
        return std::nullopt;
    const int32_t kind = CanMove(from, to, distance);
    if (kind == kLorvexMoveRefused)
        return std::nullopt;
    // The distance may have been raised to a larger die when bearing off, so it names the die to
    // use, not always the points travelled. The turn's end and the uses recorded below depend on
    // this being done first.
    m_dice.UseDie(distance);

    const int side = RuleSide();
    const int direction = LorvexDirection(side);
    const int hitBar = LorvexBarOf(1 - side);
    LorvexMoveRecord record;
    record.side = side;
    record.from = from;
    record.to = to;
    // Counts and identities are read before ApplyMove changes the board. When side 0 hits a blot
    // with its bar empty, the target goes from -1 to 1 and the hit side's bar from 0 to -1.
    record.fromCountBefore = m_board.Count(from);
    record.toCountAfter = kind == kLorvexHitMove ? direction : m_board.Count(to) + direction;
    record.hitSign = -direction;
    record.hitBar = hitBar;
    record.hitBarCountAfter = m_board.Count(hitBar) - direction;
    record.movedIdentity = m_board.TopIdentity(from);
    record.bottomIdentity = m_board.Count(to) != 0 ? m_board.Identity(to, 1) : 0;
    record.kind = kind;
    record.end = m_dice.UsedUp() && m_doubletState == kLorvexNoDoublet ? kLorvexTurnOver : kLorvexMoverGoesOn;
    ApplyMove(record, nullptr);
    // Tested on the board after the move; a won game replaces the turn code set above.
    if (std::abs(m_board.Count(LorvexBorneOffOf(side))) == kLorvexPiecesPerSide)
        record.end = GameResultKind();
    record.uses1 = m_dice.Uses1();
    record.uses2 = m_dice.Uses2();
    record.doubletState = m_doubletState;
    return record;
}

LorvexNextStep CLorvexModel::StepAfterMove(const LorvexMoveRecord& record)
{
    if (record.end >= kLorvexSingleGame)
        return LorvexNextStep::GameOver;
    if (record.end == kLorvexTurnOver)
        return LorvexNextStep::TurnOver;
    if (m_doubletState != kLorvexNoDoublet && m_dice.UsedUp())
        return LorvexNextStep::RollAgain;
    if (AnyLegalMove())
        return LorvexNextStep::Move;
    m_doubletState = kLorvexNoDoublet;
    return LorvexNextStep::Pass;
}

void CLorvexModel::ApplyMove(const LorvexMoveRecord& record, ILorvexPieceDisplay* show)
{
    // The local side's uses were already reduced by UseDie; a viewer matches neither side and so
    // takes them from every record.
    if (record.side != m_mySide)
        m_dice.SetUses(record.uses1, record.uses2);
    // A record is applied twice at the mover and the leader; the second time the target already
    // holds the mover's piece, and the hit piece (already on its bar) must not be hidden as one of
    // the mover's.
    const bool opposingOnTarget = m_board.Count(record.to) * LorvexDirection(record.side) < 0;
    if (record.kind == kLorvexHitMove && opposingOnTarget) {
        m_board.RemovePiece(record.to, m_board.Count(record.to), record.bottomIdentity, show);
        m_board.PlacePiece(record.hitBar, record.hitBarCountAfter, record.bottomIdentity, false, show);
    }
    // The counts come from the record and not from the board, so a second application ends with
    // the same counts: 3 before the move leaves 2 both times.
    m_board.RemovePiece(record.from, record.fromCountBefore, record.movedIdentity, show);
    m_board.PlacePiece(record.to, record.toCountAfter, record.movedIdentity, false, show);
    RecomputeAllHome();
}
