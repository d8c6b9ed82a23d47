#include "games/checkers/game/CCheckersBlink.h"

namespace {

// The lamp is dark on ticks 22 and 23 of each cycle.
constexpr int kLampDarkFrom = 22;
constexpr int kDarkSquares = kCheckersSquares / 2;

} // namespace

void CCheckersBlink::Reset()
{
    m_lampTicks = 0;
    if (m_sparkleCount > 0)
        m_sparkleCount = 0;
}

void CCheckersBlink::StartSparkle()
{
    m_sparkleCount = kSparkleTicks;
}

void CCheckersBlink::Tick(bool lampBlinks)
{
    m_lampBlinks = lampBlinks;
    if (lampBlinks)
        m_lampTicks = (m_lampTicks + 1) % kLampCycle;
    if (m_sparkleCount < 0)
        return;
    if (m_sparkleCount == 0) {
        m_sparkle.reset();
        m_sparkleCount = -1;
        return;
    }
    // The first tick and every second one after it.
    if ((kSparkleTicks - m_sparkleCount) % 2 == 0)
        JumpSparkle();
    --m_sparkleCount;
}

bool CCheckersBlink::LowerLampDark() const
{
    return m_lampBlinks && m_lampTicks >= kLampDarkFrom;
}

void CCheckersBlink::JumpSparkle()
{
    // One of the other 31 dark squares, by their order row by row.
    int index = int(m_random() % (m_sparkle ? kDarkSquares - 1 : kDarkSquares));
    for (int row = 0; row < kCheckersRows; ++row)
        for (int column = 0; column < kCheckersColumns; ++column) {
            const CheckersSquare square{row, column};
            if (!IsDarkSquare(row, column) || square == m_sparkle)
                continue;
            if (index-- == 0) {
                m_sparkle = square;
                return;
            }
        }
}
