/*
 * Plays the dice roll and a piece's move as chains of sprites, changing the board at fixed points
 * on the way. A step starts one sprite tagged with the number of the step to follow, and
 * OnAnimationStep takes such a number back, with the move's words as bytes, and runs that step.
 * The dice chain reads m_shownDice, while the move chain rebuilds its record from the bytes. With
 * m_fastForward set, steps call on directly and the rest of the chain runs inside one call. Order
 * matters: the moved piece leaves the board at kSlide and returns to it at kMoveLanded.
 */
#include "games/backgammon/board/CTrelvGame.h"

#include "games/backgammon/board/LorvexResources.h"

#include <array>
#include <cstdlib>
#include <cstring>

using namespace lorvex;

namespace {

// Steps of the chains; the dice's 0 to 3, the move's 0 (start, "eat" on a hit) and 4 to 12.
enum ChainStep : int
{
    kDiceLanded = 3,
    kHitOnBar = 4,
    kSlide = 5,
    kLanding = 6,
    kMoveLanded = 7,
    kLastVictoryStep = 11,
    kGameEnd = 12,
};

constexpr int kMoveWords = 11; // words 1 to 11 of the record ride along with the sprites

// The kept record: words 1 to 11; the mover is the sign of word 3.
std::array<int32_t, kMoveWords> KeepMove(const LorvexMoveRecord& r)
{
    // The order here must match the indices in KeptMove. The dice uses and the doublet state are
    // not carried, so no later step may read them from the rebuilt record.
    return {r.from,          r.to,          r.fromCountBefore, r.toCountAfter, r.hitSign, r.hitBar,
            r.hitBarCountAfter, r.movedIdentity, r.bottomIdentity, r.kind,        r.end};
}

LorvexMoveRecord KeptMove(const uint8_t* data, uint32_t length)
{
    std::array<int32_t, kMoveWords> w{};
    // Missing bytes stay zero and surplus bytes are ignored. An empty payload therefore gives a
    // from count of 0, which UsableMove refuses.
    std::memcpy(w.data(), data, std::min<size_t>(length, sizeof w));
    LorvexMoveRecord r;
    r.from = w[0];
    r.to = w[1];
    r.fromCountBefore = w[2];
    r.toCountAfter = w[3];
    r.hitSign = w[4];
    r.hitBar = w[5];
    r.hitBarCountAfter = w[6];
    r.movedIdentity = w[7];
    r.bottomIdentity = w[8];
    r.kind = w[9];
    r.end = w[10];
    r.side = LorvexSideOfCount(r.fromCountBefore);
    return r;
}

// A record that came through a sprite is checked again: it indexes the board and the pictures.
bool UsableMove(const LorvexMoveRecord& r)
{
    // The bar and the bottom identity are checked for plain moves too, so a record must hold valid
    // values there even when nothing is hit. The from and to counts must be at least 1 in size,
    // while the bar count may be 0.
    return IsLorvexLocation(r.from) && IsLorvexLocation(r.to) && IsLorvexLocation(r.hitBar) &&
           IsLorvexIdentity(r.movedIdentity) && IsLorvexIdentity(r.bottomIdentity) &&
           std::abs(r.fromCountBefore) >= 1 && std::abs(r.fromCountBefore) <= kLorvexPiecesPerSide &&
           std::abs(r.toCountAfter) >= 1 && std::abs(r.toCountAfter) <= kLorvexPiecesPerSide &&
           std::abs(r.hitBarCountAfter) <= kLorvexPiecesPerSide;
}

// One picture of the victory chain, shown at steps 7 to 11 from entries 0 to 4. The column 2 *
// winner + view picks the place and is also added to the strip: side 1 winning in the side-0 view
// is column 2, so the first entry shows strip 517 at (4, 32).
struct VictoryStep
{
    int strip;
    win::SIZE size;
    // By winner and view: side 0 in the side-0 view, side 0 in the side-1 view, side 1 in the
    // side-0 view, side 1 in the side-1 view.
    std::array<win::POINT, 4> places;
};

constexpr VictoryStep kVictory[] = {
    {515, {60, 36}, {{{2, 190}, {347, 32}, {4, 32}, {345, 190}}}},
    {519, {80, 38}, {{{38, 190}, {288, 32}, {40, 32}, {286, 190}}}},
    {519, {80, 38}, {{{93, 190}, {225, 32}, {95, 32}, {223, 190}}}},
    {523, {77, 57}, {{{150, 190}, {182, 32}, {152, 32}, {180, 190}}}},
    {527, {51, 57}, {{{196, 190}, {162, 32}, {198, 32}, {160, 190}}}},
};

win::POINT Less(const LorvexPoint& p, win::POINT offset)
{
    return {p.x - offset.x, p.y - offset.y};
}

} // namespace

