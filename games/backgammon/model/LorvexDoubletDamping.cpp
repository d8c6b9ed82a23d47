/*
 * Counts doublets and breaks up some that directly follow another.
 */
#include "games/backgammon/model/LorvexDoubletDamping.h"

void LorvexDoubletDamping::Reset()
{
    m_doubletCounter = 0;
    m_previousDoublet = false;
}

void LorvexDoubletDamping::Apply(int32_t& die1, int32_t die2)
{
    if (die1 != die2) {
        m_previousDoublet = false;
        return;
    }
    ++m_doubletCounter;
    if (!m_previousDoublet) {
        m_previousDoublet = true;
    } else if (m_doubletCounter % 2 == 1) {
        // Three doublets in a row: counters 1 and 2 stand, 3 is odd, so 6 and 6 become 5 and 6.
        die1 += die1 < 4 ? 1 : -1;
        m_previousDoublet = false;
    }
}
