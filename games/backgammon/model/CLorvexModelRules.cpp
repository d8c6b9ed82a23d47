// The movement rules of CLorvexModel: occupancy, all-home, a single move's check with bearing off
// by the rearmost piece, and the questions about the whole position.
#include "games/backgammon/model/CLorvexModel.h"

namespace {

// Where a piece starts counting its distance: entering pieces come from just outside the points.
int StartPosition(int from)
{
    // Side 0 enters from -1, so a die of 1 reaches point 0; side 1 enters from 24, so a 1 reaches
    // point 23.
    if (IsLorvexPoint(from))
        return from;
    if (from == kLorvexBar0 || from == kLorvexStartTray0)
        return -1;
    return kLorvexPoints;
}

// Side 0's home board is points 18 to 23, side 1's 0 to 5.
constexpr int kHomeFirst[2] = {18, 0};
constexpr int kHomeSize = 6;

} // namespace

LorvexOccupancy CLorvexModel::Occupancy(int location) const
{
    // The sign makes own pieces positive for either side: for side 1, a count of -3 becomes 3
    // (own), 1 becomes -1 (a blot) and 2 becomes -2 (blocked).
    const int32_t count = m_board.Count(location) * OwnSign();
    if (count == 0)
        return LorvexOccupancy::Empty;
    if (count > 0)
        return LorvexOccupancy::Own;
    return count <= -2 ? LorvexOccupancy::Blocked : LorvexOccupancy::Blot;
}

void CLorvexModel::RecomputeAllHome()
{
    const int side = RuleSide();
    const int sign = OwnSign();
    // Pieces waiting on the bar or start tray are not home. Borne-off pieces are not looked at, so
    // they do not stand in the way.
    bool home =
        m_board.Count(LorvexBarOf(side)) * sign <= 0 && m_board.Count(LorvexStartTrayOf(side)) * sign <= 0;
    for (int point = 0; point < kLorvexPoints && home; ++point) {
        const bool inHome = point >= kHomeFirst[side] && point < kHomeFirst[side] + kHomeSize;
        if (!inHome && m_board.Count(point) * sign > 0)
            home = false;
    }
    m_allHome = home;
}

int CLorvexModel::RearmostHomePoint() const
{
    const int side = RuleSide();
    for (int i = 0; i < kHomeSize; ++i) {
        // Searches from the point farthest from bearing off: side 0 upward from 18, side 1
        // downward from 5.
        const int point = side == 0 ? kHomeFirst[0] + i : kHomeFirst[1] + kHomeSize - 1 - i;
        if (m_board.Count(point) * OwnSign() > 0)
            return point;
    }
    return kLorvexNoLocation;
}

int CLorvexModel::LargestUsableDie() const
{
    // A die without uses left counts as 0, so the result is 0 when both are spent.
    int largest = m_dice.Uses1() > 0 ? m_dice.Die1() : 0;
    if (m_dice.Uses2() > 0 && m_dice.Die2() >= largest)
        largest = m_dice.Die2();
    return largest;
}

int32_t CLorvexModel::CanMove(int from, int to, int& distance)
{
    distance = 0;
    // The borne-off trays' pieces never move again.
    if (!IsLorvexLocation(from) || from >= kLorvexBorneOff0 || !IsLorvexLocation(to))
        return kLorvexMoveRefused;
    const int side = RuleSide();
    const int ownTray = LorvexBorneOffOf(side);
    int target = to;
    if (!IsLorvexPoint(to)) {
        // The side's own borne-off tray is the only target that is not a point, and it opens only
        // once all pieces are home.
        if (!m_allHome || to != ownTray)
            return kLorvexMoveRefused;
        // Bearing off is measured to the place just past the last point, 24 for side 0 and -1 for
        // side 1.
        target = ownTray == kLorvexBorneOff0 ? kLorvexPoints : -1;
    }
    // The direction makes forward distances positive: side 1 from 5 to 2 gives 3, while a backward
    // move comes out negative.
    distance = (target - StartPosition(from)) * LorvexDirection(side);
    // Lets the rearmost piece leave with a die larger than it needs. Side 0 on point 21 needs 3;
    // with a usable 6 the distance becomes 6, even if a usable 3 would fit exactly.
    if (to == ownTray && from == RearmostHomePoint() && distance <= LargestUsableDie())
        distance = LargestUsableDie();
    const bool matchesDie = (distance == m_dice.Die1() && m_dice.Uses1() > 0) ||
                            (distance == m_dice.Die2() && m_dice.Uses2() > 0);
    if (!matchesDie)
        return kLorvexMoveRefused;
    switch (Occupancy(to)) {
    case LorvexOccupancy::Blocked:
        return kLorvexMoveRefused;
    case LorvexOccupancy::Blot:
        m_lastHit = to;
        return kLorvexHitMove;
    default:
        return kLorvexPlainMove;
    }
}

bool CLorvexModel::MaySelect(int location) const
{
    if (!IsLorvexLocation(location) || location >= kLorvexBorneOff0 ||
        Occupancy(location) != LorvexOccupancy::Own)
        return false;
    const int bar = LorvexBarOf(RuleSide());
    // With pieces on the own bar, nothing else may be chosen until they have entered.
    return m_board.Count(bar) == 0 || location == bar;
}

bool CLorvexModel::AnyLegalMove()
{
    const bool onBar = m_board.Count(LorvexBarOf(RuleSide())) != 0;
    // Starting at the bar skips the points while a piece has to enter. An own start tray tried as
    // well cannot change the answer, since its pieces count from the same start as those on the
    // bar.
    for (int from = onBar ? kLorvexBar0 : 0; from < kLorvexBorneOff0; ++from) {
        if (Occupancy(from) != LorvexOccupancy::Own)
            continue;
        for (int to = 0; to < kLorvexLocations; ++to) {
            int distance = 0;
            if (CanMove(from, to, distance) != kLorvexMoveRefused)
                return true;
        }
    }
    return false;
}

bool CLorvexModel::CanEnter() const
{
    const int side = RuleSide();
    if (m_board.Count(LorvexBarOf(side)) == 0)
        return true;
    // The entry points are the opponent's home board.
    const int first = kHomeFirst[1 - side];
    // Looks only at whether a point is open, not at the dice: own pieces, an empty point or a
    // single opposing piece will do.
    for (int point = first; point < first + kHomeSize; ++point)
        if (m_board.Count(point) * OwnSign() >= -1)
            return true;
    return false;
}

int32_t CLorvexModel::GameResultKind() const
{
    const int loser = 1 - RuleSide();
    // One piece borne off by the loser is enough to keep the result a single game.
    if (m_board.Count(LorvexBorneOffOf(loser)) != 0)
        return kLorvexSingleGame;
    const int home = kHomeFirst[RuleSide()];
    // With none borne off, a losing piece still on its bar, on its start tray or in the winner's
    // home board makes it a triple game; otherwise it is a gammon.
    bool deep = m_board.Count(LorvexBarOf(loser)) != 0 || m_board.Count(LorvexStartTrayOf(loser)) != 0;
    for (int point = home; point < home + kHomeSize; ++point)
        if (m_board.Count(point) * OwnSign() < 0)
            deep = true;
    return deep ? kLorvexTripleGame : kLorvexGammon;
}