void CTrelvGame::StartSprite(CSprite& sprite, int strip, win::SIZE size, win::POINT from, win::POINT to, int next,
                             const uint8_t* data, int length)
{
    SpriteStart start;
    start.stripId = strip;
    start.rect = win::RECT{from.x, from.y, from.x + size.cx, from.y + size.cy};
    // Equal start and end points make a sprite that stays in place; otherwise it travels until its
    // top left corner is at the end point.
    start.stationary = from.x == to.x && from.y == to.y ? 1 : 0;
    start.repeats = 1;
    start.masked = 1;
    start.rate = CSprite::kFastRate;
    start.endX = to.x;
    start.endY = to.y;
    start.tag = uint16_t(next);
    start.data = data;
    start.length = length;
    sprite.Start(start);
}

void CTrelvGame::FastForward()
{
    // The flag has to be up during both Stop calls: a step run inside them then goes straight on
    // to its successor instead of starting a new sprite.
    m_fastForward = true;
    if (m_spriteA)
        m_spriteA->Stop(true, true);
    if (m_spriteB)
        m_spriteB->Stop(true, true);
    m_fastForward = false;
}

void CTrelvGame::StopAnimations()
{
    m_moveChainActive = false;
    if (m_spriteA)
        m_spriteA->Stop(false, true);
    if (m_spriteB)
        m_spriteB->Stop(false, true);
}

void CTrelvGame::OnAnimationStep(int step, const uint8_t* data, uint32_t length)
{
    if (!m_boardReady)
        return;
    // Numbers 0 to 3 belong to the dice here, so step 0 of a move cannot be reached through a
    // sprite's tag. It has to be started by calling RunMoveStep directly.
    if (step <= kDiceLanded) {
        RunDiceStep(step);
        return;
    }
    const LorvexMoveRecord record = KeptMove(data, length);
    if (UsableMove(record))
        RunMoveStep(step, record);
}

void CTrelvGame::RunDiceStep(int step)
{
    const int bar = m_geometry.Layout().bar;
    const auto* data = reinterpret_cast<const uint8_t*>(m_shownDice.data());
    const int length = int(sizeof m_shownDice);
    // The pictures are skipped but the landing is not, since that is where the dice are set.
    if (step < kDiceLanded && m_fastForward) {
        RunDiceStep(kDiceLanded);
        return;
    }
    switch (step) {
    case 0:
        StartSprite(*m_spriteA, 500, {103, 40}, {bar + 141, 150}, {bar + 34, 150}, 1, data, length);
        return;
    case 1:
        StartSprite(*m_spriteB, 503, {92, 45}, {bar + 24, 144}, {bar + 24, 144}, 2, data, length);
        return;
    case 2:
        StartSprite(*m_spriteA, 504, {95, 49}, {bar + 87, 140}, {bar + 87, 140}, 3, data, length);
        return;
    default:
        break;
    }
    const int32_t die1 = m_shownDice[0];
    const int32_t die2 = m_shownDice[1];
    SetDie(0, die1, true);
    SetDie(1, die2, true);
    Trace("dice landed");
    // The special sounds need a playable roll: a 6-6 without a legal move gives the groan instead,
    // and that just when the side to move is this member's own.
    if (m_model.AnyLegalMove()) {
        if (die1 == 6 && die2 == 6)
            Play(kDoubleSixSound);
        else if ((die1 == 1 && die2 == 2) || (die1 == 2 && die2 == 1))
            Play(kOneTwoSound);
    } else if (m_sideToMove == m_model.MySide()) {
        PlayGroan();
    }
}

win::POINT CTrelvGame::SlotPosition(int location, int32_t count) const
{
    // Counts are signed by side and slots start at 0, so a count of -3 gives slot 2. A count of 0
    // is treated as 1 to keep the index from going negative.
    const int slot = std::max(1, std::abs(count));
    const LorvexPoint at = m_geometry.PiecePosition(location, slot - 1);
    return {at.x, at.y};
}

