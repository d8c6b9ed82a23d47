#pragma once
// The rules model of a member's backgammon-variant control: the board, the dice and the doublet
// state, the movement rules seen from the local side, the local player's move that makes a move
// record, and how any member's record changes the board. It draws nothing: placements with show
// go to the board window through ILorvexPieceDisplay.
//
// Only the local player's moves are checked; records from the other members are applied as they
// come (the reader bounds them to the board).
//
//     CLorvexModel model(/*mySide=*/0);
//     model.ResetPosition(nullptr);
//     model.Dice().SetUp(LorvexEntropySeed());
//     model.Roll();
//     if (auto record = model.MakeMove(26, 2)) send(*record);

#include "games/backgammon/model/LorvexBoard.h"
#include "games/backgammon/model/LorvexCodes.h"
#include "games/backgammon/model/LorvexDice.h"
#include "games/backgammon/model/LorvexMoveRecord.h"

#include <cstdint>
#include <optional>

// What the local player does after a roll or a move, by the end-of-turn and 1-2 rules.
enum class LorvexNextStep
{
    Move,      // an allowed move is left
    RollAgain, // a doublet is due (chosen, or a further roll after the chosen one), same turn
    TurnOver,  // the dice are used up
    Pass,      // no allowed move is left; the doublet state was cleared
    GameOver,
};

class CLorvexModel
{
public:
    // mySide: 0, 1, or kLorvexViewer, which computes as side 0.
    explicit CLorvexModel(int mySide);

    int MySide() const { return m_mySide; }
    // The side the rules are computed for: a viewer's is side 0.
    int RuleSide() const { return m_mySide == 1 ? 1 : 0; }

    LorvexBoard& Board() { return m_board; }
    const LorvexBoard& Board() const { return m_board; }
    LorvexDice& Dice() { return m_dice; }
    const LorvexDice& Dice() const { return m_dice; }
    int32_t DoubletState() const { return m_doubletState; }
    void SetDoubletState(int32_t state) { m_doubletState = state; }

    // The starting position; the dice hidden, all-home cleared.
    void ResetPosition(ILorvexPieceDisplay* show);

    LorvexOccupancy Occupancy(int location) const;
    bool AllHome() const { return m_allHome; }
    void RecomputeAllHome();
    // kLorvexMoveRefused, kLorvexPlainMove or kLorvexHitMove; the distance in every case (0 for a
    // target that no distance reaches).
    int32_t CanMove(int from, int to, int& distance);
    int LastHitLocation() const { return m_lastHit; }
    bool AnyLegalMove();
    bool CanEnter() const;
    // The result of a game that the local side has just won.
    int32_t GameResultKind() const;
    // A location the local player may choose to move from: own pieces below the borne-off trays,
    // and only the bar while own pieces are on it.
    bool MaySelect(int location) const;

    // The local player's roll: LorvexRoll::ChooseDoublet during a roll of 1 and 2, then
    // ChooseDoublet gives the dice.
    LorvexRoll Roll() { return m_dice.Roll(m_doubletState); }
    void ChooseDoublet(int32_t value) { m_dice.ChooseDoublet(value, m_doubletState); }
    // After the roll: Move, or Pass with the doublet state cleared.
    LorvexNextStep StepAfterRoll();

    // The local player's move from a selectable location to a target: the die used up, the
    // record made (words 12 to 14 included) and applied without show; nothing when not allowed,
    // and never for a viewer.
    std::optional<LorvexMoveRecord> MakeMove(int from, int to);
    // After the local player's move: what comes next; Pass clears the doublet state.
    LorvexNextStep StepAfterMove(const LorvexMoveRecord& record);

    // CTrelvGame::ApplyMove's change of the board: a record of the other side brings its dice
    // uses; a hit piece goes to its bar, the moved piece to its target, all-home recomputed.
    void ApplyMove(const LorvexMoveRecord& record, ILorvexPieceDisplay* show);

private:
    int OwnSign() const { return RuleSide() == 1 ? -1 : 1; }
    int RearmostHomePoint() const;
    int LargestUsableDie() const;

    int m_mySide;
    LorvexBoard m_board;
    LorvexDice m_dice;
    int32_t m_doubletState = kLorvexNoDoublet;
    bool m_allHome = false;
    int m_lastHit = kLorvexNoLocation;
};
