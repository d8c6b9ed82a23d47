/*
 * Shows the model's pieces and dice through their board pictures and carries out moves.
 * MoveLocally has the model make the local player's move, notes what follows it, puts the old
 * board back and hands the record to ApplyMove. That either applies the record at once or starts
 * the animated chain, after working out the final board on a copy of the model. EndOfGame then
 * blocks further local moves until ResetPosition clears its flag.
 */
#include "games/backgammon/board/CTrelvGame.h"

#include "games/backgammon/board/LorvexResources.h"

#include <cstdlib>

using namespace lorvex;

// Slots count from 1 here but PiecePosition counts from 0, so slot 1 lands at index 0.
void CTrelvGame::PieceShown(int side, int32_t identity, int location, int slot)
{
    CLorvexPicture* picture = m_pieces[size_t(side)][size_t(identity)];
    if (!picture)
        return;
    const LorvexPoint at = m_geometry.PiecePosition(location, slot - 1);
    picture->MoveTo(at.x, at.y);
    picture->SetState(location == LorvexBorneOffOf(side) ? kPieceEdgeOn : kPieceNormal);
}

void CTrelvGame::PieceHidden(int side, int32_t identity)
{
    if (CLorvexPicture* picture = m_pieces[size_t(side)][size_t(identity)])
        picture->SetState(kPieceHidden);
}

void CTrelvGame::ShowBoard()
{
    // Hide everything first, or a piece absent from the new position would keep its old picture.
    for (const auto& side : m_pieces)
        for (CLorvexPicture* picture : side)
            if (picture)
                picture->SetState(kPieceHidden);
    const LorvexBoard& board = m_model.Board();
    for (int location = 0; location < kLorvexLocations; ++location) {
        // The sign of a count gives the side and its size the number of pieces; zero shows
        // nothing.
        const int32_t count = board.Count(location);
        for (int slot = 1; slot <= std::abs(count); ++slot)
            PieceShown(LorvexSideOfCount(count), board.Identity(location, slot), location, slot);
    }
}

void CTrelvGame::SetDie(int index, int32_t value, bool show)
{
    CLorvexPicture* die = m_dice[size_t(index)];
    if (!die)
        return;
    const int bar = m_geometry.Layout().bar;
    if (index == 0)
        die->MoveTo(bar + 119, 159);
    else
        die->MoveTo(bar + 157, 146);
    // The value doubles as the picture state: a shown 5 is state 5, while 0 or 7 gives state 0,
    // the empty picture.
    die->SetState(show && value >= 1 && value <= 6 ? value : 0);
}

std::optional<LorvexMoveRecord> CTrelvGame::MoveLocally(int from, int to)
{
    if (!m_boardReady || m_gameOver || AnimationRunning() || m_doubletDlg)
        return std::nullopt;
    // The rules make the record on the model; the board is then shown changing by it, as every
    // member applies a dispatched record.
    // What comes next is judged on the board after the move, before the chain shows it.
    const LorvexBoard before = m_model.Board();
    std::optional<LorvexMoveRecord> record = m_model.MakeMove(from, to);
    if (!record)
        return std::nullopt;
    m_afterMove = m_model.StepAfterMove(*record);
    // Only the board goes back; anything else MakeMove changed in the model stays. ApplyMove
    // therefore takes dice uses from a record only when it belongs to the other side.
    m_model.Board() = before;
    ApplyMove(*record, true);
    if (m_afterMove == LorvexNextStep::RollAgain)
        m_rollDue = true;
    return record;
}

void CTrelvGame::ApplyMove(const LorvexMoveRecord& record, bool show)
{
    if (record.side != m_model.MySide())
        m_model.Dice().SetUses(record.uses1, record.uses2);
    FastForward();
    DeselectPoint(true, false);
    if (!show || !m_visualOn) {
        m_model.ApplyMove(record, show && Board() ? this : nullptr);
        if (show && record.end == kLorvexGammon)
            Play(kGammonSound);
        else if (show && record.end == kLorvexTripleGame)
            Play(kTripleGameSound);
        if (record.end >= kLorvexSingleGame)
            EndOfGame(record.end);
        return;
    }
    CLorvexModel settled = m_model;
    settled.ApplyMove(record, nullptr);
    m_settledBoard = settled.Board();
    m_moveChainActive = true;
    RunMoveStep(0, record);
}

void CTrelvGame::EndOfGame(int32_t)
{
    m_gameOver = true;
    RemoveSavedGame();
}