void CTrelvGame::RunMoveStep(int step, const LorvexMoveRecord& record)
{
    const std::array<int32_t, kMoveWords> kept = KeepMove(record);
    const auto* data = reinterpret_cast<const uint8_t*>(kept.data());
    const int length = int(sizeof kept);
    LorvexBoard& board = m_model.Board();
    const int mover = LorvexSideOfCount(record.fromCountBefore);
    const bool bearingOff = record.to == kLorvexBorneOff0 || record.to == kLorvexBorneOff1;

    // The hit piece leaves the target first ("eat"), then arrives on its bar (step 4).
    if (step == 0) {
        // Counts carry their owner's sign, so a negative product means the other side holds the
        // target. If it is no longer there, the eating and bar pictures are skipped.
        const bool opposingOnTarget = board.Count(record.to) * LorvexDirection(mover) < 0;
        if (record.kind != kLorvexHitMove || !opposingOnTarget) {
            RunMoveStep(kSlide, record);
            return;
        }
        board.RemovePiece(record.to, board.Count(record.to), record.bottomIdentity, this);
        Play(kEatSound);
        const win::POINT at = SlotPosition(record.to, 1);
        // The strip is chosen by 1 - mover because the picture shows the hit piece, which belongs
        // to the other side.
        if (m_fastForward)
            RunMoveStep(kHitOnBar, record);
        else
            StartSprite(*m_spriteA, 501 + (1 - mover), {25, 25}, at, at, kHitOnBar, data, length);
        return;
    }
    if (step == kHitOnBar) {
        const win::POINT at = Less(m_geometry.PiecePosition(record.hitBar, std::max(1, std::abs(record.hitBarCountAfter)) - 1),
                                   {3, 6});
        if (m_fastForward)
            RunMoveStep(kSlide, record);
        else
            StartSprite(*m_spriteB, 505 + (1 - mover), {30, 37}, at, at, kSlide, data, length);
        return;
    }
    const win::POINT offset5 = bearingOff ? win::POINT{4, 16} : win::POINT{3, 3};
    const win::POINT offset6 = bearingOff ? win::POINT{4, 23} : win::POINT{3, 3};
    if (step == kSlide) {
        // The hit piece is put on its bar here, after its arrival picture. The comparison keeps it
        // from being placed twice when the bar already holds the final count.
        if (record.kind == kLorvexHitMove && board.Count(record.hitBar) != record.hitBarCountAfter)
            board.PlacePiece(record.hitBar, record.hitBarCountAfter, record.bottomIdentity, false, this);
        const win::POINT from = SlotPosition(record.from, record.fromCountBefore);
        // From here until kMoveLanded the moved piece is on no point of the board and is seen as a
        // sprite alone.
        board.RemovePiece(record.from, record.fromCountBefore, record.movedIdentity, this);
        // The count after the move names the slot the piece will fill: landing as the second piece
        // gives slot 1.
        const win::POINT to = SlotPosition(record.to, record.toCountAfter);
        Play(bearingOff ? kOutSound : kMoveSound);
        if (m_fastForward) {
            RunMoveStep(kLanding, record);
            return;
        }
        const int strip = (bearingOff ? 507 : 509) + mover;
        const win::SIZE size = bearingOff ? win::SIZE{32, 32} : win::SIZE{31, 31};
        StartSprite(*m_spriteA, strip, size, {from.x - offset5.x, from.y - offset5.y},
                    {to.x - offset5.x, to.y - offset5.y}, kLanding, data, length);
        return;
    }
    if (step == kLanding) {
        const win::POINT to = SlotPosition(record.to, record.toCountAfter);
        const win::POINT at{to.x - offset6.x, to.y - offset6.y};
        if (m_fastForward)
            RunMoveStep(kMoveLanded, record);
        else
            StartSprite(*m_spriteB, (bearingOff ? 511 : 513) + mover, bearingOff ? win::SIZE{32, 32} : win::SIZE{31, 31},
                        at, at, kMoveLanded, data, length);
        return;
    }
    if (step == kMoveLanded) {
        // The piece must be on the board before RecomputeAllHome runs, or the result would miss
        // it.
        board.PlacePiece(record.to, record.toCountAfter, record.movedIdentity, false, this);
        m_moveChainActive = false;
        Trace("piece landed");
        m_model.RecomputeAllHome();
        // A move that does not finish the game ends here. A winning one falls through to the
        // victory block with the step still 7, which selects the first picture.
        if (record.end < kLorvexSingleGame)
            return;
        Play(kVictorySound);
    }
    if (step >= kMoveLanded && step <= kLastVictoryStep) {
        if (m_fastForward) {
            RunMoveStep(kGameEnd, record);
            return;
        }
        const VictoryStep& victory = kVictory[step - kMoveLanded];
        const int column = 2 * mover + m_geometry.ViewSide();
        const win::POINT at = victory.places[size_t(column)];
        // Odd steps use sprite A and even ones sprite B, carrying on the alternation of the
        // earlier steps. Step 11 tags its sprite with 12, which leads to kGameEnd.
        StartSprite(step % 2 == 1 ? *m_spriteA : *m_spriteB, victory.strip + column, victory.size, at, at, step + 1,
                    data, length);
        return;
    }
    if (step == kGameEnd) {
        if (record.end == kLorvexGammon)
            Play(kGammonSound);
        else if (record.end == kLorvexTripleGame)
            Play(kTripleGameSound);
        EndOfGame(record.end);
    }
}
